/*
 * Checks ParseSetupConfig on bracketed sections of CRLF text: how fields are read, where lists
 * end, how pages share loaded pictures and how parsing halts on the first error. It also checks
 * the registry writes, captions and size text built from a parsed config. FakePictures serves
 * picture bytes from a map and counts every request, so tests can see how often a file is loaded.
 * Parse runs the parser, checks its result code and hands back the config even after a failure, so
 * tests can inspect what was kept.
 */
#include <gtest/gtest.h>

#include <map>

#include "install/data/InstallSizeText.h"
#include "install/data/ParseSetupConfig.h"
#include "install/data/SetupRegistry.h"
#include "tests/install/PictureFixtures.h"

namespace {

// Pictures by name, counting how often each is read.
class FakePictures : public PagePictureSource {
public:
    // Every request is counted, including those for files not in the map, which answer false.
    bool Read(const std::string& file, std::vector<uint8_t>& bytes) override
    {
        ++reads[file];
        auto it = files.find(file);
        if (it == files.end())
            return false;
        bytes = it->second;
        return true;
    }
    std::map<std::string, std::vector<uint8_t>> files;
    std::map<std::string, int> reads;
};

// pictures may be null. The result is checked with EXPECT, so the test carries on after a wrong
// code.
SetupConfig Parse(const std::string& text, PagePictureSource* pictures = nullptr,
                  SetupParseResult expected = kSetupParsed)
{
    SetupConfig config;
    EXPECT_EQ(ParseSetupConfig(text, config, pictures).result, expected);
    return config;
}

TEST(SetupConfig, ReadsEverySection)
{
    // Lines that do not fit a list are dropped: "not a file line" yields no file, the blank line
    // keeps "ignored" out of the disc names, and "other" yields no registry value.
    const std::string text =
        "[TITLE]\r\nKorvaldis\r\n"
        "[FILES]\r\n1,0,Pict.arc,\r\n0,1,Movie,Data\\Movie\r\nnot a file line\r\n"
        "[DISC_NAME]\r\nDISC 1\r\nDISC 2\r\n\r\nignored\r\n"
        "[SHORT_CUT]\r\ngame,Korvaldis\r\n[START_MENU_FOLDER]\r\nHollin\\Korvaldis\r\n"
        "[START_MENU_ICON]\r\ngame,Play\r\nUnInst.exe,Remove\r\n"
        "[INSTALL_FORM_SIZE]\r\n640,480\r\n[UNINSTALL_FORM_SIZE]\r\n320,240\r\n"
        "[INSTALL_BUTTON_POS]\r\n300,440\r\n[UNINSTALL_BUTTON_POS]\r\n10,20\r\n"
        "[FOLDER_POS]\r\n1,2\r\n[OPTION_POS]\r\n3,4\r\n[UNINST_OPTION_POS]\r\n5,6\r\n"
        "[INSTALL_PROGRESS_BAR]\r\n10,20,300,16\r\n[UNINSTALL_PROGRESS_BAR]\r\n1,2,3,4\r\n"
        "[INSTALL_PROGRESS_BAR_COLOR]\r\n00ff00\r\n[INSTALL_COLOR]\r\n00A0B0C0\r\n"
        "[UNINSTALL_COLOR]\r\n123456\r\n[UNINSTALL_PROGRESS_BAR_COLOR]\r\nabcdef\r\n"
        "[INSTALL_CHECKBOX_README]\r\n10,400,12,ff,Read me, please,readme.txt\r\n"
        "[INSTALL_CHECKBOX_EXEC]\r\n10,420,12,0,Play now,\r\n"
        "[INSTALL_DIR]\r\nKorvaldis\r\n[INSTALL_SIZE]\r\n1610612736\r\n[REG_HOME]\r\nHollin\\Korvaldis\r\n"
        "[UNINST_OPTION_PUT]\r\nON\r\n"
        "[PAGE1_MESSAGE]\r\n10,20,12,ff,3,Welcome, player\r\n30,40,14,0,8,Second\r\n\r\n"
        "[PAGE10_MESSAGE]\r\n1,1,1,1,1,Last\r\n"
        "[WRITE_REG_HOME]\r\nHKEY_CURRENT_USER\r\n[WRITE_REG_KEY]\r\nSoftware\\Hollin\\Korvaldis_t\r\n"
        "[WRITE_REG_DATA]\r\nSTR,INSTALL_PATH,%INSTALL_DIR%\\\r\nINT,INSTALL_TYPE,-2\r\nSTRANGE,X,1\r\nother\r\n";
    const SetupConfig c = Parse(text);
    EXPECT_EQ(c.title, "Korvaldis");
    ASSERT_EQ(c.files.size(), 2u);
    EXPECT_EQ(c.files[0].compressed, 1);
    EXPECT_EQ(c.files[0].source, "Pict.arc");
    EXPECT_EQ(c.files[0].destination, "");
    EXPECT_EQ(c.files[1].discIndex, 1);
    EXPECT_EQ(c.files[1].destination, "Data\\Movie");
    EXPECT_EQ(c.discNames, (std::vector<std::string> {"DISC 1", "DISC 2"}));
    ASSERT_EQ(c.desktopShortcuts.size(), 1u);
    EXPECT_EQ(c.desktopShortcuts[0].name, "Korvaldis");
    EXPECT_EQ(c.startMenuFolder, "Hollin\\Korvaldis");
    ASSERT_EQ(c.startMenuShortcuts.size(), 2u);
    EXPECT_EQ(c.startMenuShortcuts[1].target, "UnInst.exe");
    EXPECT_EQ(c.installFormSize.width, 640);
    EXPECT_EQ(c.uninstallFormSize.height, 240);
    EXPECT_EQ(c.installButtonPos.left, 300);
    EXPECT_EQ(c.uninstallButtonPos.top, 20);
    EXPECT_EQ(c.uninstallOptionPos.top, 6);
    EXPECT_EQ(c.installProgressBar.width, 300);
    EXPECT_EQ(c.uninstallProgressBar.height, 4);
    // A later "[INSTALL_COLOR]" overrides the copying page's own colour.
    EXPECT_EQ(c.installColor, 0x00A0B0C0);
    EXPECT_EQ(c.installProgressColor, 0x00A0B0C0);
    EXPECT_EQ(c.uninstallColor, 0x123456);
    EXPECT_EQ(c.uninstallProgressColor, 0xabcdef);
    // "ff" reads as hex. The caption ends at the first comma, and the file field keeps all the
    // rest, commas included.
    EXPECT_EQ(c.readmeCheckBox.fontColor, 0xff);
    EXPECT_EQ(c.readmeCheckBox.caption, "Read me");
    EXPECT_EQ(c.readmeCheckBox.file, " please,readme.txt");
    EXPECT_EQ(c.execCheckBox.file, "");
    EXPECT_EQ(c.installDirName, "Korvaldis");
    // 1610612736 is 1.5 × 1024³ bytes.
    EXPECT_EQ(c.installSize, 1610612736.0);
    EXPECT_EQ(c.productKey, "Hollin\\Korvaldis");
    EXPECT_TRUE(c.uninstallOptionShown);
    ASSERT_EQ(c.pages[0].labels.size(), 2u);
    EXPECT_EQ(c.pages[0].labels[0].text, "Welcome, player");
    // The fifth field of a message line sets the style: 3 gives bold with italic, and 8 gives
    // strikeout.
    EXPECT_EQ(c.pages[0].labels[0].style, kLabelBold | kLabelItalic);
    EXPECT_EQ(c.pages[0].labels[1].style, kLabelStrikeOut);
    // A [PAGEn_...] section lands in pages[n - 1], so PAGE10 fills pages[9].
    EXPECT_EQ(c.pages[9].labels.size(), 1u);
    EXPECT_EQ(c.freeRegistryRoot, SetupRegistryRoot::CurrentUser);
    ASSERT_EQ(c.freeRegistryValues.size(), 3u);
    // The minus sign of "-2" is passed over, giving 2.
    EXPECT_EQ(c.freeRegistryValues[1].number, 2);
    // The unknown kind STRANGE is kept as a string value.
    EXPECT_EQ(c.freeRegistryValues[2].kind, SetupRegistryValue::Kind::String);
}

TEST(SetupConfig, FieldRules)
{
    const SetupConfig c = Parse("[FOLDER_POS]\r\n-20,12abc\r\n[OPTION_POS]\r\n,\r\n[INSTALL_COLOR]\r\n#Ff-0g1\r\n");
    // Characters other than digits are passed over, so "-20" reads 20 and "12abc" reads 12; empty
    // fields read 0.
    EXPECT_EQ(c.folderPos.left, 20);
    EXPECT_EQ(c.folderPos.top, 12);
    EXPECT_EQ(c.optionPos.left, 0);
    // Colours keep only hex digits, in either case: "#Ff-0g1" leaves F, f, 0, 1, giving 0xFF01.
    EXPECT_EQ(c.installColor, 0xFF01);
}

// The last text of a line keeps its commas: titles, folders, disc and link names, values.
TEST(SetupConfig, LastTextFieldKeepsItsCommas)
{
    const SetupConfig c = Parse("[TITLE]\r\nMy, Game\r\n[DISC_NAME]\r\nDisc 1, Data\r\n\r\n"
                                "[SHORT_CUT]\r\ngame,Play, Part 1\r\n\r\n[INSTALL_DIR]\r\nA, B\r\n"
                                "[WRITE_REG_DATA]\r\nSTR,NAME,x, y\r\n");
    EXPECT_EQ(c.title, "My, Game");
    ASSERT_EQ(c.discNames.size(), 1u);
    EXPECT_EQ(c.discNames[0], "Disc 1, Data");
    ASSERT_EQ(c.desktopShortcuts.size(), 1u);
    EXPECT_EQ(c.desktopShortcuts[0].target, "game");
    EXPECT_EQ(c.desktopShortcuts[0].name, "Play, Part 1");
    EXPECT_EQ(c.installDirName, "A, B");
    ASSERT_EQ(c.freeRegistryValues.size(), 1u);
    EXPECT_EQ(c.freeRegistryValues[0].text, "x, y");
}

TEST(SetupConfig, FileListEndsAtTheFirstOtherLine)
{
    // A blank line ends the list, so c is never read. A first field of 2 is no file line, so the
    // list stops before b.
    EXPECT_EQ(Parse("[FILES]\r\n1,0,a,\r\n0,0,b,\r\n\r\n1,0,c,\r\n").files.size(), 2u);
    EXPECT_EQ(Parse("[FILES]\r\n1,0,a,\r\n2,0,b,\r\n").files.size(), 1u);
    // Sections given twice apply twice.
    EXPECT_EQ(Parse("[FILES]\r\n1,0,a,\r\n[FILES]\r\n1,0,b,\r\n").files.size(), 2u);
}

TEST(SetupConfig, PagesNamingTheSameLineShareOnePicture)
{
    FakePictures pictures;
    pictures.files["bg.bmp"] = SolidBitmap(3, 2, 0x102030);
    pictures.files["anim.JPG"] = SolidJpeg(16, 8, 0xFF0000);
    const SetupConfig c = Parse(
        "[PAGE1_BG]\r\n0,0,bg.bmp\r\n[PAGE2_BG]\r\n0,0,bg.bmp\r\n[PAGE3_BG]\r\n5,0,bg.bmp\r\n"
        "[PAGE1_ANIM]\r\n1,2,8,8,2,anim.JPG\r\n[PAGE4_ANIM]\r\n1,2,8,8,2,anim.JPG\r\n",
        &pictures);
    // Background slots are shared by pages whose whole line is the same text. PAGE1 and PAGE2 both
    // give "0,0,bg.bmp" and share slot 0, while PAGE3's "5,0,bg.bmp" gets slot 1 and reads bg.bmp
    // a second time.
    EXPECT_EQ(c.pages[0].pictureSlot, 0);
    EXPECT_EQ(c.pages[1].pictureSlot, 0);
    EXPECT_EQ(c.pages[2].pictureSlot, 1);  // another line, though the same file
    EXPECT_FALSE(c.pages[3].pictureSlot.has_value());
    // Animations keep their own slot list, so page 4 has animation slot 0 and no picture slot, and
    // the shared animation line reads anim.JPG once.
    EXPECT_EQ(c.pages[3].animationSlot, 0);
    ASSERT_EQ(c.pictureSlots.size(), 2u);
    EXPECT_EQ(pictures.reads["bg.bmp"], 2);
    EXPECT_EQ(pictures.reads["anim.JPG"], 1);
    EXPECT_EQ(c.pictureSlots[0].picture.width, 3);
    // The bitmap's first pixel comes back as 0x102030, the colour it was built with.
    EXPECT_EQ(c.pictureSlots[0].picture.pixels[0], 0x102030u);
    const SetupPictureSlot& anim = c.animationSlots[0];
    EXPECT_EQ(anim.frameCount, 2);
    EXPECT_EQ(anim.picture.width, 16);
    const uint32_t pixel = anim.picture.pixels[0];
    // JPEG is lossy, so the red picture is checked within a margin: red above 0xF0 and green below
    // 0x10.
    EXPECT_GT(pixel >> 16, 0xF0u);
    EXPECT_LT(pixel & 0xFFFF, 0x1010u);
}

TEST(SetupConfig, ParsingStopsAtTheFirstFault)
{
    FakePictures pictures;
    SetupConfig c;
    // The unreadable picture ends parsing: the error names the file, and the [TITLE] after it is
    // never applied.
    SetupParseError error = ParseSetupConfig("[PAGE1_BG]\r\n0,0,missing.bmp\r\n[TITLE]\r\nT\r\n", c, &pictures);
    EXPECT_EQ(error.result, kSetupPictureUnreadable);
    EXPECT_EQ(error.subject, "missing.bmp");
    EXPECT_EQ(c.title, "");

    // Three bytes that form no complete JPEG, so decoding fails and no slot is kept.
    pictures.files["broken.jpg"] = {0xFF, 0xD8, 0xFF};
    EXPECT_EQ(Parse("[PAGE1_BG]\r\n0,0,broken.jpg\r\n", &pictures, kSetupPictureUnreadable).pictureSlots.size(), 0u);
    // Unlike positions, the install size rejects stray characters and empty text, and installSize
    // stays unset.
    EXPECT_EQ(Parse("[INSTALL_SIZE]\r\n12abc\r\n", nullptr, kSetupBadInstallSize).installSize, std::nullopt);
    EXPECT_EQ(Parse("[INSTALL_SIZE]\r\n\r\n", nullptr, kSetupBadInstallSize).installSize, std::nullopt);
    // Eleven lines that differ in their first field, so each needs its own slot; the eleventh
    // exceeds the ten kept. With no picture source, slots are still made, so the limit is reached
    // without reading any file.
    std::string eleven;
    for (int i = 0; i < 11; ++i)
        eleven += "[PAGE1_BG]\r\n" + std::to_string(i) + ",0,a.bmp\r\n";
    EXPECT_EQ(Parse(eleven, nullptr, kSetupTooManyPictures).pictureSlots.size(), 10u);
}

TEST(SetupConfig, RegistryValues)
{
    const SetupConfig c = Parse(
        "[TITLE]\r\nKorvaldis\r\n[REG_HOME]\r\nHollin\\K\r\n[WRITE_REG_HOME]\r\nHKEY_CURRENT_USER\r\n"
        "[WRITE_REG_KEY]\r\nSoftware\\Hollin\\Korvaldis_t\r\n"
        "[WRITE_REG_DATA]\r\nSTR,PICT_ARC,%INSTALL_DIR%\\Pict.arc\r\nSTR,TWICE,%INSTALL_DIR%;%INSTALL_DIR%\r\n"
        "INT,INSTALL_TYPE,3\r\n");
    // Three writes come first, taken from [REG_HOME] and the title. They are the install folder
    // under software\REG_HOME in the local machine root, then the uninstall entry named after the
    // title and its quoted command, the folder joined to the program name with a backslash. The
    // free values follow in order, under the [WRITE_REG_HOME] root and key.
    const auto writes = SetupRegistryWrites(c, "/home/p/Korvaldis", "UnInst.exe");
    ASSERT_EQ(writes.size(), 6u);
    EXPECT_EQ(writes[0].root, platform::RegistryRoot::LocalMachine);
    EXPECT_EQ(writes[0].key, "software\\Hollin\\K");
    EXPECT_EQ(writes[0].name, "InstallDir");
    EXPECT_EQ(writes[0].text, "/home/p/Korvaldis");
    EXPECT_EQ(writes[1].key, "software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Korvaldis");
    EXPECT_EQ(writes[1].text, "Korvaldis");
    EXPECT_EQ(writes[2].text, "\"/home/p/Korvaldis\\UnInst.exe\"");
    EXPECT_EQ(writes[3].root, platform::RegistryRoot::CurrentUser);
    EXPECT_EQ(writes[3].key, "Software\\Hollin\\Korvaldis_t");
    EXPECT_EQ(writes[3].text, "/home/p/Korvaldis\\Pict.arc");
    // Only the first %INSTALL_DIR% in a value is replaced.
    EXPECT_EQ(writes[4].text, "/home/p/Korvaldis;%INSTALL_DIR%");
    EXPECT_FALSE(writes[5].isString);
    EXPECT_EQ(writes[5].number, 3u);
    // Any other root writes no free values.
    EXPECT_EQ(SetupRegistryWrites(Parse("[WRITE_REG_HOME]\r\nHKCU\r\n[WRITE_REG_DATA]\r\nINT,A,1\r\n"), "x", "UnInst.exe").size(), 2u);
}

TEST(SetupConfig, CaptionsAndInstallSizeText)
{
    const SetupConfig c = Parse("[TITLE]\r\nKorvaldis\r\n[INSTALL_DIR]\r\nHollin\r\n");
    // The caption joins the title and the setup word with a full-width space.
    EXPECT_EQ(SetupCaption(c), "Korvaldis　セットアップ");
    EXPECT_EQ(AddFolderCaption(c), "選択したフォルダに\\Hollinを追加する。");
    struct Case {
        std::optional<double> bytes;
        const char* text;
    };
    // Sizes show in MBytes below 1024 MiB and in GBytes from there on, with one decimal cut off
    // rather than rounded: 1023.99 shows 1023.9, and 2.75 shows 2.7. An unknown size gives its own
    // text.
    const Case cases[] = {
        {std::nullopt, "インストールサイズ：不明"},
        {0, "インストールサイズ：0.0 MBytes"},
        {1.55 * 1024 * 1024, "インストールサイズ：1.5 MBytes"},
        {1023.99 * 1024 * 1024, "インストールサイズ：1023.9 MBytes"},
        {1024.0 * 1024 * 1024, "インストールサイズ：1.0 GBytes"},
        {2.75 * 1024 * 1024 * 1024, "インストールサイズ：2.7 GBytes"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(InstallSizeText(k.bytes), k.text);
}

}  // namespace
