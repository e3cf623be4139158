// Save files: the scrambler, the thumbnail, the comment, and saving and loading a story
// through the game state, including files that must be refused without changing anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

#include "game/base/LittleEndian.h"
#include "game/script/CPicturePool.h"
#include "game/persist/SaveScrambler.h"
#include "game/persist/SaveThumbnail.h"
#include "tests/persist/FakeStory.h"
#include "tests/persist/SaveDataFixture.h"
#include "tests/persist/UnwritableDisk.h"

namespace {

namespace layout = script_layout;

// A page of window `window` holding `glyphs` (each one character or "\n").
void WritePage(ScriptContext& context, int window, const std::vector<std::string>& glyphs)
{
    // Glyph k sits in a 32-byte cell that starts 4 bytes into the page, with up to 3 bytes of
    // text; glyph 2, for example, starts at page + 68. The glyph count is written after the cells.
    const size_t page = ScriptContext::PageOffset(window);
    for (size_t k = 0; k < glyphs.size(); ++k) context.SetText(page + k * 32 + 4, 3, glyphs[k]);
    context.SetInt(page + layout::page::glyphCount, static_cast<int32_t>(glyphs.size()));
}

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// main.txt has three <KW> markers. other.txt has a single line, so loading it changes the line
// count that tests compare.
const ArchiveFiles kFiles = {
    {"name.csv", "r,g,b,name\r\n255,0,0,Ann\r\n"},
    {"main.txt", "one\r\n<KW>\r\ntwo\r\n<KW>\r\nthree\r\n<KW>\r\n#\r\n"},
    {"other.txt", "x\r\n"},
};
// Adds g_low to the fixture's variables. The load test shows G_count and g_low both keep their
// values across a load while count is restored.
constexpr const char* kVariables = "name,init,min,max\r\nG_count,0,0,100\r\ncount,5,0,100\r\ng_low,0,0,100\r\n";

class SaveFileTest : public ::testing::Test, public SaveDataFixture {
protected:
    // The story is attached before LoadSystemData and LoadScript. The page written for window 0
    // ("h", "i", "\n", "!") becomes the comment "hi\r\n!". mainLines is used later for the
    // line-past-the-end boundary.
    void SetUp() override
    {
        Start(kFiles);
        state->Variables().LoadDefinitions(kVariables);
        data->SetSaveKey("quiltmap");
        data->UseStory(&story);
        data->LoadSystemData();
        ASSERT_EQ(state->LoadScript(story.context, "main.txt"), 1);
        story.context.SetLineIndex(2);
        story.context.SetText(layout::sceneName.offset, layout::sceneName.size, "Scene A");
        WritePage(story.context, 0, {"h", "i", "\n", "!"});
        mainLines = state->LineCount();
    }

    std::vector<uint8_t> ReadSave(int number) const
    {
        const std::string text = folder.ReadText("save/File" + std::to_string(number) + ".sav");
        return std::vector<uint8_t>(text.begin(), text.end());
    }
    void WriteSave(int number, const std::vector<uint8_t>& bytes) const
    {
        // The save folder may not exist yet when a test writes a file before any save.
        std::filesystem::create_directories(folder.Native("save"));
        folder.Write("save/File" + std::to_string(number) + ".sav", bytes);
    }
    // A copy of `file` whose decoded state was changed by `edit`.
    static std::vector<uint8_t> Edited(std::vector<uint8_t> file, const std::function<void(uint8_t*)>& edit)
    {
        // The header block stays plain and only the state after it is scrambled. The state is
        // decoded, edited and encoded again, so the loader meets a consistent file with just the
        // edited field changed.
        uint8_t* state = file.data() + kSaveHeaderBlockSize;
        Scramble(true, "quiltmap", state, CSaveData::kScrambledSize);
        edit(state);
        Scramble(false, "quiltmap", state, CSaveData::kScrambledSize);
        return file;
    }

    // Fills the first `count` picture-pool records with `name` at `width` x `height`.
    static std::function<void(uint8_t*)> PoolRecords(int count, const char* name, int32_t width, int32_t height)
    {
        return [=](uint8_t* s) {
            for (int slot = 0; slot < count; ++slot) {
                // Each record's name field is zero-filled before the name is copied, so no old
                // bytes remain. The reference count is set to 1 and the width and height are
                // written little-endian.
                uint8_t* record = s + layout::surfacePool.offset + size_t(slot) * layout::kPoolRecordSize;
                WriteLe32(record + layout::pool_record::refCount, 1);
                std::memset(record + layout::pool_record::name, 0, layout::kNameSize);
                std::memcpy(record + layout::pool_record::name, name, std::strlen(name));
                WriteLe32(record + layout::pool_record::width, static_cast<uint32_t>(width));
                WriteLe32(record + layout::pool_record::height, static_cast<uint32_t>(height));
            }
        };
    }

