// Entry point of the game: automation switches, the desktop back end, then the start-up
// order of the application (single instance, install information, display path, Init).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/engine/CDiagnosticRun.h"
#include "game/engine/CGameApp.h"
#include "game/base/CLog.h"
#include "game/engine/CommandLine.h"
#include "platform/PixelFormats.h"
#include "platform/desktop/DesktopHost.h"

namespace {

struct Options {
    uint32_t frames = 0;
    int format = pixel::kFormat8888;
    std::string screenshot;
    bool log = false;
    bool help = false;
    std::string commandLine;  // every argument not taken here, as the game sees its line
    std::string error;
};

constexpr const char* kUsage =
    "usage: game [/USEDIB | -USEDIB] [--format 565|555|888|8888] [--frames N] [--screenshot FILE]\n"
    "            [--log] [--help]\n"
    "  /USEDIB, -USEDIB   draw through the device-independent path (whole frame every frame)\n"
    "  --format F         pixel format of the display: 565, 555, 888 or 8888 (default 8888)\n"
    "  --frames N         stop after N frames; message boxes print to stderr and take\n"
    "                     their default answer\n"
    "  --screenshot FILE  write the last presented frame as a PNG file when the window closes\n"
    "  --log              append the diagnostic log to errorlog.txt (also MIRTH_LOG=1)\n"
    "  --help             show this text\n";

bool ParseCount(const char* text, uint32_t& out)
{
    char* end = nullptr;
    unsigned long value = std::strtoul(text, &end, 10);
    if (!*text || *end || text[0] == '-' || value == 0 || value > 0xFFFFFFFFul)
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--frames") == 0) {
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
        } else if (std::strcmp(arg, "--log") == 0) {
            options.log = true;
        } else if (std::strcmp(arg, "--help") == 0) {
            options.help = true;
        } else {
            if (!options.commandLine.empty())
                options.commandLine += ' ';
            options.commandLine += arg;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options = ParseOptions(argc, argv);
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "game: %s\n%s", options.error.c_str(), kUsage);
        return 2;
    }
    const char* logSwitch = std::getenv("MIRTH_LOG");
    if (options.log || (logSwitch && std::strcmp(logSwitch, "1") == 0))
        g_errorLog.SetMode(1);

    platform::DesktopOptions desktop;
    desktop.nonInteractive = options.frames != 0;
    std::unique_ptr<platform::Host> host = platform::CreateDesktopHost(argc, argv, desktop);

    CDiagnosticRun diagnostics(options.frames, options.screenshot);
    {
        CGameApp app;
        if (app.CheckSingleInstance() && app.ReadInstallInfo()) {
            int useDib = CommandLineUsesDib(options.commandLine);
            diagnostics.Attach(app);
            app.SetDisplayFormat(options.format);
            app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, useDib);
            // Full screen never changes the display mode here, so there is none to restore.
        }
    }
    if (!diagnostics.ScreenshotOk()) {
        std::fprintf(stderr, "game: could not write %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}
