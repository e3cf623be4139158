/*
 * Runs the installer without a window. It takes the installer mutex, opens the session, parses the
 * options, and then either removes the recorded install or installs, printing progress to `out`
 * and problems to `err`. Before installing, the destination goes through the protected-folder
 * check, the creation check, the foreign-files check and the free-space check, and --force waives
 * only the last two. The exit code is 0 on success and 1 on any refusal or failure.
 */
#include "install/wizard/SilentMode.h"

#include <algorithm>
#include <cstdint>

#include "install/data/OpenSource.h"
#include "install/wizard/GameDataFiles.h"
#include "install/wizard/InstallFolderGuard.h"
#include "install/wizard/InstallRecord.h"
#include "install/wizard/InstallRun.h"
#include "install/wizard/InstallerInstance.h"
#include "install/wizard/InstallerTexts.h"
#include "install/wizard/RunRemoval.h"
#include "platform/Encoding.h"
#include "platform/Files.h"
#include "platform/FolderWalk.h"
#include "platform/Shell.h"

namespace {

std::string Shown(std::string_view sjis)
{
    // Messages and configuration texts are Shift-JIS and are converted to UTF-8 before printing.
    return platform::SjisToUtf8Lossless(sjis);
}

struct SilentOptions {
    bool valid = true;
    std::string dir;  // native, as given
    bool noShortcuts = false;
    bool force = false;
    bool keepSaves = false;
    std::string problem;
};

// Unknown options, and a --dir with no value or an empty one, make the options invalid; only the
// last such problem is kept in `problem`.
SilentOptions ParseOptions(const std::vector<std::string>& args)
{
    SilentOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "--silent" is skipped wherever it appears, not only in first place.
        if (arg == "--silent")
            continue;
        // Consumes the value as well, so "--dir --force" takes "--force" as the folder.
        if (arg == "--dir" && i + 1 < args.size() && !args[i + 1].empty())
            options.dir = args[++i];
        else if (arg == "--no-shortcuts")
            options.noShortcuts = true;
        else if (arg == "--force")
            options.force = true;
        else if (arg == "--keep-saves")
            options.keepSaves = true;
        else {
            options.valid = false;
            options.problem = "unknown or incomplete option '" + arg + "'";
        }
    }
    return options;
}

// A --dir argument in engine form, made absolute against the current folder.
std::string DestinationArgument(const std::string& native)
{
    std::string folder = platform::EnginePath(native);
    // A relative folder is appended to CurrentDirectory() as it is, with no separator added here,
    // and trailing separators are then trimmed.
    if (!folder.empty() && folder.front() != '\\')
        folder = platform::CurrentDirectory() + folder;
    return TrimFolder(folder);
}

// A folder holding more than an earlier install of this installer's (with its record) or
// the saves an uninstall kept.
bool HoldsForeignFiles(const std::string& folder)
{
    std::vector<platform::FolderEntry> entries;
    // A missing or unreadable folder counts as holding nothing foreign.
    if (platform::GetPathKind(folder) != platform::PathKind::Folder || !platform::ListFolderEntries(folder, entries))
        return false;
    // An install record at the top level marks an earlier install, and that folder passes whatever
    // else it holds.
    if (platform::GetPathKind(folder + "\\" + kInstallRecordName) == platform::PathKind::File)
        return false;
    for (const platform::FolderEntry& entry : entries) {
        // Only top-level game data files and the game data folder names are tolerated; any other
        // entry counts as foreign.
        const bool gameData = IsGameDataFile({}, entry.name) ||
                              std::find(std::begin(kGameDataFolders), std::end(kGameDataFolders), entry.name) !=
                                  std::end(kGameDataFolders);
        if (!gameData)
            return true;
    }
    return false;
}