    FakeStory story;
    int mainLines = 0;
};

TEST(SaveScramblerTest, ZerosTurnIntoTheRollingKeyAndDecodingRestores)
{
    std::vector<uint8_t> zeros(24, 0);
    Scramble(false, "abc", zeros.data(), zeros.size());
    for (size_t i = 0; i < zeros.size(); ++i) {
        // A zero byte at index i encodes to key[i % 3] + (i / 3) * (i % 3 + 1). For i 4, that is
        // 'b' + 1 * 2.
        const size_t r = i % 3, m = i / 3;
        EXPECT_EQ(zeros[i], static_cast<uint8_t>("abc"[r] + m * (r + 1))) << i;
    }

    std::vector<uint8_t> data(74504);
    // A fixed seed makes the random data repeatable; encoding must change it and decoding must
    // restore it exactly.
    std::mt19937 random(7);
    for (uint8_t& b : data) b = static_cast<uint8_t>(random());
    std::vector<uint8_t> copy = data;
    Scramble(false, "quiltmap", copy.data(), copy.size());
    EXPECT_NE(copy, data);
    Scramble(true, "quiltmap", copy.data(), copy.size());
    EXPECT_EQ(copy, data);
}

TEST(SaveThumbnailTest, UniformScenesStayUniformAndSamplingDropsTheRightColumns)
{
    std::vector<uint32_t> scene(800 * 600, 0x204080u);
    const platform::SurfaceView view{reinterpret_cast<const uint8_t*>(scene.data()), 800, 600, 3200, pixel::kFormat8888};
    std::vector<uint8_t> thumb(SaveThumbnail::kSize);
    MakeThumbnail(view, thumb.data());
    // 0x204080 is stored as bytes 0x80, 0x40, 0x20, which is blue, green, red. A uniform scene
    // keeps the same colour in every thumbnail pixel.
    for (size_t i = 0; i < thumb.size(); i += 3) ASSERT_EQ((thumb[i] << 16) | (thumb[i + 1] << 8) | thumb[i + 2], 0x804020) << i;

    // Source column floor(x * 800 / 640): column 5 is read once (for x 4), column 799 never.
    std::fill(scene.begin(), scene.end(), 0u);
    for (int y = 0; y < 600; ++y) scene[size_t(y) * 800 + 5] = scene[size_t(y) * 800 + 799] = 0xFF0000u;
    MakeThumbnail(view, thumb.data());
    // In the first 5 x 5 block, source column 5 is sampled in each of the 5 rows, so 5 of 25
    // samples are red and the red byte is 255 * 5 / 25 = 51.
    EXPECT_EQ(thumb[2], 255 * 5 / 25);  // one red column of five in the first block
    EXPECT_EQ(thumb[0], 0);
    // Pixel 127's block samples x 635 to 639, which are source columns 793 to 798. Column 799 is
    // never read, so its red is lost.
    EXPECT_EQ(thumb[127 * 3 + 2], 0);
}

TEST_F(SaveFileTest, CommentsTurnLineFeedsIntoCrLfAndAreCutOnCharacterBoundaries)
{
    EXPECT_EQ(SaveComment(story.context), "hi\r\n!");

    // 129 two-byte characters fill 258 bytes; the 130th no longer fits in 259.
    std::vector<std::string> glyphs(140, "\x82\xa0");
    WritePage(story.context, 1, glyphs);
    // The comment is taken from the current window's page, which is now window 1.
    story.context.SetInt(layout::currentWindow.offset, 1);
    // 129 two-byte glyphs take 258 bytes; the 130th would need 260, more than 259.
    EXPECT_EQ(SaveComment(story.context), Repeat("\x82\xa0", 129));
    // A CR LF ending at byte 259 goes in; one that would end at byte 260 is left out whole.
    glyphs.assign(128, "\x82\xa0");
    glyphs.insert(glyphs.end(), {"a", "\n", "b"});
    WritePage(story.context, 1, glyphs);
    // 128 glyphs take 256 bytes, "a" makes 257 and CR LF ends at 259. "b" would reach 260 and is
    // dropped.
    EXPECT_EQ(SaveComment(story.context).substr(256), "a\r\n");
    glyphs.assign(129, "\x82\xa0");
    glyphs.insert(glyphs.end(), {"\n", "b"});
    WritePage(story.context, 1, glyphs);
    // At 258 bytes, a CR LF would end at 260, so it is left out whole and nothing after it is
    // added.
    EXPECT_EQ(SaveComment(story.context).size(), 258u);
    data->FillHeader(CSaveData::SaveSource::Dialog);
    const SaveHeader header = data->Header();
    EXPECT_EQ(std::string(header.comment.data()), SaveComment(story.context));
    EXPECT_EQ(std::string(header.scenarioName.data()), "Scene A");
    // Saves from the dialog get colour 0xB4DCDC; the in-game-screen save in the next test gets 0.
    EXPECT_EQ(header.colour, 0xB4DCDCu);
    EXPECT_EQ(std::strlen(header.dateText.data()), 16u);
    EXPECT_EQ(header.dateText[4], '/');
}

TEST_F(SaveFileTest, ASaveHasTheFileLayoutAndTwoSavesDifferOnlyInTheHeader)
{
    state->SetVariable("count", 9);
    data->FillHeader(CSaveData::SaveSource::InGameScreen);
    data->LoadReadStatus();
    // The read-status file is removed after loading, so its presence after SaveGame proves the
    // save wrote it.
    std::filesystem::remove(folder.Native("sys") / "kidoku.dat");
    ASSERT_EQ(data->SaveGame(data->SavePath(3)), 1);
    const std::vector<uint8_t> first = ReadSave(3);
    ASSERT_EQ(first.size(), 111716u);
    EXPECT_TRUE(Exists("kidoku.dat"));  // the read status follows every save

    const SaveHeader header = DecodeSaveHeader(first.data());
    EXPECT_EQ(std::string(header.scenarioName.data()), "Scene A");
    EXPECT_EQ(header.colour, 0u);
    // The scene pixel 0xFF336699 gives thumbnail bytes 0x99, 0x66, 0x33 starting at file offset
    // 348.
    EXPECT_EQ(first[348], 0x99);  // thumbnail: blue, green, red
    EXPECT_EQ(first[349], 0x66);
    EXPECT_EQ(first[350], 0x33);

    std::vector<uint8_t> state(first.begin() + kSaveHeaderBlockSize, first.end());
    Scramble(true, "quiltmap", state.data(), state.size());
    // After decoding, the first 66504 bytes are the script context. Variable slots follow, slot 0
    // (G_count) at +0 and slot 1 (count) at +4.
    EXPECT_TRUE(std::equal(state.begin(), state.begin() + 66504, story.context.Data()));
    EXPECT_EQ(ReadLe32(state.data() + 66504 + 4), 9u);  // value of slot 1, "count"

    // FillHeader captures the scene name when it is called, and the name is restored before
    // saving. Only the header bytes may differ; the context and thumbnail after SaveHeader::kSize
    // are the same.
    story.context.SetText(layout::sceneName.offset, layout::sceneName.size, "Later");
    data->FillHeader(CSaveData::SaveSource::Dialog);
    story.context.SetText(layout::sceneName.offset, layout::sceneName.size, "Scene A");
    ASSERT_EQ(data->SaveGame(data->SavePath(4)), 1);
    const std::vector<uint8_t> second = ReadSave(4);
    EXPECT_FALSE(std::equal(first.begin(), first.begin() + SaveHeader::kSize, second.begin()));
    EXPECT_TRUE(std::equal(first.begin() + SaveHeader::kSize, first.end(), second.begin() + SaveHeader::kSize));
}

TEST_F(SaveFileTest, LoadingRestoresTheStoryButNotTheGlobalVariables)
{
    state->SetVariable("count", 9);
    state->SetVariable("G_count", 1);
    state->SetVariable("g_low", 2);
    data->FillHeader(CSaveData::SaveSource::Dialog);
    ASSERT_EQ(data->SaveGame(data->SavePath(1)), 1);
    const std::vector<uint8_t> saved(story.context.Data(), story.context.Data() + 66504);

    ASSERT_EQ(state->LoadScript(story.context, "other.txt"), 1);
    story.context.SetText(layout::sceneName.offset, layout::sceneName.size, "Elsewhere");
    state->SetVariable("count", 50);
    state->SetVariable("G_count", 70);
    state->SetVariable("g_low", 80);
    // The header block is cleared so the scenario-name check proves LoadGame filled it from the
    // file.
    data->HeaderBlock().fill(0);

    ASSERT_EQ(data->LoadGame(data->SavePath(1)), 1);
    // Exactly one rebuild, after the state was restored.
    EXPECT_EQ(story.rebuilds, 1);
    EXPECT_EQ(story.context.ScriptName(), "main.txt");
    EXPECT_EQ(story.context.LineIndex(), 2);
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), story.context.Data()));
    EXPECT_EQ(state->LineCount(), mainLines);
    EXPECT_EQ(state->GetVariable("count"), 9);
    EXPECT_EQ(state->GetVariable("G_count"), 70);
    EXPECT_EQ(state->GetVariable("g_low"), 80);
    EXPECT_EQ(std::string(data->Header().scenarioName.data()), "Scene A");
}

