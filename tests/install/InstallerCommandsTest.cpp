#include <gtest/gtest.h>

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

}  // namespace
