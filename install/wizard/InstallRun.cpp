/*
 * Carries out one install from a plan. RunInstall builds an Installer, which first checks every
 * configured name and the destination. It then opens the destination folder and copies the
 * uninstaller and each configured entry through one folder handle; on any stop it rolls back what
 * this run created. A successful run then writes the registry values, the desktop and menu entries
 * and, last, the install record. As copying goes on, written_, made_ and record_ collect what was
 * created, and every failure path clears running_.
 */
#include "install/wizard/InstallRun.h"

#include <algorithm>
#include <vector>

#include "install/data/SetupRegistry.h"
#include "install/wizard/DesktopEntries.h"
#include "install/wizard/EnginePathParts.h"
#include "install/wizard/InstallFolderGuard.h"
#include "install/wizard/InstallRecord.h"
#include "install/wizard/InstallerTexts.h"
#include "platform/AsciiCase.h"
#include "platform/Encoding.h"
#include "platform/Files.h"
#include "platform/FolderHandle.h"
#include "platform/FolderWalk.h"

namespace {

// Entry files are a few lines; anything larger is no entry this installer wrote.
constexpr size_t kMaxEntryFileSize = 64 * 1024;

// This is the message for a configured name that fails its confinement check; it also tells the
// user that nothing was written.
std::string Refusal(std::string_view what, std::string_view name)
{
    return std::string(what) + " '" + platform::ShownPath(name) + "' leaves its folder; nothing was installed";
}

// The names in the install folder that the uninstaller relies on.
bool IsUninstallerFile(std::string_view relative)
{
    // The whole relative name is compared, ignoring ASCII case, so only these names at the top of
    // the install folder match.
    return platform::EqualsIgnoreAsciiCase(relative, kUninstallerName) ||
           platform::EqualsIgnoreAsciiCase(relative, kInstallRecordName);
}

// One install run. Its state starts fresh with each instance.
class Installer {
public:
    Installer(const InstallPlan& plan, platform::RegistryStore& registry, DiscPrompt& prompt, InstallObserver& observer)
        : plan_(plan), config_(*plan.config), registry_(registry), prompt_(prompt), observer_(observer)
    {
    }

    InstallResult Run()
    {
        // Both checks run before any write, so a refused name or a protected folder leaves the
        // disk untouched.
        if (!CheckNames() || !CheckDestination())
            return kInstallAborted;
        observer_.Progress(0);
        // This is taken before the folder is created, so roll-back removes the destination only if
        // this run made it.
        const bool existed = platform::GetPathKind(destination_) != platform::PathKind::Missing;
        if (!platform::CreateDirectories(destination_) || !folder_.Open(destination_)) {
            observer_.Error(kWriteFailedText, kErrorCaption);
            return kInstallAborted;
        }
        // An install over an earlier one of this product takes over its record, so that the
        // removal still finds what the earlier one made and this one only overwrote.
        InstallRecord earlier;
        // Only files and folders carry over; WriteShortcuts rebuilds shortcuts and menu folders.
        if (ReadInstallRecord(destination_, earlier)) {
            record_.files = earlier.files;
            record_.folders = earlier.folders;
        }
        // This is checked before CopyUninstaller overwrites the file, so roll-back keeps an
        // uninstaller that was already there.
        const bool uninstallerExisted = folder_.Kind(kUninstallerName) != platform::PathKind::Missing;
        // Copying stops at the first entry that fails; each failure has already cleared running_.
        if (CopyUninstaller()) {
            for (const SetupFileEntry& entry : config_.files)
                if (!CopyEntry(entry))
                    break;
        } else {
            // CopyUninstaller reports its own error but does not clear running_, so it is cleared
            // here.
            running_ = false;
        }
        if (!running_) {
            RollBack(existed, uninstallerExisted);
            return kInstallAborted;
        }
        // Registry values, entries and record are written only after every file was copied. The
        // record goes last so that it holds the shortcuts and menu folders WriteShortcuts added.
        WriteRegistry();
        WriteShortcuts();
        WriteInstallRecord(destination_, record_);
        return kInstallDone;
    }

private:
    // A stopped install takes back what it wrote, so that no half install is left without
    // an uninstaller entry; what was there before it started stays.
    void RollBack(bool folderExisted, bool uninstallerExisted)
    {
        // Files are removed newest first, and only those this run created.
        for (auto file = written_.rbegin(); file != written_.rend(); ++file)
            folder_.RemoveFile(*file);
        if (!uninstallerExisted)
            folder_.RemoveFile(kUninstallerName);
        // Folders are removed deepest first, and only empty ones go, so a folder still holding an
        // earlier file stays.
        for (auto folder = made_.rbegin(); folder != made_.rend(); ++folder)
            folder_.RemoveEmptyFolder(*folder);
        if (!folderExisted)
            platform::RemoveEmptyFolder(destination_);
    }

