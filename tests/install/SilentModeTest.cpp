#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "install/wizard/DesktopEntries.h"
#include "install/wizard/SilentMode.h"
#include "tests/install/InstallFixture.h"

namespace fs = std::filesystem;

namespace {

struct SilentRun {
    int status = -1;
    std::string out, err;
};

class SilentModeTest : public testing::Test {
protected:
    SilentRun Run(const std::vector<std::string>& args, const std::string& config)
    {
        sandbox.root().WriteText("medium/game", "#!/bin/sh\n");
        InstallerSession session = sandbox.Session(config);
        std::ostringstream out, err;
        SilentRun run;
        run.status = RunSilent(args, session, sandbox.registry(), out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    InstallSandbox sandbox;
};

TEST_F(SilentModeTest, FreeSpaceWarningStopsUnlessForced)
{
    const std::string unsized = "[TITLE]\r\nP\r\n[FILES]\r\n0,0,game,\r\n\r\n[INSTALL_DIR]\r\nP\r\n";
    const std::string dir = sandbox.Native("games/P").string();
    const SilentRun stopped = Run({"--silent", "--dir", dir}, unsized);
    EXPECT_EQ(stopped.status, 1);
    EXPECT_NE(stopped.err.find("--force"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir));

    const SilentRun forced = Run({"--silent", "--dir", dir, "--force"}, unsized);
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_NE(forced.out.find("100% installed"), std::string::npos);
    EXPECT_TRUE(fs::exists(sandbox.Native("games/P/game")));
}

TEST_F(SilentModeTest, DefaultFolderLiesInTheUsersProgramFolder)
{
    const SilentRun run = Run({"--silent", "--no-shortcuts"},
                              "[TITLE]\r\nP\r\n[FILES]\r\n0,0,game,\r\n\r\n[INSTALL_DIR]\r\nProduct\r\n"
                              "[INSTALL_SIZE]\r\n10\r\n[SHORT_CUT]\r\ngame,Play\r\n\r\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string programs = getuid() == 0 ? "system/opt" : "data";
    EXPECT_TRUE(fs::exists(sandbox.Native(programs + "/Product/game")));
    EXPECT_FALSE(fs::exists(sandbox.Native("home/Desktop")));
}

TEST_F(SilentModeTest, OptionsOfTheOtherModeAreRefused)
{
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--silent", "--keep-saves"}, "--keep-saves belongs to the uninstaller"},
        {{"--silent", "--dir"}, "unknown or incomplete option '--dir'"},
        {{"--silent", "--quiet"}, "unknown or incomplete option '--quiet'"},
    };
    for (const auto& [args, message] : cases) {
        const SilentRun run = Run(args, kProductConfig);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
    sandbox.registry().WriteString(platform::RegistryRoot::LocalMachine, "software\\Maker\\Product", "InstallDir", "\\");
    const SilentRun installed = Run({"--silent", "--force"}, kProductConfig);
    EXPECT_EQ(installed.status, 1);
    EXPECT_NE(installed.err.find("remove it first"), std::string::npos);
    const SilentRun root = Run({"--silent"}, kProductConfig);
    EXPECT_EQ(root.status, 1);
    EXPECT_NE(root.err.find("is the root, the home folder or above it"), std::string::npos) << root.err;
}

TEST(DesktopEntries, ProgramPathIsQuotedForTheExecKey)
{
    DesktopEntryFile entry {"\\d\\x.desktop", "Play", "\\g\\a b$c\"d`e%f\\h"};
    // '\' inside a folder name is the engine's separator; the others are taken literally.
    const std::string text = DesktopEntryText(entry, "\\g");
    EXPECT_NE(text.find("Exec=\"/g/a b\\\\$c\\\\\"d\\\\`e%%f/h\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Path=/g\n"), std::string::npos);
}

// A later install reads back which install folder an entry it overwrites belongs to.
TEST(DesktopEntries, InstallFolderReadsBackFromTheText)
{
    const DesktopEntryFile entry {"\\d\\x.desktop", "Play", "\\g\\game"};
    // Spaces, signs, a tab and a line break in folder names go through the value's escapes.
    for (const std::string folder : {"\\g", "\\home\\a b\\$c%d", "\\t\\x\ty\nz\\w"})
        EXPECT_EQ(DesktopEntryInstallFolder(DesktopEntryText(entry, folder)), folder) << folder;
    EXPECT_EQ(DesktopEntryInstallFolder("[Desktop Entry]\nExec=x\n"), "");
}

}  // namespace
