#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "install/data/InstallerCommands.h"
#include "tests/common/TempFolder.h"
#include "tests/common/Utf8Literal.h"

namespace {

int RunCommand(const std::vector<std::string>& args, std::string& out, std::string& err)
{
    std::ostringstream o, e;
    const int status = RunInstallerCommand(args, o, e);
    out = o.str();
    err = e.str();
    return status;
}

TEST(InstallerCommands, HelpListsEveryCommandAndMistakesAreRefused)
{
    std::string out, err;
    EXPECT_EQ(RunCommand({"--help"}, out, err), 0);
    for (const char* command : {"--author check|config|full|ini", "--list SETUP", "--extract SETUP [-C DIR]"})
        EXPECT_NE(out.find(command), std::string::npos) << command;
    EXPECT_EQ(RunCommand({"--list"}, out, err), 2);
    EXPECT_EQ(RunCommand({"--author", "pack", "."}, out, err), 2);
}

TEST(InstallerCommands, AuthoringReportsAndFailures)
{
    TempFolder folder;
    std::string out, err;
    EXPECT_EQ(RunCommand({"--author", "check", folder.path()}, out, err), 1);
    EXPECT_NE(err.find("InstInfo.txt"), std::string::npos);
    EXPECT_EQ(RunCommand({"--author", "ini", folder.path()}, out, err), 1);
    EXPECT_NE(err.find(U8(u8"Setup.iniの作成に失敗しました。")), std::string::npos);

    folder.WriteText("InstInfo.txt", "[TITLE]\r\nDemo\r\n[INSTALL_SIZE]\r\n12abc\r\n");
    EXPECT_EQ(RunCommand({"--author", "check", folder.path()}, out, err), 1);
    EXPECT_NE(err.find("'12abc' is no valid install size"), std::string::npos);

    folder.WriteText("InstInfo.txt", "[TITLE]\r\nDemo\r\n[PAGE1_BG]\r\n0,0,..\\bg.bmp\r\n");
    EXPECT_EQ(RunCommand({"--author", "check", folder.path()}, out, err), 1);
    EXPECT_NE(err.find("cannot load the page picture '..\\bg.bmp'"), std::string::npos);

    folder.WriteText("InstInfo.txt", "[TITLE]\r\nDemo\r\n");
    EXPECT_EQ(RunCommand({"--author", "ini", folder.path()}, out, err), 0);
    EXPECT_NE(out.find(U8(u8"Setup.iniの作成が終了しました。")), std::string::npos);
    EXPECT_EQ(RunCommand({"--list", folder.path() + "/setup.ini"}, out, err), 1);
    EXPECT_NE(err.find("has no packed data"), std::string::npos);
}

// A text the installer would refuse makes no setup.ini: the ini action stops on the same
// error as the other actions.
TEST(InstallerCommands, IniStopsOnTheParseErrorsOfTheOtherActions)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[TITLE]\r\nDemo\r\n[INSTALL_SIZE]\r\n12abc\r\n", "'12abc' is no valid install size"},
        {"[TITLE]\r\nDemo\r\n[PAGE1_BG]\r\n0,0,missing.bmp\r\n", "cannot load the page picture 'missing.bmp'"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.WriteText("InstInfo.txt", c.text);
        std::string out, checkErr, iniErr;
        EXPECT_EQ(RunCommand({"--author", "check", folder.path()}, out, checkErr), 1);
        EXPECT_EQ(RunCommand({"--author", "ini", folder.path()}, out, iniErr), 1) << c.text;
        EXPECT_NE(checkErr.find(c.error), std::string::npos) << checkErr;
        EXPECT_EQ(iniErr.rfind(checkErr, 0), 0u) << iniErr;  // the same error, first
        EXPECT_NE(iniErr.find(U8(u8"Setup.iniの作成に失敗しました。")), std::string::npos);
        EXPECT_EQ(out.find(U8(u8"Setup.iniの作成が終了しました。")), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(folder.Native("setup.ini"))) << c.text;
    }
}

}  // namespace
