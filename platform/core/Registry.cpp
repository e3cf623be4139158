#include "platform/Registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// Far beyond any real registry; a larger file is treated as damaged rather than loaded,
// and a change that would make the file larger is refused.
constexpr size_t kMaxFileSize = 1u << 20;
// What one write may add. A key path repeats its ancestors' paths in the file, so its
// length and depth are bounded well inside the file limit.
constexpr size_t kMaxKeyPathBytes = 512;
constexpr size_t kMaxKeyComponentBytes = 255;
constexpr size_t kMaxValueNameBytes = 255;
constexpr size_t kMaxStringBytes = 64 * 1024;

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

// Each problem of a file is reported once per process, not on every one of the many reads.
void ReportOnce(const std::string& path, const char* problem)
{
    static std::mutex lock;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> guard(lock);
    if (reported.insert(path + problem).second)
        std::fprintf(stderr, "registry file %s %s\n", path.c_str(), problem);
}

void Refuse(const std::string& why)
{
    std::fprintf(stderr, "registry: %s; nothing was written\n", why.c_str());
}

enum class LoadResult { Loaded, Missing, Damaged, Unreadable };

// Loads one root; the tree is empty unless the result is Loaded. Only a file that is
// not there is missing: one that is there but cannot be read holds values nobody may
// overwrite.
LoadResult Load(const std::string& path, RegistryTree& tree)
{
    std::vector<uint8_t> bytes;
    if (!native::ReadFile(path, bytes, kMaxFileSize)) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 && errno == ENOTDIR) {
            // The store's folder is a file: nothing is stored, and the reader is told why.
            ReportOnce(std::string(native::ParentOf(path)), "is no folder; the registry store reads as empty");
            return LoadResult::Missing;
        }
        if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT)
            return LoadResult::Missing;
        if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > kMaxFileSize) {
            ReportOnce(path, "is damaged; treating it as empty");
            return LoadResult::Damaged;
        }
        ReportOnce(path, "cannot be read");
        return LoadResult::Unreadable;
    }
    if (tree.Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return LoadResult::Loaded;
    ReportOnce(path, "is damaged; treating it as empty");
    return LoadResult::Damaged;
}

// Whether a key path is within the limits. Splitting at every 0x5C byte, trail bytes
// included, only ever makes the parts shorter.
bool CheckKeyPath(std::string_view key)
{
    if (key.size() > kMaxKeyPathBytes) {
        Refuse("key path longer than " + std::to_string(kMaxKeyPathBytes) + " bytes");
        return false;
    }
    for (size_t start = 0; start <= key.size();) {
        size_t end = key.find('\\', start);
        if (end == std::string_view::npos)
            end = key.size();
        if (end - start > kMaxKeyComponentBytes) {
            Refuse("key name longer than " + std::to_string(kMaxKeyComponentBytes) + " bytes");
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool CheckValue(std::string_view name, std::string_view data)
{
    if (name.size() > kMaxValueNameBytes) {
        Refuse("value name longer than " + std::to_string(kMaxValueNameBytes) + " bytes");
        return false;
    }
    if (data.size() > kMaxStringBytes) {
        Refuse("value data longer than " + std::to_string(kMaxStringBytes) + " bytes");
        return false;
    }
    return true;
}

// Holds the folder's lock file exclusively for the lifetime of the object. A link planted in
// its place is never followed, so the lock cannot create or touch a file elsewhere.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd_(::open((folder + "/registry.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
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
// change says it did something. A damaged file is kept aside rather than overwritten; an
// unreadable one is left alone and the change refused.
bool Modify(const std::string& folder, RegistryRoot root, const std::function<bool(RegistryTree&)>& change)
{
    if (!native::CreateDirectories(folder, 0700)) {
        struct stat info {};
        Refuse("the registry folder " + folder +
               (::stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) ? " is a file, not a folder"
                                                                              : " cannot be created"));
        return false;
    }
    FolderLock lock(folder);
    if (!lock.held()) {
        Refuse("the lock file " + folder + "/registry.lock cannot be opened (a link is never followed)");
        return false;
    }
    std::string path = RootFile(folder, root);
    RegistryTree tree;
    LoadResult loaded = Load(path, tree);
    if (loaded == LoadResult::Unreadable) {
        Refuse(path + " cannot be read");
        return false;
    }
    if (!change(tree))
        return false;
    std::string text = tree.Serialize();
    if (text.size() > kMaxFileSize) {
        Refuse(path + " would pass " + std::to_string(kMaxFileSize) + " bytes");
        return false;
    }
    native::RemoveStaleTemporaries(path);
    if (loaded == LoadResult::Damaged)
        std::rename(path.c_str(), (path + ".damaged").c_str());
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
    if (!CheckKeyPath(key) || !CheckValue(value, data))
        return false;
    return Modify(folder_, root, [&](RegistryTree& tree) {
        RegistryTree::SetValue(tree.CreateKey(key), {std::string(value), false, std::string(data), 0});
        return true;
    });
}

bool RegistryStore::WriteDword(RegistryRoot root, std::string_view key, std::string_view value, uint32_t data)
{
    if (!CheckKeyPath(key) || !CheckValue(value, {}))
        return false;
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