    // The destination is neither the root, the home folder nor above it, however written;
    // the install goes to the folder as the system resolves it.
    bool CheckDestination()
    {
        std::string resolved;
        if (const std::string problem = ProtectedFolderProblem(plan_.destination, plan_.shell, resolved);
            !problem.empty()) {
            observer_.Error(problem + "; nothing was installed", kErrorCaption);
            return false;
        }
        // Every later path is built from this resolved form, not from how the plan spelled the
        // folder.
        destination_ = resolved;
        return true;
    }

    // Every name from the configuration is checked before anything is written.
    bool CheckNames()
    {
        // An empty install folder name is allowed.
        if (!config_.installDirName.empty() && !platform::IsConfinedRelativePath(config_.installDirName))
            return Refuse("the install folder name", config_.installDirName);
        for (const SetupFileEntry& entry : config_.files) {
            if (!platform::IsConfinedRelativePath(entry.source))
                return Refuse("the source", entry.source);
            if (!entry.destination.empty() && !platform::IsConfinedRelativePath(entry.destination))
                return Refuse("the destination", entry.destination);
            // The installed name is the destination if one is given, otherwise the source, with
            // slashes turned into backslashes before the comparison.
            const std::string target = WithBackslashes(entry.destination.empty() ? entry.source : entry.destination);
            if (IsUninstallerFile(target)) {
                observer_.Error("the file '" + platform::ShownPath(target) + "' would replace the uninstaller or its record; nothing was installed",
                                kErrorCaption);
                return false;
            }
        }
        std::vector<std::string> refused;
        // Entries are planned here only for their refusals. They are planned again after copying,
        // against the resolved destination.
        PlanDesktopEntries(config_, plan_.shell, plan_.destination, plan_.desktopShortcuts, plan_.menuEntries, refused);
        if (!refused.empty())
            return Refuse("the shortcut", refused.front());
        return true;
    }

    bool Refuse(std::string_view what, std::string_view name)
    {
        observer_.Error(Refusal(what, name), kErrorCaption);
        return false;
    }

    // The uninstaller copy keeps the configuration and page pictures, not the installed files.
    bool CopyUninstaller()
    {
        platform::InputFile in;
        platform::OutputFile out;
        if (!in.Open(plan_.installerPath)) {
            observer_.Error(kReadFailedText, kErrorCaption);
            return false;
        }
        // With a packed index, only the leading part that UninstallerCopyLength gives is copied;
        // without one, the whole installer file is copied.
        uint64_t left = plan_.index ? UninstallerCopyLength(*plan_.index, in.Size()) : in.Size();
        if (!out.Open(Destination(kUninstallerName))) {
            observer_.Error(kWriteFailedText, kErrorCaption);
            return false;
        }
        std::vector<uint8_t> chunk(kCopyChunk);
        while (left > 0) {
            // Each piece is at most kCopyChunk bytes, and the last piece is whatever is left.
            const size_t piece = left < kCopyChunk ? static_cast<size_t>(left) : kCopyChunk;
            if (!in.Read(chunk.data(), piece)) {
                observer_.Error(kReadFailedText, kErrorCaption);
                return false;
            }
            // A failed write leaves left above zero, which the check below reports as a write
            // failure.
            if (!out.Write(chunk.data(), piece))
                break;
            left -= piece;
        }
        // Commit gets true where CopyFile passes IsProgram's answer, so the uninstaller is
        // committed as a program.
        if (left > 0 || !out.Commit(true)) {
            observer_.Error(kWriteFailedText, kErrorCaption);
            return false;
        }
        return true;
    }