TEST_F(SaveFileTest, DamagedOrHostileFilesAreRefusedAndChangeNothing)
{
    state->SetVariable("count", 9);
    data->FillHeader(CSaveData::SaveSource::Dialog);
    ASSERT_EQ(data->SaveGame(data->SavePath(1)), 1);
    const std::vector<uint8_t> good = ReadSave(1);

    std::vector<uint8_t> randomTail = good;
    std::mt19937 random(11);
    for (size_t i = kSaveHeaderBlockSize; i < randomTail.size(); ++i) randomTail[i] = static_cast<uint8_t>(random());
    const auto setInt = [](size_t offset, int32_t value) {
        return [=](uint8_t* s) { WriteLe32(s + offset, static_cast<uint32_t>(value)); };
    };
    // Each file changes one thing: length, a context field out of range, a missing or unterminated
    // script name, or picture-pool records with too many or too large pictures. Each must be
    // refused.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"call depth 1000", Edited(good, setInt(layout::callDepth.offset, 1000))},
        {"random bytes after the header", randomTail},
        {"window 3", Edited(good, setInt(layout::currentWindow.offset, 3))},
        {"glyph count 201", Edited(good, setInt(ScriptContext::PageOffset(0) + layout::page::glyphCount, 201))},
        {"layer slot 100", Edited(good, setInt(layout::currentScene.offset + layout::layer::slot, 100))},
        {"choice count 6", Edited(good, setInt(layout::choiceCount.offset, 6))},
        {"line past the end", Edited(good, setInt(layout::lineIndex.offset, mainLines + 1))},
        {"unterminated script name", Edited(good, [](uint8_t* s) { std::fill_n(s, 32, 'a'); })},
        {"missing script", Edited(good, [](uint8_t* s) { std::memcpy(s, "gone.txt", 9); })},
        {"100 plain pictures of 8192 x 8192", Edited(good, PoolRecords(100, CPicturePool::kPlainName, 8192, 8192))},
        {"a plain picture of 801 x 600", Edited(good, PoolRecords(1, CPicturePool::kPlainName, 801, 600))},
        {"a plain picture of 800 x 601", Edited(good, PoolRecords(1, CPicturePool::kPlainName, 800, 601))},
        {"100 pictures of 800 x 600", Edited(good, PoolRecords(100, "bg.bmp", 800, 600))},
    };

    ASSERT_EQ(state->LoadScript(story.context, "other.txt"), 1);
    const int otherLines = state->LineCount();
    state->SetVariable("count", 50);
    // The header block is filled with 0x5A and the context and count are set away from the saved
    // values. Each refused load must leave all of them exactly as they are.
    data->HeaderBlock().fill(0x5A);
    const std::vector<uint8_t> before(story.context.Data(), story.context.Data() + 66504);
    for (const auto& c : cases) {
        WriteSave(2, c.bytes);
        EXPECT_EQ(data->LoadGame(data->SavePath(2)), 0) << c.what;
        EXPECT_TRUE(std::equal(before.begin(), before.end(), story.context.Data())) << c.what;
        EXPECT_EQ(state->GetVariable("count"), 50) << c.what;
        EXPECT_EQ(state->LineCount(), otherLines) << c.what;
        EXPECT_EQ(data->HeaderBlock()[0], 0x5A) << c.what;
    }
    EXPECT_EQ(story.rebuilds, 0);
    // Slot 99 was never written, so loading it fails.
    EXPECT_EQ(data->LoadGame(data->SavePath(99)), 0);
    // The file just at the end of the script still loads.
    WriteSave(2, Edited(good, setInt(layout::lineIndex.offset, mainLines)));
    // A line index equal to the line count loads, while mainLines + 1 was refused above.
    EXPECT_EQ(data->LoadGame(data->SavePath(2)), 1);
}

