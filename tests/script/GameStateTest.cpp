/*
 * Exercises CGameState loading: the four CSV tables, scripts read from an entry source or from an
 * archive, and the message boxes each failure raises. ScriptFixture supplies in-memory entries and
 * a host that records every box shown. The archive test writes a small archive file to a temporary
 * folder and opens it with CArchive. A failed load must leave the running script and its lines in
 * place.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ScriptFixture.h"
#include "game/resources/CArchive.h"

namespace {

// Each table is valid on its own. num.csv has a header and one variable whose initial value 3 lies
// inside 0..9. iconlist.csv has a single row, and the test expects its key star at index 0.
const std::pair<std::string, std::string> kTables[] = {
    {"num.csv", "name,init,min,max\r\nFlag,3,0,9\r\n"},
    {"iconlist.csv", "no,key,file\r\n1,star,star.bmp\r\n"},
    {"highlight.csv", "bg.bmp,bgm.bmp\r\n"},
    {"name_plate.csv", "ミナ,0,282\r\n"},
};

TEST(GameState, LoadTablesReadsAllFour)
{
    ScriptFixture f;
    for (const auto& [name, text] : kTables) f.entries->entries[name] = text;
    EXPECT_EQ(f.state->LoadTables(), 1);
    EXPECT_TRUE(f.host.boxes().shown().empty());
    EXPECT_EQ(f.state->GetVariable("Flag"), 3);
    EXPECT_EQ(f.state->FindIcon("star"), 0);
    EXPECT_EQ(f.state->FindMask("bg.bmp").value(), "bgm.bmp");
    EXPECT_EQ(f.state->FindNamePlate("ミナ")->y, 282);
}

TEST(GameState, LoadTablesMessages)
{
    const struct {
        const char* missing;
        int result;
        std::vector<std::string> boxes;
    } cases[] = {
        {"num.csv", 0, {"スクリプトがありません", "変数データの読み込みに失敗しました"}},
        {"iconlist.csv", 0, {"スクリプトがありません", "アイコンリストの読み込みに失敗しました"}},
        {"highlight.csv", 1, {"スクリプトがありません", "マスクCSVデータの読み込みに失敗しました"}},
        {"name_plate.csv", 1, {"スクリプトがありません", "名前プレートデータの読み込みに失敗しました"}},
    };
    for (const auto& c : cases) {
        ScriptFixture f;
        for (const auto& [name, text] : kTables)
            if (name != c.missing) f.entries->entries[name] = text;
        // Losing num.csv or iconlist.csv makes LoadTables return 0. The highlight and name plate
        // tables only warn and still return 1. Every case shows the same first box, then a second
        // one naming the table.
        EXPECT_EQ(f.state->LoadTables(), c.result) << c.missing;
        EXPECT_EQ(f.BoxTexts(), c.boxes) << c.missing;
        for (const auto& box : f.host.boxes().shown()) EXPECT_EQ(box.caption, "ERROR");
    }
}

TEST(GameState, FailedLoadKeepsTheRunningScript)
{
    ScriptFixture f;
    f.Load("<KW>\r\n#");
    EXPECT_EQ(f.state->LoadScript(*f.context, "missing.txt"), 0);
    EXPECT_EQ(f.BoxTexts(), (std::vector<std::string>{"スクリプトがありません", "スクリプトサイズが取得できませんでした"}));
    EXPECT_EQ(f.context->ScriptName(), "main.txt");
    EXPECT_EQ(f.state->LineCount(), 2);
    EXPECT_EQ(f.state->FetchLine(0)->text, "<KW>");
}

// Sizes a source reports but cannot deliver.
class BrokenEntries : public ScriptEntrySource {
public:
    // GetSize reports this value and success, so loading goes on to Read, which always returns 0.
    uint32_t size = 10;
    int GetSize(const char*, uint32_t* out) const override
    {
        *out = size;
        return 1;
    }
    int Read(const char*, uint8_t*) const override { return 0; }
};

TEST(GameState, LoadScriptReadAndSizeFailures)
{
    const struct {
        uint32_t size;
        std::vector<std::string> messages;
    } cases[] = {
        {10, {"スクリプトがありません", "スクリプトファイルが読み込めませんでした"}},
        {0xFFFFFFFFu, {"スクリプト領域確保できませんでした"}},
    };
    // 10 bytes can be allocated, so the failure shows at Read as two boxes. 0xFFFFFFFF fails at
    // allocation, which shows a single box.
    for (const auto& c : cases) {
        platform::HeadlessHost host;
        CGameState state;
        auto source = std::make_unique<BrokenEntries>();
        source->size = c.size;
        state.UseScriptSource(std::move(source));
        auto context = std::make_unique<ScriptContext>();
        EXPECT_EQ(state.LoadScript(*context, "a.txt"), 0);
        std::vector<std::string> shown;
        for (const auto& box : host.boxes().shown()) shown.push_back(box.text);
        EXPECT_EQ(shown, c.messages);
    }
}

// Appends v least significant byte first, so 0x01020304 becomes the bytes 04 03 02 01.
void PutLe32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A stored (uncompressed) archive with an empty key, so its directory is plain.
std::string PlainArchive(const std::vector<std::pair<std::string, std::string>>& files)
{
    std::string out;
    PutLe32(out, static_cast<uint32_t>(files.size()));
    PutLe32(out, 0);
    // Data starts after the 8-byte header and one 44-byte entry per file (a 32-byte name plus
    // three 32-bit fields). With five files the first data therefore sits at 8 + 5 * 44 = 228.
    uint32_t offset = static_cast<uint32_t>(8 + 44 * files.size());
    for (const auto& [name, data] : files) {
        std::string entryName = name;
        entryName.resize(32, '\0');
        out += entryName;
        // Both size fields hold the data length, because the data is stored as is.
        PutLe32(out, static_cast<uint32_t>(data.size()));
        PutLe32(out, static_cast<uint32_t>(data.size()));
        PutLe32(out, offset);
        offset += static_cast<uint32_t>(data.size());
    }
    // File bodies follow in directory order, matching the running offsets written above.
    for (const auto& file : files) out += file.second;
    return out;
}

TEST(GameState, LoadsTablesAndScriptsFromTheScriptArchive)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / "mirth_script_archive_test";
    std::filesystem::create_directories(folder);
    const auto path = folder / "Script.arc";
    std::vector<std::pair<std::string, std::string>> files(std::begin(kTables), std::end(kTables));
    files.emplace_back("main.txt", "[top]<Mov Flag,7>\r\n#");
    std::ofstream(path, std::ios::binary) << PlainArchive(files);

    platform::HeadlessHost host;
    CArchive archive;
    archive.SetKey("");
    ASSERT_EQ(archive.Open(path.string().c_str()), 1);
    CGameState state;
    EXPECT_EQ(state.LoadTables(archive), 1);
    auto context = std::make_unique<ScriptContext>();
    EXPECT_EQ(state.LoadScript(*context, "MAIN.TXT"), 1);  // entry names ignore case
    EXPECT_EQ(state.FindLabel("top"), 0);
    EXPECT_EQ(state.FetchLine(0)->text, "<Mov Flag,7>");
    EXPECT_TRUE(host.boxes().shown().empty());
    // Removes the temporary folder so later runs start without a stale archive.
    std::filesystem::remove_all(folder);
}

}  // namespace