    bool CopyEntry(const SetupFileEntry& entry)
    {
        const std::string source = WithBackslashes(entry.source);
        const SourceFile file {source, plan_.installerFolder + source, DiscName(entry), entry.compressed == 1};
        // The source is chosen in this order: a file in the packed index, then a folder packed
        // whole, then whatever the medium holds at that path.
        if (plan_.index && FindPackedEntry(*plan_.index, source))
            return CopyFile(file, entry.destination.empty() ? source : WithBackslashes(entry.destination));
        if (const std::vector<std::string> packed = PackedBelow(source); !packed.empty())
            return CopyPackedFolder(entry, source, packed);
        switch (platform::GetConfinedPathKind(plan_.installerFolder, source)) {
        case platform::PathKind::Folder:
            return CopyFolder(entry, source);
        // A link or other special entry stops the install rather than being followed.
        case platform::PathKind::Other:
            return Stop("the source '" + platform::ShownPath(source) + "' is a link or no regular file; the install stops");
        // A regular file, or a name absent from the medium, goes to CopyFile, where OpenSource
        // handles reading it.
        default:
            return CopyFile(file, entry.destination.empty() ? source : WithBackslashes(entry.destination));
        }
    }

    std::string DiscName(const SetupFileEntry& entry) const
    {
        // A disc index beyond the configured names gives an empty disc name.
        const size_t disc = static_cast<size_t>(entry.discIndex);
        return disc < config_.discNames.size() ? config_.discNames[disc] : std::string {};
    }

    // Packed names beneath `folder`, for a folder packed whole and absent from the medium.
    std::vector<std::string> PackedBelow(const std::string& folder) const
    {
        std::vector<std::string> names;
        if (!plan_.index)
            return names;
        // The trailing backslash keeps "data" from matching "database\x". Both sides are compared
        // as lower-cased ASCII.
        const std::string prefix = platform::LowerAsciiBytes(folder) + "\\";
        // The loop runs over the count of offsets while reading names at the same index, so the
        // two lists are used in parallel.
        for (size_t i = 0; i < plan_.index->offsets.size(); ++i) {
            const std::string name = WithBackslashes(plan_.index->names[i]);
            if (platform::LowerAsciiBytes(name).compare(0, prefix.size(), prefix) == 0)
                names.push_back(name);
        }
        return names;
    }

    bool CopyPackedFolder(const SetupFileEntry& entry, const std::string& folder, const std::vector<std::string>& names)
    {
        if (!MakeFolder(folder))
            return false;
        for (const std::string& name : names) {
            // Packed names come from the data, not from the configuration CheckNames saw, so each
            // one is checked here before anything is made for it.
            if (!platform::IsConfinedRelativePath(name))
                return Stop("the packed name '" + platform::ShownPath(name) + "' leaves the install folder; the install stops");
            // The depth limit is the folder handle's, and it is checked before any parent folder
            // is created.
            if (PathDepth(name) > platform::FolderHandle::kMaxDepth)
                return Stop("the packed name '" + platform::ShownPath(name) + "' lies deeper than " +
                            std::to_string(platform::FolderHandle::kMaxDepth) + " folders; the install stops");
            if (!MakeFolder(ParentPath(name)))
                return false;
            const SourceFile file {name, plan_.installerFolder + name, DiscName(entry), entry.compressed == 1};
            // Each packed file keeps its packed path; the entry's destination is not used.
            if (!CopyFile(file, name))
                return false;
        }
        return true;
    }