TEST_F(SaveFileTest, HeadersAreReadAndRewrittenWithoutTouchingTheStory)
{
    data->FillHeader(CSaveData::SaveSource::Dialog);
    ASSERT_EQ(data->SaveGame(data->SavePath(5)), 1);
    const std::vector<uint8_t> original = ReadSave(5);

    std::vector<uint8_t> block(kSaveHeaderBlockSize);
    ASSERT_EQ(data->ReadHeader(data->SavePath(5), block.data()), 1);
    // ReadHeader copies the whole header block, identical to the start of the file.
    EXPECT_TRUE(std::equal(block.begin(), block.end(), original.begin()));
    SaveHeader header = DecodeSaveHeader(block.data());
    header.protect = 1;
    SetFieldText(header.comment, "kept");
    EncodeSaveHeader(header, block.data());
    ASSERT_EQ(data->RewriteHeader(data->SavePath(5), block.data()), 1);

    const std::vector<uint8_t> rewritten = ReadSave(5);
    ASSERT_EQ(rewritten.size(), original.size());
    EXPECT_EQ(DecodeSaveHeader(rewritten.data()).protect, 1);
    EXPECT_EQ(std::string(DecodeSaveHeader(rewritten.data()).comment.data()), "kept");
    // The rewrite keeps the file length and every byte after SaveHeader::kSize.
    EXPECT_TRUE(std::equal(original.begin() + SaveHeader::kSize, original.end(), rewritten.begin() + SaveHeader::kSize));

    EXPECT_EQ(data->ReadHeader(data->SavePath(6), block.data()), 0);
    EXPECT_EQ(data->RewriteHeader(data->SavePath(6), block.data()), 0);
    // A missing slot fails both calls, and the rewrite does not create the file.
    EXPECT_FALSE(std::filesystem::exists(folder.Native("save/File6.sav")));
}