class PrintingObserver : public InstallObserver {
public:
    PrintingObserver(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    // The percent printed is the one from the last Progress call, made before this entry's chunks.
    void Copying(std::string_view name) override { out_ << percent_ << "% " << platform::NativePath(name) << "\n"; }
    bool Progress(int percent) override
    {
        percent_ = percent;
        // Never stops the run, so a silent install cannot be cancelled from here.
        return true;
    }
    void Error(std::string_view text, std::string_view caption) override
    {
        err_ << Shown(caption) << ": " << Shown(text) << "\n";
    }

private:
    std::ostream& out_;
    std::ostream& err_;
    int percent_ = 0;
};

// Without a window nobody can change the disc: the message is printed and the run ends.
class PrintingDiscPrompt : public DiscPrompt {
public:
    explicit PrintingDiscPrompt(std::ostream& err) : err_(err) {}
    bool AskForDisc(std::string_view discName) override
    {
        err_ << "a file is missing from the installer's folder; insert the disc '" << Shown(discName) << "'\n";
        return false;
    }

private:
    std::ostream& err_;
};

int Uninstall(const SilentOptions& options, InstallerSession& session, platform::RegistryStore& registry,
              std::ostream& out, std::ostream& err)
{
    // Install options are refused while an install exists; only --keep-saves applies to removal.
    if (!options.dir.empty() || options.noShortcuts || options.force) {
        err << "install: '" << Shown(session.config.title) << "' is installed in '"
            << platform::NativePath(session.installedFolder) << "'; remove it first with 'uninstall --silent'\n";
        return 1;
    }
    RemovalPlan plan {&session.config, session.installedFolder, options.keepSaves, platform::GetShellFolders()};
    RemovalReport report;
    // `shown` starts at -1 and -1/10 truncates to 0, so 0% and 5% print nothing and 10% prints; a
    // jump from 12 to 35 prints once.
    int shown = -1;
    const RemovalResult result = RunRemoval(plan, registry, [&](int percent) {
        if (percent / 10 != shown / 10)
            out << "removing " << percent << "%\n";
        shown = percent;
    }, report);
    const std::string folder = platform::NativePath(session.installedFolder);
    // A refusal means nothing was touched, so no failures or leftovers are listed.
    if (result == kRemovalRefused) {
        err << "uninstall: " << Shown(report.refusal) << "; nothing was removed\n";
        return 1;
    }
    // Failures and leftovers are listed even for an incomplete removal, before its closing
    // message.
    for (const std::string& name : report.failed)
        err << "uninstall: cannot remove '" << platform::NativePath(name) << "'\n";
    if (!report.left.empty()) {
        out << "left in '" << folder << "' (not written by the install):";
        for (const std::string& name : report.left)
            out << " '" << Shown(name) << "'";
        out << "\n";
    }
    if (result == kRemovalIncomplete) {
        err << "uninstall: '" << Shown(session.config.title) << "' was removed only in part from '" << folder << "'\n";
        return 1;
    }
    out << "removed '" << Shown(session.config.title) << "' from '" << folder << "'\n";
    return 0;
}

int Install(const SilentOptions& options, InstallerSession& session, platform::RegistryStore& registry,
            std::ostream& out, std::ostream& err)
{
    // ParseOptions accepts this option in both modes, so it is refused here for installing.
    if (options.keepSaves) {
        err << "install: --keep-saves belongs to the uninstaller; nothing is installed\n";
        return 1;
    }
    if (session.source == ConfigSource::Empty) {
        err << "install: this installer carries no setup data (no packed data, no setup.ini beside it); "
            << "it is damaged or incomplete\n";
        return 1;
    }
    const platform::ShellFolders shell = platform::GetShellFolders();
    std::string destination;
    // --dir wins over the configured folder; the default joins shell.programFiles with
    // installDirName.
    if (!options.dir.empty())
        destination = DestinationArgument(options.dir);
    else if (!session.config.installDirName.empty())
        destination = shell.programFiles + "\\" + session.config.installDirName;
    if (destination.empty()) {
        err << "install: the configuration names no install folder; give one with --dir\n";
        return 1;
    }
    std::string resolved;
    if (const std::string problem = ProtectedFolderProblem(destination, shell, resolved); !problem.empty()) {
        err << "install: " << Shown(problem) << "; nothing was installed\n";
        return 1;
    }
    // From here on, the resolved form of the folder is used for every later check and for the
    // install itself.
    destination = resolved;
    const std::string shown = platform::NativePath(destination);
    // A file in the way, a read-only file system or missing rights each end the run before
    // RunInstall is reached.
    switch (platform::ProblemCreating(destination)) {
    case platform::CreateProblem::None:
        break;
    case platform::CreateProblem::NotAFolder:
        err << "install: '" << shown << "' is a file, or lies below one; nothing was installed\n";
        return 1;
    case platform::CreateProblem::ReadOnly:
        err << "install: '" << shown << "' lies on a read-only file system; nothing was installed\n";
        return 1;
    case platform::CreateProblem::NoRights:
        err << Shown(kNoticeCaption) << ": " << Shown(kNoRightsText) << " (" << shown << ")\n";
        return 1;
    }
    // The uninstaller removes only what the install wrote, but files of the user's among the
    // installed ones are easily lost by hand: installing among them is asked for explicitly.
    if (!options.force && HoldsForeignFiles(destination)) {
        err << "install: '" << shown << "' already holds files; choose an empty or new folder, "
            << "or install among them with --force\n";
        return 1;
    }
    uint64_t free = 0;
    const bool knowsFree = platform::FreeBytesFor(destination, free);
    const double size = session.config.installSize.value_or(0);
    // Without --force, the run is refused when installSize is unknown or not positive, free space
    // is unknown or zero, or the size exceeds the free space. For example, 500e6 bytes needed with
    // 400e6 free is refused, while equal values pass.
    if ((size <= 0 || !knowsFree || free == 0 || size > static_cast<double>(free)) && !options.force) {
        err << Shown(kLowSpaceCaption) << ": " << Shown(kLowSpaceText) << "\n(--force installs anyway)\n";
        return 1;
    }
    InstallPlan plan;
    plan.config = &session.config;
    // The packed index is passed on only when the configuration came from packed data.
    plan.index = session.source == ConfigSource::Packed ? &session.index : nullptr;
    plan.installerPath = session.installerPath;
    plan.installerFolder = session.installerFolder;
    plan.destination = destination;
    // --no-shortcuts turns off desktop shortcuts and menu entries together.
    plan.desktopShortcuts = plan.menuEntries = !options.noShortcuts;
    plan.shell = shell;
    PrintingObserver observer(out, err);
    PrintingDiscPrompt prompt(err);
    // Any result other than kInstallDone, including kInstallAborted, gives exit code 1.
    if (RunInstall(plan, registry, prompt, observer) != kInstallDone) {
        err << "install: the install was not completed; what it had copied to '" << shown << "' was removed again\n";
        return 1;
    }
    out << "100% installed '" << Shown(session.config.title) << "' in '" << shown << "'\n";
    return 0;
}

}  // namespace

