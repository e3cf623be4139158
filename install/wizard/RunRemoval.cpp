#include "install/wizard/RunRemoval.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "install/data/SetupRegistry.h"
#include "install/wizard/DesktopEntries.h"
#include "install/wizard/EnginePathParts.h"
#include "install/wizard/InstallRecord.h"
#include "platform/AsciiCase.h"
#include "platform/Encoding.h"
#include "platform/Files.h"
#include "platform/FolderWalk.h"

namespace {

// True when `upper` is `lower` or one of the folders above it.
bool IsAtOrAbove(const std::string& upper, const std::string& lower)
{
    if (upper == lower)
        return true;
    return lower.size() > upper.size() && lower.compare(0, upper.size(), upper) == 0 &&
           (lower[upper.size()] == '\\' || upper == "\\");
}

class Remover {
public:
    Remover(const RemovalPlan& plan, platform::RegistryStore& registry, const RemovalProgress& progress)
        : plan_(plan), config_(*plan.config), registry_(registry), progress_(progress)
    {
    }

    void Run()
    {
        progress_(0);
        platform::FileSystemOf(plan_.installFolder, device_);
        InstallRecord record;
        ReadInstallRecord(plan_.installFolder, record);
        std::vector<std::string> files, folders;
        for (const std::string& file : record.files)
            files.push_back(Path(file));
        for (const std::string& folder : record.folders)
            folders.push_back(Path(folder));
        if (!plan_.keepSaves)
            Collect(plan_.installFolder, files, folders);
        // Deeper folders first, whatever order the record kept.
        std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
        const size_t total = files.size() + folders.size() + 2;
        size_t done = 0;
        auto step = [&] { progress_(static_cast<int>(++done * 100 / total)); };
        for (const std::string& file : files) {
            RemoveEntry(file);
            step();
        }
        for (const std::string& folder : folders) {
            platform::RemoveEmptyFolder(folder);
            step();
        }
        // The running uninstaller may delete its own file; its folder goes with it when
        // nothing is kept.
        RemoveEntry(Path(kInstallRecordName));
        RemoveEntry(Path(kUninstallerName));
        step();
        if (!plan_.keepSaves)
            platform::RemoveEmptyFolder(plan_.installFolder);
        RemoveRegistry();
        RemoveShortcuts(record);
        step();
    }

private:
    std::string Path(std::string_view relative) const { return plan_.installFolder + "\\" + std::string(relative); }

    bool OnSameFileSystem(const std::string& path) const
    {
        uint64_t device = 0;
        return platform::FileSystemOf(path, device) && device == device_;
    }

    // Everything else under `folder`: files and links to the file list, folders (on this
    // file system only) recursively to the folder list.
    void Collect(const std::string& folder, std::vector<std::string>& files, std::vector<std::string>& folders) const
    {
        std::vector<platform::FolderEntry> entries;
        if (!platform::ListFolderEntries(folder, entries))
            return;
        for (const platform::FolderEntry& entry : entries) {
            const std::string path = folder + "\\" + entry.name;
            if (entry.kind == platform::PathKind::Folder) {
                if (!OnSameFileSystem(path))
                    continue;
                Collect(path, files, folders);
                folders.push_back(path);
            } else if (entry.kind != platform::PathKind::Missing) {
                files.push_back(path);
            }
        }
    }

    // Removes a file or a link itself; a folder in its place is left alone.
    void RemoveEntry(const std::string& path) const
    {
        const platform::PathKind kind = platform::GetPathKind(path);
        if (kind != platform::PathKind::Missing && kind != platform::PathKind::Folder && OnSameFileSystem(path))
            platform::RemoveFile(path);
    }

    bool KeyIsEmpty(platform::RegistryRoot root, const std::string& key) const
    {
        return registry_.EnumValues(root, key).empty() && registry_.EnumSubkeys(root, key).empty();
    }

    // A key is deleted only once it holds nothing, so another product's values survive.
    void DeleteIfEmpty(platform::RegistryRoot root, const std::string& key)
    {
        if (registry_.KeyExists(root, key) && KeyIsEmpty(root, key))
            registry_.DeleteKey(root, key);
    }

