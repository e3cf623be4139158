#include "platform/Shell.h"

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempFolder.h"

namespace {

// The desktop folder from user-dirs.dirs, where the installer writes entries it later
// removes by their recorded paths: one that climbs or is not absolute is not taken.
TEST(ShellFolders, DesktopFromUserDirsIsAPlainAbsoluteFolder)
{
    TempFolder folder;
    ScopedEnvironment home("HOME", folder.path() + "/home");
    ScopedEnvironment config("XDG_CONFIG_HOME", folder.path());
    const std::string fallback = platform::EnginePath(folder.path() + "/home/Desktop");
    const std::pair<const char*, std::string> cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", platform::EnginePath(folder.path() + "/home/Schreibtisch")},
        {"XDG_DESKTOP_DIR=\"/abs/Desk\"\n", "\\abs\\Desk"},
        {"XDG_DESKTOP_DIR=\"$HOME/../../etc\"\n", fallback},
        {"XDG_DESKTOP_DIR=\"/abs/./x/..\"\n", fallback},
        {"XDG_DESKTOP_DIR=\"relative\"\n", fallback},
        {"XDG_DESKTOP_DIR=\"/a\x1b[2J\"\n", fallback},
        {"XDG_DESKTOP_DIR=\"/\"\n", fallback},
    };
    for (const auto& [text, desktop] : cases) {
        folder.WriteText("user-dirs.dirs", text);
        EXPECT_EQ(platform::GetShellFolders().desktop, desktop) << text;
    }
}

}  // namespace
