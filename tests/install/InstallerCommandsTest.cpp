/*
 * Drives the installer's command-line entry point through RunInstallerCommand, capturing its
 * standard output and error as strings, and checks the exit status: 0 on success, 1 when an action
 * fails or a setup is damaged, 2 for a usage mistake. The authoring tests write InstInfo.txt into
 * a temporary folder and compare the check and ini actions on the same text. The last test builds
 * a packed installer image by hand to check that listing escapes control characters and that
 * extraction obeys an output limit and detects truncation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "install/data/InstallerCommands.h"
#include "install/data/TextBlock.h"
#include "install/data/compManager.h"
#include "tests/install/ElfFixture.h"
#include "tests/common/TempFolder.h"
#include "tests/common/Utf8Literal.h"

namespace {

// Fresh streams on each call, and out and err are overwritten, so they only ever hold the latest
// command's text.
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
    // A missing setup argument and an unknown author action such as pack are usage mistakes with
    // status 2, not failed actions with status 1.
    EXPECT_EQ(RunCommand({"--list"}, out, err), 2);
    EXPECT_EQ(RunCommand({"--author", "pack", "."}, out, err), 2);
}

TEST(InstallerCommands, AuthoringReportsAndFailures)
{
    TempFolder folder;
    std::string out, err;
    // An empty folder has no InstInfo.txt: check names the missing file, and ini reports its
    // failure message.
    EXPECT_EQ(RunCommand({"--author", "check", folder.path()}, out, err), 1);
    EXPECT_NE(err.find("InstInfo.txt"), std::string::npos);
    EXPECT_EQ(RunCommand({"--author", "ini", folder.path()}, out, err), 1);
    EXPECT_NE(err.find(U8(u8"Setup.iniの作成に失敗しました。")), std::string::npos);

    folder.WriteText("InstInfo.txt", "[TITLE]\r\nDemo\r\n[INSTALL_SIZE]\r\n12abc\r\n");
    EXPECT_EQ(RunCommand({"--author", "check", folder.path()}, out, err), 1);
    EXPECT_NE(err.find("'12abc' is no valid install size"), std::string::npos);

    // The picture path reaches outside the folder; check reports it as a picture that cannot be
    // loaded, quoting the name exactly as written.
    folder.WriteText("InstInfo.txt", "[TITLE]\r\nDemo\r\n[PAGE1_BG]\r\n0,0,..\\bg.bmp\r\n");
    EXPECT_EQ(RunCommand({"--author", "check", folder.path()}, out, err), 1);
    EXPECT_NE(err.find("cannot load the page picture '..\\bg.bmp'"), std::string::npos);

    folder.WriteText("InstInfo.txt", "[TITLE]\r\nDemo\r\n");
    EXPECT_EQ(RunCommand({"--author", "ini", folder.path()}, out, err), 0);
    EXPECT_NE(out.find(U8(u8"Setup.iniの作成が終了しました。")), std::string::npos);
    // The setup.ini written just above holds only the configuration, so listing it as a setup
    // fails with status 1.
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
        // Both actions run on the same text, so the ini error can be compared with the check error
        // below.
        EXPECT_EQ(RunCommand({"--author", "ini", folder.path()}, out, iniErr), 1) << c.text;
        EXPECT_NE(checkErr.find(c.error), std::string::npos) << checkErr;
        EXPECT_EQ(iniErr.rfind(checkErr, 0), 0u) << iniErr;  // the same error, first
        EXPECT_NE(iniErr.find(U8(u8"Setup.iniの作成に失敗しました。")), std::string::npos);
        EXPECT_EQ(out.find(U8(u8"Setup.iniの作成が終了しました。")), std::string::npos);
        // A failing ini leaves no setup.ini behind at all.
        EXPECT_FALSE(std::filesystem::exists(folder.Native("setup.ini"))) << c.text;
    }
}

// A setup holding a file that expands a hundredfold and a name with a terminal escape.
std::vector<uint8_t> HostileSetup(size_t cut)
{
    // 1 << 20 zero bytes compress to a small entry that expands to 1048576 bytes when extracted.
    const std::vector<uint8_t> zeros(1 << 20, 0);
    const std::vector<uint8_t> big = compManager::Compress(zeros.data(), zeros.size());
    std::vector<uint8_t> file = ElfImage();
    // The three header bytes mark the data as fully packed, holding files, and with no pictures.
    file.insert(file.end(), {1, 1, 0});
    for (const auto& block : {MakeTextBlock(3, "[TITLE]\r\nT\r\n[FILES]\r\n1,0,big,\r\n0,0,a\x1b[2Jb,\r\n\r\n"),
                              MakeTextBlock(4, "big\r\na\x1b[2Jb\r\n")})
        file.insert(file.end(), block.begin(), block.end());
    // Each entry is a 4-byte little-endian length followed by its bytes: first the compressed
    // zeros, then the two raw bytes "hi".
    for (const std::vector<uint8_t>& entry : {big, std::vector<uint8_t> {'h', 'i'}}) {
        std::vector<uint8_t> size(4);
        PutLe(size, 0, entry.size(), 4);
        file.insert(file.end(), size.begin(), size.end());
        file.insert(file.end(), entry.begin(), entry.end());
    }
    // Bytes are dropped from the end, so HostileSetup(1) loses the last byte of the "hi" entry.
    file.resize(file.size() - cut);
    return file;
}

TEST(InstallerCommands, HostileSetupsAreListedAndExtractedWithinBounds)
{
    TempFolder folder;
    folder.Write("setup", HostileSetup(0));
    const std::string setup = folder.Native("setup").string();
    std::string out, err;
    // Sizes come from the entries' headers; names stay on their lines.
    EXPECT_EQ(RunCommand({"--list", setup}, out, err), 0) << err;
    EXPECT_NE(out.find("big\t1048576\n"), std::string::npos) << out;
    // The escape byte in the name is spelled out as the text \x1b, keeping the raw byte out of the
    // listing.
    EXPECT_NE(out.find("a\\x1b[2Jb\t2\n"), std::string::npos) << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos);

    // A hundredfold expansion passes the default limit: refused before anything is written.
    std::filesystem::create_directories(folder.Native("out"));
    EXPECT_EQ(RunCommand({"--extract", setup, "-C", folder.Native("out").string()}, out, err), 1);
    EXPECT_NE(err.find("--max-output"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::is_empty(folder.Native("out")));
    // A limit of 2000000 admits the 1048576 + 2 bytes of both entries.
    EXPECT_EQ(RunCommand({"--extract", setup, "-C", folder.Native("out").string(), "--max-output", "2000000"}, out, err), 0)
        << err;
    EXPECT_EQ(std::filesystem::file_size(folder.Native("out/big")), 1u << 20);
    // --max-output with no value following it is a usage mistake, status 2.
    EXPECT_EQ(RunCommand({"--extract", setup, "--max-output"}, out, err), 2);

    // Cut short anywhere in the files: damaged, exit status 1.
    folder.Write("cut", HostileSetup(1));
    const std::string cut = folder.Native("cut").string();
    EXPECT_EQ(RunCommand({"--list", cut}, out, err), 1);
    EXPECT_NE(err.find("cut short"), std::string::npos) << err;
    // Truncation is still reported when the limit is high enough for the whole content.
    EXPECT_EQ(RunCommand({"--extract", cut, "-C", folder.Native("cut-out").string(), "--max-output", "2000000"}, out, err), 1);
    EXPECT_NE(err.find("cut short"), std::string::npos) << err;
}

}  // namespace