bool IsSilentCommand(const std::vector<std::string>& args)
{
    // Only a first argument of "--silent" selects silent mode; later ones are merely skipped by
    // ParseOptions.
    return !args.empty() && args[0] == "--silent";
}

int RunSilent(const std::vector<std::string>& args, InstallerSession& session, platform::RegistryStore& registry,
              std::ostream& out, std::ostream& err)
{
    const SilentOptions options = ParseOptions(args);
    if (!options.valid) {
        err << "install: " << options.problem << "\n"
            << "usage: setup --silent [--dir DIR] [--no-shortcuts] [--force]\n"
            << "       uninstall --silent [--keep-saves]\n";
        return 1;
    }
    // The session's registry lookup, not the options, decides whether this run removes or
    // installs.
    return session.uninstall ? Uninstall(options, session, registry, out, err)
                             : Install(options, session, registry, out, err);
}

int RunSilentProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The mutex stays held until this function returns, which covers the whole silent run.
    const auto mutex = TakeInstallerMutex(err);
    if (!mutex)
        return 1;
    platform::RegistryStore registry;
    InstallerSession session;
    // loadPictures is false, so ParseSetupConfig gets no picture source and no pictures are
    // decoded.
    switch (OpenInstallerSession(platform::ExecutablePath(), platform::CurrentDirectory(), registry, false, session)) {
    case kSessionDamaged:
        err << Shown(kAbortCaption) << ": " << Shown(kDamagedSetupText) << "\n";
        return 1;
    case kSessionAuthoring:
        err << "install: no packed data or setup.ini here, only InstInfo.txt: see 'install --author'\n";
        return 1;
    case kSessionNotInstalled:
        err << "uninstall: " << Shown(kNotInstalledText) << "\n";
        return 1;
    case kSessionReady:
        break;
    }

    return RunSilent(args, session, registry, out, err);
}
