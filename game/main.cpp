// Entry point of the game: automation switches, the desktop back end, then the start-up
// order of the application (single instance, install information, display path, Init).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "game/engine/CDiagnosticRun.h"
#include "game/engine/WaitingPageCheck.h"
#include "game/engine/CGameApp.h"
#include "game/base/CLog.h"
#include "game/engine/CommandLine.h"
#include "game/engine/InputScript.h"
#include "platform/Files.h"
#include "platform/PixelFormats.h"
#include "platform/desktop/DesktopHost.h"

namespace {

// Everything the command line asked for, filled by ParseOptions and read once by main.
struct Options {
    // 0 means no frame limit, since ParseCount never accepts 0; main treats any nonzero value as a
    // non-interactive run.
    uint32_t frames = 0;
    // Overwritten by ParseDisplayFormat, whose negative result also sets the error.
    int format = pixel::kFormat8888;
    std::string screenshot;
    bool virtualTime = false;
    std::string inputFile;
    std::vector<uint32_t> shotFrames;
    std::string shotDir;
    bool log = false;
    bool help = false;
    std::string commandLine;  // every argument not taken here, as the game sees its line
    // Each failing option overwrites this, so only the last failure is reported; empty means the
    // line parsed.
    std::string error;
};

constexpr const char* kUsage =
    "usage: game [/USEDIB | -USEDIB] [--format 565|555|888|8888] [--frames N] [--screenshot FILE]\n"
    "            [--virtual-time] [--input FILE] [--shot-at F1,F2,... --shot-dir DIR] [--log] [--help]\n"
    "  /USEDIB, -USEDIB   draw through the device-independent path (whole frame every frame)\n"
    "  --format F         pixel format of the display: 565, 555, 888 or 8888 (default 8888)\n"
    "  --frames N         stop after N frames; message boxes print to stderr and take\n"
    "                     their default answer\n"
    "  --screenshot FILE  write the last presented frame as a PNG file when the window closes\n"
    "  --virtual-time     each frame advances a virtual clock by its budget instead of waiting:\n"
    "                     runs are deterministic and as fast as the machine allows\n"
    "  --input FILE       play the input events of FILE (UTF-8), one per line \"FRAME ACTION [ARGS]\",\n"
    "                     frames from 1, never going back, '#' starts a comment. Actions:\n"
    "                       move X Y, down X Y, up X Y, click X Y, rclick X Y (client pixels;\n"
    "                       click and rclick release on the next frame), key NAME (released on\n"
    "                       the next frame), keydown NAME, keyup NAME (RETURN SPACE ESCAPE\n"
    "                       CONTROL SHIFT MENU TAB BACK UP DOWN LEFT RIGHT PRIOR NEXT HOME END\n"
    "                       INSERT DELETE PAUSE F1..F12 A..Z 0..9), wheel N (notches), close.\n"
    "                     Message boxes print to stderr and take their default answer; without\n"
    "                     --frames the run ends when the game ends\n"
    "  --shot-at F1,F2    write the picture presented at these frames as DIR/frame-F.png\n"
    "  --shot-dir DIR     the folder for --shot-at (created when missing)\n"
    "  --log              append the diagnostic log to errorlog.txt (also MIRTH_LOG=1)\n"
    "Runs with --frames or --input check every frame that a page waiting for the player shows\n"
    "its text and that a shown text layer holds its page; each page that does not is logged as\n"
    "an error with the frame number, and the waiting pages are counted on standard output\n"
    "  --help             show this text\n";

// Accepts only a whole decimal number from 1 to 2^32 - 1: "12" gives 12, while "", "12x", "-3" and
// "0" fail and leave out unchanged.
bool ParseCount(const char* text, uint32_t& out)
{
    char* end = nullptr;
    unsigned long value = std::strtoul(text, &end, 10);
    if (!*text || *end || text[0] == '-' || value == 0 || value > 0xFFFFFFFFul)
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

// Walks the arguments once; an option that takes a value consumes the next argument with ++i, so
// "--frames 10" skips over "10".
Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--frames") == 0) {
            // The ++i sits inside the condition, so even a value that fails to parse is consumed
            // rather than read again as an option.
            if (i + 1 >= argc || !ParseCount(argv[++i], options.frames))
                options.error = "--frames needs a positive number";
        } else if (std::strcmp(arg, "--format") == 0) {
            if (i + 1 >= argc || (options.format = ParseDisplayFormat(argv[++i])) < 0)
                options.error = "--format needs 565, 555, 888 or 8888";
        } else if (std::strcmp(arg, "--screenshot") == 0) {
            if (i + 1 >= argc || !*argv[i + 1])
                options.error = "--screenshot needs a file name";
            else
                options.screenshot = argv[++i];
        } else if (std::strcmp(arg, "--virtual-time") == 0) {
            options.virtualTime = true;
        } else if (std::strcmp(arg, "--input") == 0) {
            if (i + 1 >= argc || !*argv[i + 1])
                options.error = "--input needs a file name";
            else
                options.inputFile = argv[++i];
        } else if (std::strcmp(arg, "--shot-at") == 0) {
            if (i + 1 >= argc || !ParseFrameList(argv[++i], options.shotFrames))
                options.error = "--shot-at needs frame numbers from 1, separated by commas";
        } else if (std::strcmp(arg, "--shot-dir") == 0) {
            if (i + 1 >= argc || !*argv[i + 1])
                options.error = "--shot-dir needs a folder";
            else
                options.shotDir = argv[++i];
        } else if (std::strcmp(arg, "--log") == 0) {
            options.log = true;
        } else if (std::strcmp(arg, "--help") == 0) {
            options.help = true;
        } else {
            // Unrecognised arguments, such as /USEDIB, are joined with single spaces in their
            // original order.
            if (!options.commandLine.empty())
                options.commandLine += ' ';
            options.commandLine += arg;
        }
    }
    // The pair is checked only when no earlier error exists; giving just one of them is refused.
    if (options.error.empty() && options.shotFrames.empty() != options.shotDir.empty())
        options.error = "--shot-at and --shot-dir go together";
    return options;
}

