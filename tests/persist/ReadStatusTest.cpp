// kidoku.dat: building it from the script archive, its scrambled names, keyword counts and
// ordinals, the flags a play-through sets, and files that do not hold together.
#include <gtest/gtest.h>

#include "game/base/LittleEndian.h"
#include "game/persist/Keywords.h"
#include "game/script/CScriptInterpreter.h"
#include "game/script/ScriptContext.h"
#include "game/script/ScriptLines.h"
#include "tests/doubles/RecordingPresent.h"
#include "tests/persist/SaveDataFixture.h"

namespace {

const ArchiveFiles kFiles = {
    {"name.csv", "r,g,b,name\r\n<KW>\r\n"},
    {"a.txt", "one\r\n<KW>\r\n<KW>\r\n#\r\n"},
    {"Chapter.TXT", "<KW>\r\nline\r\n<KW>\r\nmore\r\n<KW>\r\n#\r\n"},
};
// 4 + 36 * 3 names and starts, 0 + 2 + 3 flags, the spare bytes.
constexpr size_t kFreshSize = 4 + 36 * 3 + 5 + 100000;
constexpr size_t kFlagBase = 4 + 36 * 3;

class ReadStatusTest : public ::testing::Test, public SaveDataFixture {
protected:
    // Runs `script` to its end through the interpreter, as the game-play task would.
    void Play(const std::string& script)
    {
        RecordingPresent recorder;
        CScriptInterpreter interpreter(*state, recorder, recorder);
        ScriptContext context;
        context.Reset();
        ASSERT_EQ(interpreter.StartStory(context, script), 1);
        for (int i = 0; i < 50 && interpreter.Step(context) != ScriptResult::END; ++i) {}
        readAtEnd = data->Position().IsTextRead();
    }
    int readAtEnd = -1;
};

TEST(KeywordsTest, CountsExactKwTagsOverRawBytes)
{
    const struct {
        const char* name;
        std::string bytes;
        uint32_t count;
    } cases[] = {
        {"a.txt", "<KW><KW>text<kw><KWX><KW ><W<KW>", 2},
        {"a.txt", "x<KW", 1},  // a tag runs to the end of the file
        {"a.txt", "<<KW>", 0},  // the tag's text is "<KW"
        {"table.csv", "<KW>", 0},
        {"table.CSV", "<KW>", 1},  // the extension compares case-sensitively
    };
    for (const auto& c : cases) EXPECT_EQ(CountKeywords(c.name, c.bytes), c.count) << c.bytes;
}

TEST(KeywordsTest, OrdinalCountsMarkerLinesUpToTheEndLine)
{
    ScriptLines lines;
    for (const char* text : {"text", "<KW>", "more", "<KW>", "#", "<KW>"}) lines.Append(text, 0);
    EXPECT_EQ(KeywordOrdinal(lines, 0), 0);
    EXPECT_EQ(KeywordOrdinal(lines, 1), 1);
    EXPECT_EQ(KeywordOrdinal(lines, 3), 2);
    EXPECT_EQ(KeywordOrdinal(lines, 4), -1);
    EXPECT_EQ(KeywordOrdinal(lines, 99), -1);
}

TEST_F(ReadStatusTest, FreshStartBuildsTheFileAtOnceWithScrambledNames)
{
    Start(kFiles);
    EXPECT_FALSE(Exists("kidoku.dat"));
    ASSERT_EQ(data->LoadReadStatus(), 1);
    const std::string file = Read("kidoku.dat");
    ASSERT_EQ(file.size(), kFreshSize);
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    EXPECT_EQ(ReadLe32(bytes), 3u);
    const std::string key = "wren";
    for (size_t i = 0; i < 8; ++i)  // "name.csv", byte by byte with the key added
        EXPECT_EQ(bytes[4 + i], static_cast<uint8_t>("name.csv"[i] + key[i % 4])) << i;
    EXPECT_EQ(bytes[4 + 8], static_cast<uint8_t>(key[0]));  // padding is scrambled too
    EXPECT_EQ(ReadLe32(bytes + 4 + 96), 0u);
    EXPECT_EQ(ReadLe32(bytes + 4 + 96 + 4), 0u);
    EXPECT_EQ(ReadLe32(bytes + 4 + 96 + 8), 2u);
    // In memory the names are plain.
    EXPECT_EQ(data->ReadStatus().FindScript("chapter.txt"), 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&data->ReadStatus().Buffer()[4 + 32])), "a.txt");
}