    // A folder on the medium is copied whole to the same relative path.
    bool CopyFolder(const SetupFileEntry& entry, const std::string& folder)
    {
        if (!MakeFolder(folder))
            return false;
        std::vector<platform::FolderEntry> entries;
        // A folder that cannot be listed stops the install with a read error.
        if (!platform::ListFolderEntries(plan_.installerFolder + folder, entries)) {
            observer_.Error(kReadFailedText, kErrorCaption);
            return Stopped();
        }
        for (const platform::FolderEntry& item : entries) {
            const std::string name = folder + "\\" + item.name;
            bool copied = false;
            // Recursion copies subfolders to the same relative path. Only regular files are
            // copied, and never as compressed.
            if (item.kind == platform::PathKind::Folder)
                copied = CopyFolder(entry, name);
            else if (item.kind == platform::PathKind::File)
                copied = CopyFile({name, plan_.installerFolder + name, DiscName(entry), false}, name);
            else
                copied = Stop("'" + platform::ShownPath(name) + "' is a link or no regular file; the install stops");
            if (!copied)
                return false;
        }
        return true;
    }

    // Creates `relative` and its parents inside the destination in one pass, through real
    // folders only.
    bool MakeFolder(const std::string& relative)
    {
        if (relative.empty())
            return true;
        std::vector<std::string> created;
        // Folders made before a failure are recorded too, so roll-back and the record see every
        // folder that now exists.
        const bool made = folder_.CreateFolders(relative, created);
        for (const std::string& folder : created) {
            made_.push_back(folder);
            record_.folders.push_back(folder);
        }
        if (!made) {
            observer_.Error(kWriteFailedText, kErrorCaption);
            return Stopped();
        }
        return true;
    }

    bool CopyFile(const SourceFile& source, const std::string& relative)
    {
        // This is reported before the checks, so the observer sees the name even of a file that
        // stops the install.
        observer_.Copying(relative);
        // CheckNames saw only configured names, so packed and folder-listed names are checked
        // here.
        if (IsUninstallerFile(relative))
            return Stop("the packed name '" + platform::ShownPath(relative) + "' would replace the uninstaller; the install stops");
        if (!MakeFolder(ParentPath(relative)))
            return false;
        const platform::PathKind existing = folder_.Kind(relative);
        platform::OutputFile out;
        // A folder or link already at the target stops the install instead of being written
        // through.
        if ((existing != platform::PathKind::Missing && existing != platform::PathKind::File) ||
            !out.Open(Destination(relative))) {
            observer_.Error(kWriteFailedText, kErrorCaption);
            return Stopped();
        }
        // copied_ totals the bytes over all files. The callback hands whatever observer_.Progress
        // answers back to OpenSource.
        const SourceResult result = OpenSource(plan_.index, source, out, prompt_, [this](uint64_t bytes) {
            copied_ += static_cast<double>(bytes);
            return observer_.Progress(CopyPercent(copied_, config_.installSize));
        });
        if (result == kSourceCopied && out.Commit(IsProgram(relative), PermissionLimit(source))) {
            // Only newly made files go to written_, so roll-back never deletes a file that was
            // there before.
            if (existing == platform::PathKind::Missing)
                written_.push_back(relative);
            // The record may already list the name from an earlier install, so it is added only
            // once.
            if (std::find(record_.files.begin(), record_.files.end(), relative) == record_.files.end())
                record_.files.push_back(relative);
            return true;
        }
        // A cancelled copy stops without a message; other failures report a read or write error.
        if (result == kSourceUnreadable)
            observer_.Error(kReadFailedText, kErrorCaption);
        else if (result != kSourceCancelled)
            observer_.Error(kWriteFailedText, kErrorCaption);
        return Stopped();
    }