// Reads and checks the input file before anything starts; false after printing why.
bool LoadInput(const std::string& path, std::vector<ScriptedInput>& events)
{
    // The path goes through EnginePath before reading, and a read failure prints the name exactly
    // as the user gave it.
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(platform::EnginePath(path), bytes)) {
        std::fprintf(stderr, "game: cannot read %s\n", path.c_str());
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string error;
    // The parser writes its own message, which is printed unchanged.
    if (!ParseInputScript(path, text, events, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options = ParseOptions(argc, argv);
    // Help is checked before errors, so --help exits with 0 and prints the usage even when another
    // option was malformed.
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Bad options exit with 2 and the usage text; start-up and output failures later use 1.
    if (!options.error.empty()) {
        std::fprintf(stderr, "game: %s\n%s", options.error.c_str(), kUsage);
        return 2;
    }
    const char* logSwitch = std::getenv("MIRTH_LOG");
    // The environment switch counts only when it is exactly "1".
    if (options.log || (logSwitch && std::strcmp(logSwitch, "1") == 0))
        g_errorLog.SetMode(1);

    std::vector<ScriptedInput> input;
    // The input script and the shot folder are checked before the host or the application exist,
    // so a bad file or folder ends the run with 2 before any window opens.
    if (!options.inputFile.empty() && !LoadInput(options.inputFile, input))
        return 2;
    if (!options.shotDir.empty() && !platform::CreateDirectories(platform::EnginePath(options.shotDir))) {
        std::fprintf(stderr, "game: cannot create %s\n", options.shotDir.c_str());
        return 2;
    }

    platform::DesktopOptions desktop;
    // A frame limit or an input script makes the run non-interactive; this flag also decides below
    // whether pages are checked.
    desktop.nonInteractive = options.frames != 0 || !options.inputFile.empty();
    desktop.virtualTime = options.virtualTime;
    desktop.closeOnTerminationSignals = true;
    // argc and argv are passed in full, including the options already taken here.
    std::unique_ptr<platform::Host> host = platform::CreateDesktopHost(argc, argv, desktop);

    CDiagnosticRun diagnostics(options.frames, options.screenshot);
    diagnostics.SetInput(std::move(input));
    diagnostics.SetShots(options.shotFrames, options.shotDir);
    // Every start-up failure ends with status 1, after its message (a second copy has none).
    int status = 1;
    {
        CGameApp app;
        // Declared after app, so it is destroyed before the application it refers to.
        WaitingPageCheck pageCheck(app);
        if (desktop.nonInteractive)
            diagnostics.SetFrameCheck([&pageCheck](uint32_t frame) { pageCheck.Check(frame); });
        // Short-circuit order: the install information is read only when no other instance runs,
        // and if either check fails, Init never runs and status stays 1.
        if (app.CheckSingleInstance() && app.ReadInstallInfo()) {
            // The DIB choice is read from the leftover arguments, which is where /USEDIB and
            // -USEDIB end up.
            int useDib = CommandLineUsesDib(options.commandLine);
            diagnostics.Attach(app);
            app.SetDisplayFormat(options.format);
            // The window is 800 by 600, and the display format chosen with --format is set just
            // before Init.
            app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, useDib);
            // Full screen never changes the display mode here, so there is none to restore.
            status = app.StartFailed();
        }
        // Cleared before the block ends, so diagnostics keeps no reference to the destroyed
        // pageCheck.
        diagnostics.SetFrameCheck(nullptr);
        // The summary is printed only when at least one waiting page was seen.
        if (pageCheck.WaitingPages() > 0)
            std::printf("game: %d pages waited for the player, %d of them showing their text\n",
                        pageCheck.WaitingPages(), pageCheck.PagesShowingText());
    }
    // Read after the inner block has destroyed the application, and a failure here turns even a
    // clean run's status into 1.
    if (!diagnostics.ScreenshotOk()) {
        std::fprintf(stderr, "game: could not write %s\n", options.screenshot.c_str());
        status = 1;
    }
    // Each missing shot is reported on its own line, and any of them makes the status 1.
    for (const std::string& report : diagnostics.MissingShotReports()) {
        std::fprintf(stderr, "game: %s\n", report.c_str());
        status = 1;
    }
    return status;
}