TEST_F(SaveFileTest, StoringTheListedHeaderChangesOnlyCommentColourAndProtect)
{
    data->FillHeader(CSaveData::SaveSource::Dialog);
    ASSERT_EQ(data->SaveGame(data->SavePath(5)), 1);
    // Bytes a header rewrite has no business with: the reserved pair and whatever follows
    // the terminators of the date and the scenario name.
    std::vector<uint8_t> file = ReadSave(5);
    // 338 and 339 are the reserved pair, the date text starts at 20 with its terminator at 36, and
    // the scenario name starts at 38 ("Scene A" ends at 45). The bytes at 37, 68 and 77 lie past
    // those terminators.
    file[338] = 0xAB;
    file[339] = 0xCD;
    file[20 + 17] = 0x11;
    file[38 + 30] = 0x22;
    file[38 + 39] = 0x33;
    WriteSave(5, file);

    SaveHeader& listed = data->HeaderSlot(5);
    listed = DecodeSaveHeader(file.data());
    listed.protect = 1;
    listed.colour = 0x123456;
    // Only colour (at 340) and protect (at 344) change, both little-endian; the stray bytes
    // survive.
    ASSERT_EQ(data->StoreListedHeader(5), 1);
    std::vector<uint8_t> expected = file;
    WriteLe32(&expected[340], 0x123456);
    WriteLe32(&expected[344], 1);
    EXPECT_EQ(ReadSave(5), expected);

    SetFieldText(listed.comment, "new");
    ASSERT_EQ(data->StoreListedHeader(5), 1);
    // The comment field runs from 78 to 337, which is 260 bytes. A new comment is written with its
    // terminator and the rest of the field is zero-filled, so no text of the old comment remains.
    std::copy_n("new\0", 4, &expected[78]);
    std::fill(expected.begin() + 82, expected.begin() + 338, uint8_t{0});
    EXPECT_EQ(ReadSave(5), expected);
}

TEST_F(SaveFileTest, AFailedWriteKeepsTheOldSave)
{
    data->FillHeader(CSaveData::SaveSource::Dialog);
    ASSERT_EQ(data->SaveGame(data->SavePath(1)), 1);
    const std::vector<uint8_t> original = ReadSave(1);
    UnwritableDisk unwritable;
    // Writes are refused while the unwritable disk is in use. SaveGame returns 0 and the earlier
    // file must stay byte-identical even though count changed.
    host.UseFiles(unwritable);
    state->SetVariable("count", 77);
    EXPECT_EQ(data->SaveGame(data->SavePath(1)), 0);
    host.UseFiles(platform::DiskFileSystem());
    EXPECT_EQ(ReadSave(1), original);
    // Save paths are the game folder plus "save\File<n>.sav", with a backslash separator.
    EXPECT_EQ(data->SavePath(12), folder.EngineFolder() + "save\\File12.sav");
}

}  // namespace