    // A file from the medium is never made more open to others than it is there; packed
    // files keep no permissions and get the usual ones.
    unsigned PermissionLimit(const SourceFile& source) const
    {
        if (plan_.index && FindPackedEntry(*plan_.index, source.name))
            return 0777;
        const std::optional<unsigned> mode = platform::PermissionsOf(source.path);
        // The owner bits are added and the rest masked. A source mode of 0640 gives 0740, and an
        // unknown mode gives 0777.
        return mode ? (*mode | 0700) & 0777 : 0777;
    }

    // Files the configuration starts (shortcuts, menu entries, the finish page's program)
    // are made executable; the packed data keeps no permissions.
    bool IsProgram(const std::string& relative) const
    {
        // Targets are compared after turning slashes into backslashes, ignoring ASCII case.
        auto names = [&](const std::string& target) {
            return platform::EqualsIgnoreAsciiCase(WithBackslashes(target), relative);
        };
        for (const SetupShortcut& link : config_.desktopShortcuts)
            if (names(link.target))
                return true;
        for (const SetupShortcut& link : config_.startMenuShortcuts)
            if (names(link.target))
                return true;
        return names(config_.execCheckBox.file);
    }

    bool Stop(const std::string& text)
    {
        observer_.Error(text, kErrorCaption);
        return Stopped();
    }

    // Every stop path ends here; a cleared running_ makes Run roll back.
    bool Stopped()
    {
        running_ = false;
        return false;
    }

    std::string Destination(std::string_view relative) const { return destination_ + "\\" + std::string(relative); }

    void WriteRegistry()
    {
        // Values are built from the resolved destination and the uninstaller's name.
        for (const SetupRegistryWrite& write : SetupRegistryWrites(config_, destination_, kUninstallerName)) {
            if (write.isString)
                registry_.WriteString(write.root, write.key, write.name, write.text);
            else
                registry_.WriteDword(write.root, write.key, write.name, write.number);
        }
    }

    // Every entry written and every menu folder made goes to the record, so that the removal
    // takes these and no other install's.
    void WriteShortcuts()
    {
        // Both lists are gathered before any entry is written, because afterwards the menu folders
        // exist and the earlier entries are overwritten.
        std::vector<std::string> menuFolders = MissingMenuFolders();
        for (const std::string& folder : TakenOverMenuFolders())
            if (std::find(menuFolders.begin(), menuFolders.end(), folder) == menuFolders.end())
                menuFolders.push_back(folder);
        std::vector<std::string> refused;
        for (const DesktopEntryFile& entry : PlanDesktopEntries(config_, plan_.shell, destination_,
                                                                plan_.desktopShortcuts, plan_.menuEntries, refused)) {
            const std::string text = DesktopEntryText(entry, destination_);
            const std::string folder = ParentPath(entry.path);
            // A failing entry is reported, but it neither stops the other entries nor undoes the
            // install.
            if (platform::CreateDirectories(folder) && platform::WriteFileAtomic(entry.path, text.data(), text.size()))
                record_.shortcuts.push_back(entry.path);
            else
                observer_.Error("cannot write the shortcut '" + platform::ShownPath(entry.path) + "'", kErrorCaption);
        }
        // A menu folder goes into the record only if it exists after the entries were written.
        for (const std::string& folder : menuFolders)
            if (platform::GetPathKind(folder) == platform::PathKind::Folder)
                record_.menuFolders.push_back(folder);
    }