TEST_F(ReadStatusTest, PlayingMarksTheFlagsAfterTheStartAndReadsThemBackAfterARestart)
{
    Start(kFiles);
    ASSERT_EQ(data->LoadReadStatus(), 1);
    Play("Chapter.TXT");
    const auto& buffer = data->ReadStatus().Buffer();
    const size_t start = kFlagBase + 2;  // a.txt's two markers come first
    EXPECT_EQ(buffer[start], 0);
    EXPECT_EQ(buffer[start + 1], 1);
    EXPECT_EQ(buffer[start + 2], 1);
    EXPECT_EQ(buffer[start + 3], 1);
    EXPECT_EQ(buffer[kFlagBase], 0);
    EXPECT_EQ(buffer[kFlagBase + 1], 0);
    EXPECT_EQ(readAtEnd, 0);  // the first time through nothing was read before
    Play("a.txt");  // two markers in a row keep a flag each
    EXPECT_EQ(buffer[kFlagBase + 1], 1);
    EXPECT_EQ(buffer[kFlagBase + 2], 1);
    ASSERT_EQ(data->SaveReadStatus(), 1);

    Start(kFiles);
    ASSERT_EQ(data->LoadReadStatus(), 1);
    EXPECT_EQ(data->ReadStatus().IsRead(2, 3), 1);
    Play("Chapter.TXT");
    EXPECT_EQ(readAtEnd, 1);
    EXPECT_TRUE(host.boxes().shown().empty());
}

TEST_F(ReadStatusTest, AScriptThatCannotBeReadWhileBuildingCountsNoMarkers)
{
    Start(kFiles);
    // Cut the archive inside the last entry's stored bytes.
    std::filesystem::resize_file(folder.Native("Script.arc"), std::filesystem::file_size(folder.Native("Script.arc")) - 3);
    ASSERT_EQ(data->LoadReadStatus(), 1);
    ASSERT_EQ(host.boxes().shown().size(), 1u);
    EXPECT_EQ(host.boxes().shown()[0].text, "既読情報がありません");
    EXPECT_EQ(host.boxes().shown()[0].caption, "Chapter.TXT");
    EXPECT_EQ(Read("kidoku.dat").size(), kFreshSize - 3);
}

TEST_F(ReadStatusTest, AScriptMissingFromTheTableIsNeverRead)
{
    Start(kFiles);
    ASSERT_EQ(data->LoadReadStatus(), 1);
    EXPECT_EQ(data->ReadStatus().FindScript("other.txt"), -1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"既読ファイル名が検索できませんでした"});
    EXPECT_EQ(data->ReadStatus().IsRead(-1, 1), 0);
    const std::vector<uint8_t> before = data->ReadStatus().Buffer();
    data->ReadStatus().MarkRead(-1, 1, 1);
    data->ReadStatus().MarkRead(1, -1, 1);
    data->ReadStatus().MarkRead(1, 1 << 30, 1);
    EXPECT_EQ(data->ReadStatus().IsRead(1, 1 << 30), 0);
    EXPECT_EQ(data->ReadStatus().Buffer(), before);
}

TEST_F(ReadStatusTest, WithoutATableFlagsAreRefusedWithABox)
{
    Start(kFiles);
    EXPECT_EQ(data->ReadStatus().IsRead(0, 1), 0);
    data->ReadStatus().MarkRead(0, 1, 1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"既読情報が設定されていません", "既読情報が設定されていません"}));
    EXPECT_EQ(data->SaveReadStatus(), 0);
}

TEST_F(ReadStatusTest, AFileThatDoesNotHoldTogetherIsRebuilt)
{
    Start(kFiles);
    ASSERT_EQ(data->LoadReadStatus(), 1);
    data->ReadStatus().MarkRead(1, 1, 1);
    ASSERT_EQ(data->SaveReadStatus(), 1);
    const std::string good = Read("kidoku.dat");

    auto withInt = [&](size_t offset, uint32_t value) {
        std::string bytes = good;
        WriteLe32(reinterpret_cast<uint8_t*>(bytes.data()) + offset, value);
        return bytes;
    };
    const std::string damaged[] = {
        "",
        good.substr(0, 3),
        withInt(0, 0x7FFFFFFF),                  // count far beyond the size
        withInt(0, 3000),                        // names and starts past the end
        good.substr(0, 4 + 36 * 3 - 1),          // starts truncated
        withInt(4 + 96 + 8, 0xFFFFFFF0),         // a start past the end
    };
    for (const std::string& bytes : damaged) {
        Write("kidoku.dat", bytes);
        Start(kFiles);
        ASSERT_EQ(data->LoadReadStatus(), 1);
        EXPECT_EQ(data->ReadStatus().EntryCount(), 3);
        EXPECT_EQ(data->ReadStatus().IsRead(1, 1), 0);
        EXPECT_EQ(Read("kidoku.dat").size(), kFreshSize);
    }
    EXPECT_TRUE(host.boxes().shown().empty());

    // A file that fits is used as it is, even a small one that the archive has outgrown.
    std::string small(4 + 100, '\0');
    Write("kidoku.dat", small);
    Start(kFiles);
    ASSERT_EQ(data->LoadReadStatus(), 1);
    EXPECT_EQ(data->ReadStatus().EntryCount(), 0);
}

}  // namespace
