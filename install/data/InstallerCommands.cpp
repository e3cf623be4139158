/*
 * The installer's command-line front end. RunInstallerCommand checks the arguments and sends them
 * to Start, Author, List or Extract, which write their text to the given streams and return the
 * exit status: 0 for success, 1 for failure, 2 for bad usage. List and Extract both open a setup
 * through OpenSetup and finish with ReportCut. Shift-JIS text from the configuration is converted
 * to UTF-8 before it is printed.
 */
#include "install/data/InstallerCommands.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "install/data/AuthoringFolder.h"
#include "install/data/ConfigSource.h"
#include "install/data/FindTrailer.h"
#include "install/data/PackedFiles.h"
#include "install/data/ParseSetupConfig.h"
#include "install/data/SetupBuilder.h"
#include "install/data/SetupIni.h"
#include "platform/ByteCount.h"
#include "platform/Encoding.h"
#include "platform/Files.h"

namespace {

constexpr const char* kUsage =
    "usage: install [COMMAND]\n"
    "  Without a command: shows the wizard that installs the product from the data packed into\n"
    "  this program (or a setup.ini beside it), or uninstalls it when it is already installed;\n"
    "  in a folder holding only InstInfo.txt, shows the authoring menu when there is a display.\n"
    "\n"
    "  --silent [--dir DIR] [--no-shortcuts] [--force]\n"
    "      installs without a window into DIR (default: the configured folder under\n"
    "      ~/.local/share, /opt for root); --force goes on despite the free-space warning\n"
    "  --silent [--keep-saves]   (the installed 'uninstall') removes the product without a window\n"
    "\n"
    "  --author check|config|full|ini [FOLDER]\n"
    "      runs one authoring action in FOLDER (default: the current folder), which holds\n"
    "      InstInfo.txt: check the configuration, build 'setup' with the configuration and\n"
    "      page pictures, build a fully packed 'setup', or write setup.ini\n"
    "  --list SETUP            prints the title and the packed files with their sizes\n"
    "  --extract SETUP [-C DIR] [--max-output BYTES]\n"
    "      writes the packed files, expanded, under DIR (default: .); refuses to write more\n"
    "      than BYTES in all (default: 64 times the setup's size)\n"
    "  --help                  prints this text\n";

// Compressed files rarely expand beyond this many times the setup's size; more is asked
// for with --max-output.
constexpr uint64_t kDefaultExpansionLimit = 64;

std::string Shown(std::string_view sjis)
{
    return platform::SjisToUtf8Lossless(sjis);
}

// An engine folder ending with a backslash, from a native argument.
std::string FolderArgument(const std::string& native)
{
    // An argument that gives an empty engine path means the current directory; any other folder
    // gets a trailing backslash, because callers join file names straight onto it.
    std::string folder = platform::EnginePath(native);
    if (folder.empty())
        return platform::CurrentDirectory();
    if (folder.back() != '\\')
        folder += '\\';
    return folder;
}

int Author(const std::string& action, const std::string& folder, std::ostream& out, std::ostream& err)
{
    // Unknown actions are rejected before any file is read, with status 2 like other usage errors.
    const bool build = action == "config" || action == "full";
    if (!build && action != "check" && action != "ini") {
        err << "install: unknown authoring action '" << action << "'\n" << kUsage;
        return 2;
    }
    // Every action parses InstInfo.txt first, so a setup.ini is never made from a text the
    // installer would refuse.
    SetupConfig config;
    if (const std::string fault = LoadAuthoringConfig(folder, config); !fault.empty()) {
        err << "install: " << Shown(fault) << "\n";
        if (action == "ini")
            err << Shown(IniReportText(false)) << "\n";
        return 1;
    }
    // The key source is seeded from the current time, so each run makes different scrambling keys.
    KeyByteSource keys(static_cast<uint32_t>(std::time(nullptr)));
    if (action == "ini") {
        const bool ok = WriteSetupIni(folder, keys.Next());
        (ok ? out : err) << Shown(IniReportText(ok)) << "\n";
        return ok ? 0 : 1;
    }
    if (!build) {
        // The check action only parses and counts; it writes nothing.
        out << "configuration of '" << Shown(config.title) << "': " << config.files.size() << " file entries, "
            << config.pictureSlots.size() << " pictures, " << config.animationSlots.size() << " animations\n";
        return 0;
    }
    ProgressFormModel progress;
    // The running executable is copied into the build; the progress model has no changed callback
    // here, so nothing is shown while it runs.
    const BuildOutcome outcome =
        BuildSetupExe(platform::ExecutablePath(), folder, config, action == "full", keys, progress);
    const bool ok = outcome.result == kBuildDone;
    if (!ok) {
        err << Shown(BuildReportText(false)) << "\n";
        // Each failure result names its subject in native path form; any result other than a bad
        // name or an oversize file is reported as a read or write failure.
        if (outcome.result == kBuildBadName)
            err << "install: the name '" << platform::NativePath(outcome.subject) << "' leaves the setup's folder\n";
        else if (outcome.result == kBuildTooLarge)
            err << "install: '" << platform::NativePath(outcome.subject) << "' is too large to compress; store it (flag 0)\n";
        else
            err << "install: cannot read or write '" << platform::NativePath(outcome.subject) << "'\n";
        return 1;
    }
    out << Shown(BuildReportText(true)) << "\n"
        << "The installer was written as '" << platform::NativePath(folder + kBuiltSetupName) << "'.\n";
    return 0;
}

// Reads the packed data and configuration of `setup`; false after telling why.
bool OpenSetup(const std::string& setup, PackedIndex& index, SetupConfig& config, std::ostream& err)
{
    const auto trailer = FindTrailer(setup);
    if (!trailer) {
        err << "install: " << platform::NativePath(setup) << " has no packed data\n";
        return false;
    }
    std::string text;
    // A missing trailer, an unreadable index or a configuration that does not parse all end in the
    // same damaged-setup text, with no picture source given to the parser.
    if (ReadPackedIndex(setup, *trailer, index, text) != kPackedOk ||
        ParseSetupConfig(text, config, nullptr).result != kSetupParsed) {
        err << Shown(kDamagedSetupText) << "\n";
        return false;
    }
    return true;
}

// Listed files that are not there: the setup was cut short.
bool ReportCut(const PackedIndex& index, std::ostream& err)
{
    // Each listed name should have an offset; fewer offsets means the file was cut short. With 10
    // names and 7 offsets, it reports 3 of 10 missing.
    if (index.offsets.size() >= index.names.size())
        return false;
    err << "install: the setup is damaged: it was cut short, and " << index.names.size() - index.offsets.size()
        << " of its " << index.names.size() << " packed files are missing\n";
    return true;
}

// A packed name for one line of the terminal, with the system's separators.
std::string ShownName(std::string_view name)
{
    std::string native = Shown(name);
    // Packed names use backslashes; they are turned into slashes, and control characters are
    // escaped so that a name cannot break the terminal line.
    std::replace(native.begin(), native.end(), '\\', '/');
    return platform::WithControlEscapes(native);
}

int List(const std::string& setup, std::ostream& out, std::ostream& err)
{
    PackedIndex index;
    SetupConfig config;
    if (!OpenSetup(setup, index, config, err))
        return 1;
    out << platform::WithControlEscapes(Shown(config.title)) << "\n";
    bool ok = true;
    // A damaged file is reported and skipped, so the rest are still listed; any damage or a cut
    // setup makes the status 1.
    for (size_t i = 0; i < index.offsets.size(); ++i) {
        uint64_t size = 0;
        if (!PackedFileSize(config, index, i, size)) {
            err << "install: the packed file '" << ShownName(index.names[i]) << "' is damaged\n";
            ok = false;
            continue;
        }
        out << ShownName(index.names[i]) << "\t" << size << "\n";
    }
    return ok && !ReportCut(index, err) ? 0 : 1;
}

int Extract(const std::string& setup, const std::string& folder, std::optional<uint64_t> maxOutput, std::ostream& err)
{
    PackedIndex index;
    SetupConfig config;
    if (!OpenSetup(setup, index, config, err))
        return 1;
    // What the files will take is known from their headers before anything is written.
    uint64_t total = 0;
    // Files whose size cannot be read add nothing to the total, so the limit check covers only
    // sizes that can be read.
    for (size_t i = 0; i < index.offsets.size(); ++i) {
        uint64_t size = 0;
        if (PackedFileSize(config, index, i, size))
            total += size;
    }
    platform::InputFile file;
    // The default limit is 64 times the setup's size; if the setup cannot be opened here the limit
    // is 0, so any files with content are refused unless --max-output is given.
    const uint64_t limit = maxOutput ? *maxOutput : (file.Open(setup) ? file.Size() : 0) * kDefaultExpansionLimit;
    if (total > limit) {
        err << "install: the packed files would expand to " << total << " bytes, more than " << limit
            << " (--max-output BYTES allows more); nothing was written\n";
        return 1;
    }
    // The size check comes before the folder is created, so a refused extraction leaves nothing on
    // disk.
    if (!platform::CreateDirectories(folder)) {
        err << "install: cannot create " << platform::NativePath(folder) << "\n";
        return 1;
    }
    std::vector<std::string> refused;
    // Names that would leave the folder are collected and reported one by one; the general write
    // failure is reported only when no name was refused.
    const bool ok = ExtractPackedFiles(config, index, folder, refused);
    for (const std::string& name : refused)
        err << "install: refused the packed name '" << ShownName(name) << "': it leaves the extraction folder\n";
    if (!ok && refused.empty())
        err << "install: some packed files could not be written\n";
    return ok && !ReportCut(index, err) ? 0 : 1;
}

int Start(std::ostream& out, std::ostream& err)
{
    const StartConfig start = ChooseConfigSource(platform::ExecutablePath(), platform::CurrentDirectory());
    // A damaged source ends the run with status 1 before anything else is printed.
    if (start.damaged) {
        err << Shown(kAbortCaption) << ": " << Shown(kDamagedSetupText) << "\n";
        return 1;
    }
    switch (start.source) {
    case ConfigSource::Packed:
        out << "packed data: " << start.index.offsets.size() << " files\n";
        break;
    case ConfigSource::SetupIni:
        out << "no packed data; configuration from setup.ini\n";
        break;
    case ConfigSource::Authoring:
        out << "no packed data; InstInfo.txt found: authoring (see --author)\n";
        break;
    case ConfigSource::Empty:
        out << "no packed data\n";
        break;
    }
    out << "Nothing to install without packed data or setup.ini.\n";
    return 0;
}

}  // namespace

int RunInstallerCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty())
        return Start(out, err);
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        out << kUsage;
        return 0;
    }
    // --author takes an action and an optional folder; without a folder the current directory is
    // used as it is.
    if (command == "--author" && (args.size() == 2 || args.size() == 3))
        return Author(args[1], args.size() == 3 ? FolderArgument(args[2]) : platform::CurrentDirectory(), out, err);
    if (command == "--list" && args.size() == 2)
        return List(platform::EnginePath(args[1]), out, err);
    if (command == "--extract" && args.size() >= 2) {
        std::string folder = platform::CurrentDirectory();
        std::optional<uint64_t> maxOutput;
        // Options after the setup name are read in pairs; a repeated -C or --max-output means the
        // last one wins, and an unknown option or an unreadable byte count gives the usage text.
        for (size_t i = 2; i + 1 < args.size(); i += 2) {
            if (args[i] == "-C") {
                folder = FolderArgument(args[i + 1]);
            } else if (uint64_t bytes = 0; args[i] == "--max-output" && platform::ParseByteCount(args[i + 1], bytes)) {
                maxOutput = bytes;
            } else {
                err << kUsage;
                return 2;
            }
        }
        // The command, the setup and complete option pairs make an even count, so an odd count
        // means an option lacks its value: "--extract s -C" has three arguments, the loop reads
        // nothing, and the usage text follows.
        if (args.size() % 2 != 0) {
            err << kUsage;
            return 2;
        }
        return Extract(platform::EnginePath(args[1]), folder, maxOutput, err);
    }
    err << kUsage;
    return 2;
}