    void RemoveRegistry()
    {
        constexpr auto machine = platform::RegistryRoot::LocalMachine;
        if (const std::string product = ProductRegistryKey(config_); !product.empty()) {
            registry_.DeleteValue(machine, product, "InstallDir");
            DeleteEmptyKeys(machine, product, "software");
        }
        const std::string uninstall = UninstallRegistryKey(config_);
        registry_.DeleteValue(machine, uninstall, "DisplayName");
        registry_.DeleteValue(machine, uninstall, "UninstallString");
        DeleteIfEmpty(machine, uninstall);
        if (config_.freeRegistryRoot == SetupRegistryRoot::None)
            return;
        const auto root = config_.freeRegistryRoot == SetupRegistryRoot::CurrentUser ? platform::RegistryRoot::CurrentUser
                                                                                       : machine;
        std::string key = config_.freeRegistryKey;
        while (!key.empty() && key.front() == '\\')
            key.erase(0, 1);
        for (const SetupRegistryValue& value : config_.freeRegistryValues)
            registry_.DeleteValue(root, key, value.name);
        DeleteEmptyKeys(root, key, {});
    }

    // `key`, then each parent up to (not including) `top`, goes only while it is empty.
    void DeleteEmptyKeys(platform::RegistryRoot root, std::string key, std::string_view top)
    {
        while (!key.empty() && !platform::EqualsIgnoreAsciiCase(key, top)) {
            if (!registry_.KeyExists(root, key) || !KeyIsEmpty(root, key))
                break;
            registry_.DeleteKey(root, key);
            key = ParentPath(key);
        }
    }

    // Only entries the record lists and that still start this install: another install of the
    // same product may have written entries of the same names. The record only narrows what
    // the configuration names, so a damaged one cannot reach other files.
    void RemoveShortcuts(const InstallRecord& record)
    {
        std::vector<std::string> refused;
        for (const DesktopEntryFile& entry :
             PlanDesktopEntries(config_, plan_.shell, plan_.installFolder, true, true, refused))
            if (Lists(record.shortcuts, entry.path) && StartsThisInstall(entry))
                platform::RemoveFile(entry.path);
        const std::string top = WithoutTrailingBackslash(plan_.shell.applications);
        for (std::string folder = MenuFolder(config_, plan_.shell);
             folder.size() > top.size() && IsAtOrAbove(top, folder) && Lists(record.menuFolders, folder);) {
            if (!platform::RemoveEmptyFolder(folder))
                break;
            folder = ParentPath(folder);
        }
    }

    static bool Lists(const std::vector<std::string>& paths, const std::string& path)
    {
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }

    // The entry file is a plain file holding what this install wrote.
    bool StartsThisInstall(const DesktopEntryFile& entry) const
    {
        if (platform::GetPathKind(entry.path) != platform::PathKind::File)
            return false;
        const std::string expected = DesktopEntryText(entry, plan_.installFolder);
        std::vector<uint8_t> bytes;
        return platform::ReadWholeFile(entry.path, bytes, expected.size()) &&
               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()) == expected;
    }

    const RemovalPlan& plan_;
    const SetupConfig& config_;
    platform::RegistryStore& registry_;
    const RemovalProgress& progress_;
    uint64_t device_ = 0;
};

}  // namespace

std::string RemovalRefusal(std::string_view folder, const platform::ShellFolders& shell)
{
    const std::string path = WithoutTrailingBackslash(std::string(folder));
    // Shown with slashes, as the user wrote it; the text stays Shift-JIS like every message.
    const std::string shown = "the installed folder '" + platform::Utf8ToSjisLossless(platform::NativePath(path)) + "'";
    if (path.empty() || path.front() != '\\')
        return shown + " is no absolute folder";
    if (path == "\\" || (!shell.home.empty() && IsAtOrAbove(path, WithoutTrailingBackslash(shell.home))))
        return shown + " is the root, the home folder or above it";
    if (!platform::IsConfinedRelativePath(path.substr(1)))
        return shown + " climbs with '..'";
    if (platform::GetPathKind(path) != platform::PathKind::Folder)
        return shown + " is no folder (or a link)";
    if (platform::GetPathKind(path + "\\" + kUninstallerName) != platform::PathKind::File ||
        platform::GetPathKind(path + "\\" + kInstallRecordName) != platform::PathKind::File)
        return shown + " holds no uninstaller and install record";
    return {};
}

RemovalResult RunRemoval(const RemovalPlan& plan, platform::RegistryStore& registry, const RemovalProgress& progress,
                         std::string& refusal)
{
    refusal = RemovalRefusal(plan.installFolder, plan.shell);
    if (!refusal.empty())
        return kRemovalRefused;
    RemovalPlan checked = plan;
    checked.installFolder = WithoutTrailingBackslash(plan.installFolder);
    Remover(checked, registry, progress).Run();
    return kRemovalDone;
}
