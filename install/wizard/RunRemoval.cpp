#include "install/wizard/RunRemoval.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "install/data/SetupRegistry.h"
#include "install/wizard/DesktopEntries.h"
#include "install/wizard/EnginePathParts.h"
#include "install/wizard/GameDataFiles.h"
#include "install/wizard/InstallFolderGuard.h"
#include "install/wizard/InstallRecord.h"
#include "platform/AsciiCase.h"
#include "platform/Encoding.h"
#include "platform/Files.h"
#include "platform/FolderHandle.h"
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
    Remover(const RemovalPlan& plan, const InstallRecord& record, platform::FolderHandle& folder,
            platform::RegistryStore& registry, const RemovalProgress& progress, RemovalReport& report)
        : plan_(plan), config_(*plan.config), record_(record), folder_(folder), registry_(registry),
          progress_(progress), report_(report)
    {
    }

    void Run()
    {
        progress_(0);
        std::vector<std::string> files = record_.files, folders = record_.folders;
        if (!plan_.keepSaves)
            CollectGameData(files, folders);
        // Deeper folders first, whatever order the record kept.
        std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
        const size_t total = files.size() + folders.size() + 2;
        size_t done = 0;
        auto step = [&] { progress_(static_cast<int>(++done * 100 / total)); };
        for (const std::string& file : files) {
            RemoveFile(file);
            step();
        }
        for (const std::string& folder : folders) {
            // A folder still holding what the install did not write stays, and is reported
            // with the rest of what was left.
            folder_.RemoveEmptyFolder(folder);
            step();
        }
        // The running uninstaller may delete its own file; the folder goes with it when
        // nothing is kept.
        RemoveFile(kInstallRecordName);
        RemoveFile(kUninstallerName);
        step();
        ReportLeftovers();
        if (!plan_.keepSaves)
            platform::RemoveEmptyFolder(plan_.installFolder);
        RemoveRegistry();
        RemoveShortcuts();
        step();
    }

private:
    // The files the game wrote in its folders, and the folders once emptied.
    void CollectGameData(std::vector<std::string>& files, std::vector<std::string>& folders) const
    {
        std::vector<platform::FolderEntry> entries;
        if (folder_.List({}, entries))
            for (const platform::FolderEntry& entry : entries)
                if (entry.kind == platform::PathKind::File && IsGameDataFile({}, entry.name))
                    files.push_back(entry.name);
        for (const std::string_view data : kGameDataFolders) {
            entries.clear();
            if (folder_.Kind(data) != platform::PathKind::Folder || !folder_.List(data, entries))
                continue;
            for (const platform::FolderEntry& entry : entries)
                if (entry.kind == platform::PathKind::File && IsGameDataFile(data, entry.name))
                    files.push_back(std::string(data) + "\\" + entry.name);
            folders.emplace_back(data);
        }
    }

    // Removes a file or a link itself, never through a link; a folder in its place is left.
    void RemoveFile(const std::string& relative)
    {
        const platform::PathKind kind = folder_.Kind(relative);
        if (kind == platform::PathKind::Missing)
            return;
        if (kind == platform::PathKind::Folder || !folder_.RemoveFile(relative))
            report_.failed.push_back(relative);
    }

    // What is still in the install folder: the user's own files, or what could not go.
    void ReportLeftovers()
    {
        std::vector<platform::FolderEntry> entries;
        if (!folder_.List({}, entries))
            return;
        for (const platform::FolderEntry& entry : entries) {
            const bool saves = std::find(std::begin(kGameDataFolders), std::end(kGameDataFolders), entry.name) !=
                               std::end(kGameDataFolders);
            const bool failed = std::find(report_.failed.begin(), report_.failed.end(), entry.name) != report_.failed.end();
            if (!(plan_.keepSaves && saves) && !failed)
                report_.left.push_back(entry.name);
        }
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
    void RemoveShortcuts()
    {
        const InstallRecord& record = record_;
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
    const InstallRecord& record_;
    platform::FolderHandle& folder_;
    platform::RegistryStore& registry_;
    const RemovalProgress& progress_;
    RemovalReport& report_;
};

// Why `folder` (without a trailing backslash) may not be removed, reading its record into
// `record` on the way; empty when it may.
std::string CheckedRecord(const std::string& path, const platform::ShellFolders& shell, InstallRecord& record)
{
    std::string resolved;
    if (std::string problem = ProtectedFolderProblem(path, shell, resolved); !problem.empty())
        return "the installed folder: " + problem;
    // Shown with slashes, as the user wrote it; the text stays Shift-JIS like every message.
    const std::string shown = "the installed folder '" + platform::ShownPath(path) + "'";
    if (!platform::IsConfinedRelativePath(path.substr(1)))
        return shown + " climbs with '..'";
    if (platform::GetPathKind(path) != platform::PathKind::Folder)
        return shown + " is no folder (or a link)";
    if (platform::GetPathKind(path + "\\" + kUninstallerName) != platform::PathKind::File ||
        platform::GetPathKind(path + "\\" + kInstallRecordName) != platform::PathKind::File)
        return shown + " holds no uninstaller and install record";
    if (!ReadInstallRecord(path, record))
        return "the install record of " + shown + " is damaged, so what the install wrote is not known";
    return {};
}

}  // namespace

std::string RemovalRefusal(std::string_view folder, const platform::ShellFolders& shell)
{
    InstallRecord record;
    return CheckedRecord(WithoutTrailingBackslash(std::string(folder)), shell, record);
}

RemovalResult RunRemoval(const RemovalPlan& plan, platform::RegistryStore& registry, const RemovalProgress& progress,
                         RemovalReport& report)
{
    report = {};
    RemovalPlan checked = plan;
    checked.installFolder = WithoutTrailingBackslash(plan.installFolder);
    InstallRecord record;
    report.refusal = CheckedRecord(checked.installFolder, plan.shell, record);
    platform::FolderHandle folder;
    if (report.refusal.empty() && !folder.Open(checked.installFolder))
        report.refusal = "the installed folder cannot be read";
    if (!report.refusal.empty())
        return kRemovalRefused;
    Remover(checked, record, folder, registry, progress, report).Run();
    return report.failed.empty() ? kRemovalDone : kRemovalIncomplete;
}
