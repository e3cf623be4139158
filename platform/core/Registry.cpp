#include "platform/Registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>

#include "platform/core/NativeFiles.h"
#include "platform/core/RegistryTree.h"

namespace platform {
namespace {

// Far beyond any real registry; a larger file is treated as damaged rather than loaded.
constexpr size_t kMaxFileSize = 1u << 20;

std::string DefaultFolder()
{
    if (const char* chosen = std::getenv("MIRTH_REGISTRY_DIR"); chosen && *chosen)
        return chosen;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::string(config) + "/mirth/registry";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::geteuid());
        home = user ? user->pw_dir : "";
    }
    return std::string(home) + "/.config/mirth/registry";
}

std::string RootFile(const std::string& folder, RegistryRoot root)
{
    return folder + (root == RegistryRoot::CurrentUser ? "/HKEY_CURRENT_USER.reg" : "/HKEY_LOCAL_MACHINE.reg");
}

// Each damaged file is reported once per process, not on every one of the many reads.
void ReportDamaged(const std::string& path)
{
    static std::mutex lock;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> guard(lock);
    if (reported.insert(path).second)
        std::fprintf(stderr, "registry file %s is damaged; treating it as empty\n", path.c_str());
}

// Loads one root; a missing file is an empty root. Returns false when the file exists but
// is damaged (the tree is then empty).
bool Load(const std::string& path, RegistryTree& tree)
{
    std::vector<uint8_t> bytes;
    if (!native::ReadFile(path, bytes))
        return true;
    if (bytes.size() <= kMaxFileSize &&
        tree.Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return true;
    ReportDamaged(path);
    return false;
}

// Holds the folder's lock file exclusively for the lifetime of the object.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd_(::open((folder + "/registry.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
            }
        }
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

// Re-reads the root under the lock, lets `change` edit it and writes it back when the
// change says it did something. A damaged file is kept aside rather than overwritten.
bool Modify(const std::string& folder, RegistryRoot root, const std::function<bool(RegistryTree&)>& change)
{
    if (!native::CreateDirectories(folder, 0700))
        return false;
    FolderLock lock(folder);
    if (!lock.held())
        return false;
    std::string path = RootFile(folder, root);
    RegistryTree tree;
    bool intact = Load(path, tree);
    if (!change(tree))
        return false;
    if (!intact)
        std::rename(path.c_str(), (path + ".damaged").c_str());
    std::string text = tree.Serialize();
    return native::WriteFileAtomic(path, text.data(), text.size());
}

RegistryTree Read(const std::string& folder, RegistryRoot root)
{
    RegistryTree tree;
    Load(RootFile(folder, root), tree);
    return tree;
}

const RegistryTree::Value* FindValue(const RegistryTree& tree, std::string_view key, std::string_view value)
{
    const RegistryTree::Key* found = tree.FindKey(key);
    return found ? RegistryTree::FindValue(*found, value) : nullptr;
}

}  // namespace

RegistryStore::RegistryStore(std::string folder) : folder_(folder.empty() ? DefaultFolder() : std::move(folder)) {}

bool RegistryStore::ReadString(RegistryRoot root, std::string_view key, std::string_view value, std::string& out) const
{
    RegistryTree tree = Read(folder_, root);
    const RegistryTree::Value* found = FindValue(tree, key, value);
    if (!found || found->isDword)
        return false;
    out = found->text;
    return true;
}

bool RegistryStore::ReadDword(RegistryRoot root, std::string_view key, std::string_view value, uint32_t& out) const
{
    RegistryTree tree = Read(folder_, root);
    const RegistryTree::Value* found = FindValue(tree, key, value);
    if (!found || !found->isDword)
        return false;
    out = found->dword;
    return true;
}

bool RegistryStore::WriteString(RegistryRoot root, std::string_view key, std::string_view value, std::string_view data)
{
    return Modify(folder_, root, [&](RegistryTree& tree) {
        RegistryTree::SetValue(tree.CreateKey(key), {std::string(value), false, std::string(data), 0});
        return true;
    });
}

bool RegistryStore::WriteDword(RegistryRoot root, std::string_view key, std::string_view value, uint32_t data)
{
    return Modify(folder_, root, [&](RegistryTree& tree) {
        RegistryTree::SetValue(tree.CreateKey(key), {std::string(value), true, {}, data});
        return true;
    });
}

bool RegistryStore::DeleteValue(RegistryRoot root, std::string_view key, std::string_view value)
{
    return Modify(folder_, root, [&](RegistryTree& tree) {
        RegistryTree::Key* found = tree.FindKey(key);
        return found && RegistryTree::DeleteValue(*found, value);
    });
}

bool RegistryStore::DeleteKey(RegistryRoot root, std::string_view key)
{
    return Modify(folder_, root, [&](RegistryTree& tree) { return tree.DeleteKey(key); });
}

bool RegistryStore::KeyExists(RegistryRoot root, std::string_view key) const
{
    return RegistryTree::IsRoot(key) || Read(folder_, root).FindKey(key) != nullptr;
}

std::vector<std::string> RegistryStore::EnumSubkeys(RegistryRoot root, std::string_view key) const
{
    return Read(folder_, root).Subkeys(key);
}

std::vector<std::string> RegistryStore::EnumValues(RegistryRoot root, std::string_view key) const
{
    RegistryTree tree = Read(folder_, root);
    std::vector<std::string> names;
    if (const RegistryTree::Key* found = tree.FindKey(key))
        for (const auto& [folded, value] : found->values)
            names.push_back(value.name);
    return names;
}

}  // namespace platform
