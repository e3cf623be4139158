// system.dat on disk: a fresh start, the "G_" values across a restart, resetting with and
// without progress, damaged files and failed writes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "game/base/CLog.h"
#include "game/base/LittleEndian.h"
#include "tests/persist/SaveDataFixture.h"

namespace {

// The archive each start uses: a name table whose one speaker has colour 255 and name Ann, and a
// one-line main script.
const ArchiveFiles kFiles = {
    {"name.csv", "r,g,b,name\r\n255,0,0,Ann\r\n"},
    {"main.txt", "text\r\n"},
};

class SystemDataFileTest : public ::testing::Test, public SaveDataFixture {};

TEST_F(SystemDataFileTest, FreshStartUsesTheDefaultsAndWritesTheFileOnlyWhenSaved)
{
    Start(kFiles);
    // With no system.dat, loading succeeds with the defaults and writes nothing; the file appears
    // only on SaveSystemData, 22876 bytes long.
    EXPECT_EQ(data->LoadSystemData(), 1);
    EXPECT_FALSE(Exists("system.dat"));
    EXPECT_EQ(data->System().textSpeed, 3);
    EXPECT_EQ(data->System().speakerColour[0], 255u);
    // The name keeps the CR from the table's CRLF line ending.
    EXPECT_EQ(std::string(data->System().speakerName[0].data()), "Ann\r");
    EXPECT_TRUE(host.boxes().shown().empty());

    EXPECT_EQ(data->SaveSystemData(), 1);
    EXPECT_EQ(Read("system.dat").size(), 22876u);
}

TEST_F(SystemDataFileTest, GlobalValuesSurviveARestartOthersStartOver)
{
    Start(kFiles);
    data->LoadSystemData();
    state->SetVariable("G_count", 42);
    state->SetVariable("count", 9);
    data->System().textSpeed = 8;
    ASSERT_EQ(data->SaveSystemData(), 1);

    Start(kFiles);
    data->LoadSystemData();
    // G_count comes back as 42, held in globalValue, along with settings such as textSpeed, while
    // count starts over at 5.
    EXPECT_EQ(state->GetVariable("G_count"), 42);
    EXPECT_EQ(state->GetVariable("count"), 5);
    EXPECT_EQ(data->System().textSpeed, 8);
    EXPECT_EQ(data->System().globalValue[0], 42);
}

TEST_F(SystemDataFileTest, ShortLongOrDamagedFilesGiveTheDefaults)
{
    const std::string good(22876, '\0');
    // The file must be exactly 22876 bytes: 100 bytes, one byte too many, or a full-size file of
    // 0x7f bytes each give the default record.
    for (const std::string& bytes : {good.substr(0, 100), good + "x", std::string(22876, '\x7f')}) {
        Write("system.dat", bytes);
        Start(kFiles);
        data->LoadSystemData();
        EXPECT_EQ(data->System().textSpeed, 3);
        EXPECT_EQ(data->System().windowAlpha, 160);
        EXPECT_EQ(data->System().speakerColour[0], 255u);
    }
}

TEST_F(SystemDataFileTest, ABadFieldIsRepairedTheRestKeptAndTheDamagedFileSetAsideOnce)
{
    SystemData record;
    ApplySystemDataDefaults(record);
    record.lastSaveNumber = 7;
    record.endingReached = 1;
    record.seenPicture[5] = 1;
    record.bgmVolume = 40;
    record.speakerColour[0] = 0x00FF00;
    std::vector<uint8_t> bytes = EncodeSystemData(record);
    // textSpeed sits at byte 92 and seenPicture starts at byte 10772, four little-endian bytes per
    // entry; the loader repairs 11 and 2 there as out of range.
    WriteLe32(&bytes[92], 11);           // textSpeed
    WriteLe32(&bytes[10772 + 3 * 4], 2); // seenPicture[3]
    const std::string damaged(bytes.begin(), bytes.end());
    Write("system.dat", damaged);

    Start(kFiles);
    data->LoadSystemData();
    const SystemData& loaded = data->System();
    // The two bad fields go back to their defaults and every other field keeps its value; the file
    // as read is copied to system.dat.damaged, one ERROR box is shown and the log names both
    // fields.
    EXPECT_EQ(loaded.textSpeed, 3);
    EXPECT_EQ(loaded.seenPicture[3], 0);
    EXPECT_EQ(loaded.seenPicture[5], 1);
    EXPECT_EQ(loaded.lastSaveNumber, 7);
    EXPECT_EQ(loaded.endingReached, 1);
    EXPECT_EQ(loaded.bgmVolume, 40);
    EXPECT_EQ(loaded.speakerColour[0], 0x00FF00u);
    EXPECT_EQ(Read("system.dat.damaged"), damaged);
    ASSERT_EQ(host.boxes().shown().size(), 1u);
    EXPECT_EQ(host.boxes().shown()[0].caption, "ERROR");
    const std::string logged = g_errorLog.GetLastMessage();
    EXPECT_NE(logged.find("textSpeed"), std::string::npos) << logged;
    EXPECT_NE(logged.find("seenPicture"), std::string::npos) << logged;

    // The repaired record is what the file holds now: the next start says nothing.
    Start(kFiles);
    data->LoadSystemData();
    EXPECT_EQ(data->System().lastSaveNumber, 7);
    // The box count stays at one and the copy is unchanged, so the damaged file is set aside only
    // once.
    EXPECT_EQ(host.boxes().shown().size(), 1u);
    EXPECT_EQ(Read("system.dat.damaged"), damaged);
}

TEST_F(SystemDataFileTest, ResetKeepsProgressOnlyWhenAsked)
{
    Start(kFiles);
    data->LoadSystemData();
    SystemData record = data->System();
    auto play = [](SystemData& r) {
        r.textSpeed = 10;
        r.readRgb = {1, 2, 3};
        r.speakerColour[0] = 7;
        r.seenPicture[3] = 1;
        r.endingReached = 1;
        r.gameStarted = 1;
        r.saveSortKey = 2;
        r.saveSortDescending = 1;
        r.globalValue[0] = 42;
        r.lastSaveNumber = 12;
    };
    play(record);
    // With true, settings return to their defaults but progress stays: seen pictures, ending, game
    // started, sort order and global values. lastSaveNumber is cleared either way.
    data->ResetSystemData(record, true);
    EXPECT_EQ(record.textSpeed, 3);
    EXPECT_EQ(record.readRgb, (std::array<uint8_t, 3>{0, 255, 255}));
    EXPECT_EQ(record.speakerColour[0], 255u);
    EXPECT_EQ(record.lastSaveNumber, 0);
    EXPECT_EQ(record.seenPicture[3], 1);
    EXPECT_EQ(record.endingReached, 1);
    EXPECT_EQ(record.gameStarted, 1);
    EXPECT_EQ(record.saveSortKey, 2);
    EXPECT_EQ(record.saveSortDescending, 1);
    EXPECT_EQ(record.globalValue[0], 42);

    play(record);
    // With false, progress is cleared as well.
    data->ResetSystemData(record, false);
    EXPECT_EQ(record.seenPicture[3], 0);
    EXPECT_EQ(record.endingReached, 0);
    EXPECT_EQ(record.gameStarted, 0);
    EXPECT_EQ(record.saveSortKey, 0);
    EXPECT_EQ(record.globalValue[0], 0);
    EXPECT_EQ(record.lastSaveNumber, 0);
}

TEST_F(SystemDataFileTest, MissingNameTableIsShownAndLeavesTheSpeakersEmpty)
{
    Start({{"main.txt", "text\r\n"}});
    data->LoadSystemData();
    // Without name.csv the box names NAME.csv and the speakers stay at zero, while other defaults
    // still apply.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"NAME.csv がありません"});
    EXPECT_EQ(host.boxes().shown()[0].caption, "ERROR");
    EXPECT_EQ(data->System().speakerColour[0], 0u);
    EXPECT_EQ(data->System().textSpeed, 3);
}

TEST_F(SystemDataFileTest, NothingIsSavedBeforeALoadAndAFailedWriteKeepsWhatWasThere)
{
    Start(kFiles);
    // Saving before any load returns 0 and writes nothing.
    EXPECT_EQ(data->SaveSystemData(), 0);
    EXPECT_FALSE(Exists("system.dat"));

    // A folder in the file's place cannot be replaced by a file.
    std::filesystem::create_directories(folder.Native("sys") / "system.dat" / "kept");
    // A folder at the path makes the write fail with 0; the folder and its contents stay, and the
    // failure goes to the log, not to a box.
    data->LoadSystemData();
    EXPECT_EQ(data->SaveSystemData(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Native("sys") / "system.dat" / "kept"));
    EXPECT_NE(g_errorLog.GetLastMessage().find("system.dat"), std::string::npos);
    EXPECT_TRUE(host.boxes().shown().empty());
}

}  // namespace