    // The menu folder and those above it, below the applications folder; none without menu
    // entries.
    std::vector<std::string> MenuFolderChain() const
    {
        std::vector<std::string> chain;
        if (!plan_.menuEntries)
            return chain;
        const std::string top = WithoutTrailingBackslash(plan_.shell.applications);
        // The walk goes up from the menu folder while it is longer than the applications folder.
        // Example: applications folder A and configured folder X\Y give A\X\Y, then A\X. With no
        // configured folder the chain is empty.
        for (std::string folder = MenuFolder(config_, plan_.shell); folder.size() > top.size();
             folder = ParentPath(folder))
            chain.push_back(folder);
        return chain;
    }

    // Those of the chain that do not exist yet.
    std::vector<std::string> MissingMenuFolders() const
    {
        std::vector<std::string> missing;
        for (const std::string& folder : MenuFolderChain()) {
            // The chain runs deepest first, so the walk stops at the first folder that already
            // exists.
            if (platform::GetPathKind(folder) != platform::PathKind::Missing)
                break;
            missing.push_back(folder);
        }
        return missing;
    }

    // Menu folders of the chain that the install whose menu entries this one overwrites had
    // made: once both are removed they would stay behind empty unless this record names them
    // too (the removal takes a folder only while it is empty).
    std::vector<std::string> TakenOverMenuFolders() const
    {
        std::vector<std::string> taken;
        const std::vector<std::string> chain = MenuFolderChain();
        std::vector<std::string> refused;
        // Only menu entries are planned, because the folders taken over are menu folders.
        for (const DesktopEntryFile& entry :
             PlanDesktopEntries(config_, plan_.shell, destination_, false, plan_.menuEntries, refused)) {
            std::vector<uint8_t> bytes;
            // Entries that are not regular files, or that exceed 64 KiB, are skipped.
            if (platform::GetPathKind(entry.path) != platform::PathKind::File ||
                !platform::ReadWholeFile(entry.path, bytes, kMaxEntryFileSize))
                continue;
            const std::string earlier =
                DesktopEntryInstallFolder({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
            InstallRecord record;
            // An entry with no absolute Path, or one whose install has no readable record,
            // contributes nothing.
            if (earlier.empty() || !ReadInstallRecord(earlier, record))
                continue;
            // Only folders in this install's chain are taken, each once.
            for (const std::string& folder : record.menuFolders)
                if (std::find(chain.begin(), chain.end(), folder) != chain.end() &&
                    std::find(taken.begin(), taken.end(), folder) == taken.end())
                    taken.push_back(folder);
        }
        return taken;
    }

    const InstallPlan& plan_;
    const SetupConfig& config_;
    platform::RegistryStore& registry_;
    DiscPrompt& prompt_;
    InstallObserver& observer_;
    std::string destination_;  // as the system resolves it
    platform::FolderHandle folder_;
    InstallRecord record_;
    std::vector<std::string> written_;  // files this run made, for a roll-back
    std::vector<std::string> made_;     // folders this run made, parents first
    // Running byte total for progress, kept as a double to match CopyPercent.
    double copied_ = 0;
    // Cleared by Stopped, and by Run when CopyUninstaller fails.
    bool running_ = true;
};

}  // namespace

int CopyPercent(double copied, std::optional<double> installSize)
{
    // No known size, or a size of zero or less, shows 0 percent.
    if (!installSize || *installSize <= 0)
        return 0;
    const double percent = copied / *installSize * 100;
    // Example: 3,000,000 of 4,000,000 bytes gives 75. More than the size clamps to 100, and
    // fractions are truncated.
    return percent >= 100 ? 100 : static_cast<int>(percent);
}

InstallResult RunInstall(const InstallPlan& plan, platform::RegistryStore& registry, DiscPrompt& prompt,
                         InstallObserver& observer)
{
    // A new Installer is made per call, so no state from an earlier run carries over.
    return Installer(plan, registry, prompt, observer).Run();
}

std::string TrimFolder(std::string_view folder)
{
    // Example: "/opt/game/" becomes "\opt\game", and a lone "/" becomes "\".
    return WithoutTrailingBackslash(WithBackslashes(folder));
}
