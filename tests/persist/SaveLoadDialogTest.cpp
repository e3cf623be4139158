// The save/load dialog driven through a scripted form over real save files: listing and
// pages, saving, loading, protecting, deleting, sorting, comments and colours, and the
// failures that must leave the saves on disk as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "game/persist/CSaveLoadDialog.h"
#include "tests/doubles/ScriptedSaveLoadForm.h"
#include "tests/persist/FakeStory.h"
#include "tests/persist/SaveDataFixture.h"
#include "tests/persist/UnwritableDisk.h"

namespace {

using platform::SaveLoadControl;
using Step = ScriptedSaveLoadForm::Step;

// The archive every test starts from: a name table with one speaker and the main.txt script that
// SetUp loads before the dialog is built.
const ArchiveFiles kFiles = {
    {"name.csv", "r,g,b,name\r\n255,0,0,Ann\r\n"},
    {"main.txt", "one\r\n<KW>\r\ntwo\r\n#\r\n"},
};

// Both ends are included, so Range(1, 9) gives the nine numbers 1 to 9; a first above last gives
// an empty vector.
std::vector<int> Range(int first, int last)
{
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

// Each test gets save data started on kFiles with the story's scene named, a scripted form in
// place of the window, and a dialog whose callbacks record the frame rates and commands it asks
// for.
class SaveLoadDialogTest : public ::testing::Test, public SaveDataFixture {
protected:
    void SetUp() override
    {
        // The save key and story are set before the system data and read status load, and main.txt
        // must load before the scene name is written, since every save made later is expected to
        // show "Scene A".
        Start(kFiles);
        data->SetSaveKey("quiltmap");
        data->UseStory(&story);
        data->LoadSystemData();
        data->LoadReadStatus();
        ASSERT_EQ(state->LoadScript(story.context, "main.txt"), 1);
        story.context.SetText(script_layout::sceneName.offset, script_layout::sceneName.size, "Scene A");
        // Starting with no boxes shown lets the tests compare Boxes() against only what the dialog
        // itself showed.
        ASSERT_TRUE(host.boxes().shown().empty());
        // Only commands switched on are recorded; calls that switch one off are dropped, so
        // enabledCommands lists the enables in the order they happened.
        dialog = std::make_unique<CSaveLoadDialog>(SaveLoadDialogParts{
            *data, form, [this](uint32_t fps) { frameRates.push_back(fps); },
            [this](int command, bool on) { if (on) enabledCommands.push_back(command); }});
    }

    // A save of the story as save `number`, with the header fields a test cares about.
    void MakeSave(int number, const std::string& date = "2020/01/01/00:00", uint32_t colour = 0xFFFFFF,
                  bool protect = false)
    {
        // FillHeader fills the header block; the test edits a copy of that header and encodes it
        // back into the block before SaveGame writes, so the file carries the given date, colour
        // and protect flag.
        data->FillHeader(CSaveData::SaveSource::Dialog);
        SaveHeader header = data->Header();
        SetFieldText(header.dateText, date);
        header.colour = colour;
        header.protect = protect ? 1 : 0;
        EncodeSaveHeader(header, data->HeaderBlock().data());
        // An ASSERT in a helper returns only from the helper, so a failed save marks the test
        // failed while the caller keeps running.
        ASSERT_EQ(data->SaveGame(data->SavePath(number)), 1);
    }
    // Copies of save `from` under other numbers (quicker than saving each).
    void CopySave(int from, const std::vector<int>& numbers) const
    {
        // The source number is skipped because copy_file with default options fails when the
        // target exists; for the same reason none of the other numbers may have a file yet.
        for (int n : numbers)
            if (n != from) std::filesystem::copy_file(SaveFile(from), SaveFile(n));
    }
    std::filesystem::path SaveFile(int number) const
    {
        return folder.Native("save/File" + std::to_string(number) + ".sav");
    }
    // The raw file bytes, used to check that a refused or failed action left a file exactly as it
    // was.
    std::string SaveBytes(int number) const { return folder.ReadText("save/File" + std::to_string(number) + ".sav"); }
    SaveHeader HeaderOnDisk(int number) const
    {
        const std::string bytes = SaveBytes(number);
        // Decodes from the file as it lies on disk, so a check sees what was written rather than
        // what the dialog's rows show.
        return DecodeSaveHeader(reinterpret_cast<const uint8_t*>(bytes.data()));
    }

    void Open(bool load, std::vector<Step> steps)
    {
        // The steps must be scripted before the dialog is shown; the form plays them while the
        // dialog runs, and checks after Open see the state they left.
        form.Script(std::move(steps));
        dialog->ShowSaveLoadDialog(nullptr, load);
    }
    void Answer(std::initializer_list<int> answers)
    {
        // Each box the dialog shows takes the next queued answer in order, warnings included, so
        // the answers must match the boxes a test expects in number and order.
        for (int answer : answers) host.boxes().QueueAnswer(answer);
    }
    // Caption and text of every box shown, in order.
    std::vector<std::pair<std::string, std::string>> Boxes()
    {
        std::vector<std::pair<std::string, std::string>> boxes;
        for (const auto& box : host.boxes().shown()) boxes.emplace_back(box.caption, box.text);
        return boxes;
    }
    // Rows are found by save number rather than by position because sorting reorders them.
    const platform::SaveLoadRow& Row(int number) const { return form.rows[size_t(form.RowOf(number))]; }
    Step Key(platform::SaveLoadKey key)
    {
        return [key](platform::SaveLoadFormEvents& events) { events.OnKey(key); };
    }
    // A step that runs `check` on the form as it is at that moment.
    Step Expect(std::function<void()> check)
    {
        // The check runs at its place among the steps while the dialog is still open, so it sees
        // the form mid-dialog.
        return [check](platform::SaveLoadFormEvents&) { check(); };
    }

    FakeStory story;
    ScriptedSaveLoadForm form;
    std::unique_ptr<CSaveLoadDialog> dialog;
    // One entry per frame rate the dialog asks for, in order.
    std::vector<uint32_t> frameRates;
    std::vector<int> enabledCommands;
};

TEST_F(SaveLoadDialogTest, TheListHoldsPagesOfTenRowsForTheSavesFound)
{
    // Rows come in pages of ten, up to a hundred: enough pages to reach the highest save, at least
    // one, plus an empty page when the last is full. {25} gives three pages (30 rows) and ten
    // saves give 20.
    const struct {
        std::vector<int> saves;
        size_t rows;
    } cases[] = {
        {{}, 10},
        {Range(1, 9), 10},
        {Range(1, 10), 20},  // ten saves fill the page: a fresh one follows
        {{25}, 30},
        {{150}, 100},  // beyond the list: counted, never shown
        {Range(1, 100), 100},
    };
    for (const auto& c : cases) {
        // Each case starts with no save folder, so saves from the previous case don't count.
        std::filesystem::remove_all(folder.Native("save"));
        if (!c.saves.empty()) {
            MakeSave(c.saves.front());
            // Only one real save is made; the rest are byte copies, so every saved row shows the
            // same date and scene.
            CopySave(c.saves.front(), c.saves);
        }
        Open(false, {});
        ASSERT_EQ(form.rows.size(), c.rows) << c.saves.size();
        for (size_t i = 0; i < form.rows.size(); ++i) {
            const platform::SaveLoadRow& row = form.rows[i];
            // With no sort applied, rows run in save number order from 1.
            EXPECT_EQ(row.number, std::to_string(i + 1));
            const bool saved = std::count(c.saves.begin(), c.saves.end(), int(i) + 1) != 0;
            // Rows without a file show a placeholder date and "NO DATA"; every row keeps the white
            // default colour and no protect tick.
            EXPECT_EQ(row.date, saved ? "2020/01/01/00:00" : "0000 00/00 00:00") << i;
            EXPECT_EQ(row.scene, saved ? "Scene A" : "NO DATA") << i;
            EXPECT_EQ(row.colour, 0xFFFFFFu);
            EXPECT_FALSE(row.checked);
        }
    }
}

TEST_F(SaveLoadDialogTest, AFileWhoseHeaderCannotBeReadCountsButShowsEmpty)
{
    MakeSave(1);
    CopySave(1, Range(1, 9));
    // A file of 100 'x' bytes still takes number 10, filling the page so a second one appears (20
    // rows), yet its header can't be read and the row shows empty; a text file and a folder named
    // like a save sit alongside.
    folder.WriteText("save/File10.sav", std::string(100, 'x'));
    folder.WriteText("save/notes.txt", "not a save");
    std::filesystem::create_directories(folder.Native("save/File11.sav"));
    Open(false, {});
    ASSERT_EQ(form.rows.size(), 20u);
    EXPECT_EQ(Row(10).scene, "NO DATA");
    EXPECT_EQ(Row(11).scene, "NO DATA");
}

TEST_F(SaveLoadDialogTest, EachModeNamesItsButtonsAndTheGameRunsAtThirtyFrames)
{
    // Each mode has its own title, confirm text and apply tip; Apply is shown only when saving,
    // while the confirm tip is the same in both.
    const struct {
        bool load;
        const char* title;
        const char* confirm;
        bool applyShown;
        const char* applyTip;
    } modes[] = {
        {false, "セーブするファイルを選択して下さい", "セーブ", true, "データを保存"},
        {true, "ロードするファイルを選択して下さい", "ロード", false, "データを読込"},
    };
    for (const auto& mode : modes) {
        Open(mode.load, {});
        EXPECT_EQ(form.title, mode.title);
        EXPECT_EQ(form.texts[SaveLoadControl::Confirm], mode.confirm);
        EXPECT_EQ(form.shown[SaveLoadControl::Apply], mode.applyShown);
        EXPECT_EQ(form.tips[SaveLoadControl::Apply], mode.applyTip);
        EXPECT_EQ(form.tips[SaveLoadControl::Confirm], "データを保存してゲームに戻る");
        // The comment controls start disabled in both modes.
        EXPECT_FALSE(form.enabled[SaveLoadControl::Comment]);
        EXPECT_FALSE(form.enabled[SaveLoadControl::SetComment]);
    }
    // The column checks run on the form as the second opening, in load mode, left it.
    ASSERT_EQ(form.columns.size(), 3u);
    EXPECT_EQ(form.columns[1].heading, "ｾｰﾌﾞ日付");
    EXPECT_EQ(form.columns[2].width, 210);
    // Each opening asks for 30 frames per second once, so two openings give two entries.
    EXPECT_EQ(frameRates, (std::vector<uint32_t>{30, 30}));
}

TEST_F(SaveLoadDialogTest, SavingIntoTheLastEmptyRowAddsAPageUpToTen)
{
    for (int pages : {1, 10}) {
        std::filesystem::remove_all(folder.Native("save"));
        // Saves fill every listed row but the last, so the save goes into the only empty row: row
        // 10 for one page, row 100 for ten.
        const int last = pages * 10;
        MakeSave(1);
        CopySave(1, Range(1, last - 1));
        // Clearing the previous round's boxes leaves only this round's for the check below.
        host.boxes().Clear();
        Answer({IDOK});
        Open(false, {form.Select(last), form.Press(SaveLoadControl::Confirm)});

        EXPECT_EQ(Boxes(), (std::vector<std::pair<std::string, std::string>>{{"セーブ", "セーブしてもよろしいですか"}}));
        // Filling the last row adds a page until the list holds ten: one page grows to 20 rows,
        // ten pages stay at 100.
        EXPECT_EQ(form.rows.size(), size_t(std::min(pages + 1, 10) * 10));
        EXPECT_EQ(Row(last).scene, "Scene A");
        EXPECT_NE(Row(last).date, "0000 00/00 00:00");
        // A save made in the dialog takes colour 0xB4DCDC, in the row and in the file's header
        // alike; HueDegrees gives it 60.
        EXPECT_EQ(Row(last).colour, 0xB4DCDCu);
        EXPECT_EQ(HeaderOnDisk(last).colour, 0xB4DCDCu);
        EXPECT_EQ(data->System().lastSaveNumber, last);
        // The first row without a file is selected next.
        if (pages < 10) {
            EXPECT_TRUE(Row(last + 1).selected);
            EXPECT_EQ(form.focused, form.RowOf(last + 1));
        }
        // Every scripted step was played.
        EXPECT_EQ(form.leftOver, 0u);
    }
}

TEST_F(SaveLoadDialogTest, ApplyStaysOpenAndOverwritingAsksFirst)
{
    MakeSave(1);
    const std::string before = SaveBytes(1);
    // Yes to saving, then no to overwriting, which leaves the file as before; on the second try
    // both questions get yes.
    Answer({IDOK, IDCANCEL, IDOK, IDOK});
    Open(false, {form.Select(1), form.Press(SaveLoadControl::Apply),
                 Expect([&] { EXPECT_EQ(SaveBytes(1), before); }),
                 form.Select(1), form.Press(SaveLoadControl::Apply),
                 Expect([&] { EXPECT_FALSE(form.closed); })});
    // The second try rewrote the file, and its date is the dialog's own rather than the one
    // MakeSave wrote.
    EXPECT_NE(SaveBytes(1), before);
    EXPECT_NE(FieldText(HeaderOnDisk(1).dateText), "2020/01/01/00:00");
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[1], (std::pair<std::string, std::string>{"保存", "上書きしてよろしいですか。"}));
}

TEST_F(SaveLoadDialogTest, AProtectedSaveIsNeitherOverwrittenNorDeletedUntilUnchecked)
{
    // Save 3 is written with its protect flag set.
    MakeSave(3, "2020/01/01/00:00", 0xFFFFFF, true);
    const std::string before = SaveBytes(3);
    Answer({IDOK, IDOK, IDOK, IDOK});  // the warnings take an answer too
    // A protected save shows ticked with Delete, Confirm and Apply disabled, yet the Enter and
    // Delete keys still reach the dialog; each ends at a warning and the file stays byte for byte
    // as it was.
    Open(false, {form.Select(3),
                 Expect([&] {
                     EXPECT_TRUE(Row(3).checked);
                     EXPECT_FALSE(form.enabled[SaveLoadControl::Delete]);
                     EXPECT_FALSE(form.enabled[SaveLoadControl::Confirm]);
                     EXPECT_FALSE(form.enabled[SaveLoadControl::Apply]);
                 }),
                 Key(platform::SaveLoadKey::Enter), Key(platform::SaveLoadKey::Delete),
                 Expect([&] { EXPECT_EQ(SaveBytes(3), before); }),
                 form.Check(3, false),
                 Expect([&] {
                     // Unticking writes the cleared flag to disk at once and enables Delete.
                     EXPECT_EQ(HeaderOnDisk(3).protect, 0);
                     EXPECT_TRUE(form.enabled[SaveLoadControl::Delete]);
                 }),
                 form.Press(SaveLoadControl::Delete)});

    // In order: Enter asks the save question and then warns of the protection, the Delete key only
    // warns, and the Delete button asks before removing the file.
    EXPECT_EQ(Boxes(), (std::vector<std::pair<std::string, std::string>>{
                           {"セーブ", "セーブしてもよろしいですか"},
                           {"警告！", "重要度保護がかかっていますので上書きが出来ません。重要度チェックをはずしてから再度上書きしてください。"},
                           {"警告！", "重要度保護がかかっていますので削除が出来ません。\n重要度チェックをはずしてから再度上書きしてください。"},
                           {"削除", "本当に削除してよろしいですか。"},
                       }));
    EXPECT_FALSE(std::filesystem::exists(SaveFile(3)));
    // The row is cleared in place; its placeholder date is written with slashes, unlike the one
    // the list shows at opening.
    EXPECT_EQ(Row(3).date, "0000/00/00/00:00");
    EXPECT_EQ(Row(3).scene, "NO DATA");
    // With the file gone, Delete, Colour and Comment are disabled for the selected row.
    for (SaveLoadControl control : {SaveLoadControl::Delete, SaveLoadControl::Colour, SaveLoadControl::Comment})
        EXPECT_FALSE(form.enabled[control]);
}

TEST_F(SaveLoadDialogTest, SortingByDateTwiceReversesAndEmptyRowsStayLast)
{
    // By date the order is save 7 (2019), save 2 (2021), save 5 (2023).
    MakeSave(2, "2021/05/01/10:00");
    MakeSave(5, "2023/01/01/09:00");
    MakeSave(7, "2019/12/31/23:59");
    std::vector<int> first, second;
    Open(false, {form.Press(SaveLoadControl::SortDate), Expect([&] { first = form.Numbers(); }),
                 form.Press(SaveLoadControl::SortDate), Expect([&] { second = form.Numbers(); })});

    ASSERT_EQ(first.size(), 10u);
    // The first press puts the newest save first (5, 2, 7); the second reverses the saved rows.
    EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 3), (std::vector<int>{5, 2, 7}));
    EXPECT_EQ(std::vector<int>(second.begin(), second.begin() + 3), (std::vector<int>{7, 2, 5}));
    const std::set<int> empty = {1, 3, 4, 6, 8, 9, 10};
    // The seven empty rows follow the saved ones in both directions; their own order is not
    // checked.
    EXPECT_EQ(std::set<int>(first.begin() + 3, first.end()), empty);
    EXPECT_EQ(std::set<int>(second.begin() + 3, second.end()), empty);
    EXPECT_EQ(form.ticked, SaveLoadControl::SortDate);
    // The last sort is stored in the system data as key 1 with descending flag 1, and the reopened
    // dialog, here in load mode, comes back to 7, 2, 5 from it.
    EXPECT_EQ(data->System().saveSortKey, 1);
    EXPECT_EQ(data->System().saveSortDescending, 1);

    // The stored order applies when the dialog opens again.
    Open(true, {});
    const std::vector<int> reopened = form.Numbers();
    EXPECT_EQ(std::vector<int>(reopened.begin(), reopened.begin() + 3), (std::vector<int>{7, 2, 5}));
}

TEST_F(SaveLoadDialogTest, OtherKeysKeepTheDirectionAndTheCurrentOneFlipsIt)
{
    // Colours keep red in the low byte, so these hues are 240, 0 and 120 degrees.
    MakeSave(1, "2020/01/01/00:00", 0xFF0000);  // blue
    MakeSave(2, "2020/01/01/00:00", 0x0000FF);  // red
    MakeSave(3, "2020/01/01/00:00", 0x00FF00, true);  // green, protected
    std::vector<int> byHue, byHueDown, byNumberDown, byImportance;
    Open(false, {form.Press(SaveLoadControl::SortColour), Expect([&] { byHue = form.Numbers(); }),
                 form.Press(SaveLoadControl::SortColour), Expect([&] { byHueDown = form.Numbers(); }),
                 form.Press(SaveLoadControl::SortNumber), Expect([&] { byNumberDown = form.Numbers(); }),
                 form.Press(SaveLoadControl::SortNumber), form.Press(SaveLoadControl::SortImportance),
                 Expect([&] { byImportance = form.Numbers(); })});
    // Rising hue gives 2 (0), 3 (120), 1 (240); a second press flips it.
    EXPECT_EQ(std::vector<int>(byHue.begin(), byHue.begin() + 3), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(std::vector<int>(byHueDown.begin(), byHueDown.begin() + 3), (std::vector<int>{1, 3, 2}));
    // Switching to the number key keeps the descending direction from the colour sort, and in
    // number order the empty rows take their places by number rather than coming last.
    EXPECT_EQ(byNumberDown, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // The second number press flips back before the importance sort, which puts protected save 3
    // ahead of the two other saves.
    EXPECT_EQ(byImportance.front(), 3);
    EXPECT_EQ(std::set<int>(byImportance.begin(), byImportance.begin() + 3), (std::set<int>{1, 2, 3}));
}

TEST(SaveListHueTest, HueIsTheWholeDegreeOfTheColourWheel)
{
    const struct {
        uint32_t colour;  // red in the low byte
        int hue;
    } cases[] = {
        {0x0000FF, 0},   {0x00FFFF, 60},  {0x00FF00, 120}, {0xFFFF00, 180}, {0xFF0000, 240},
        {0xFF00FF, 300}, {0x808080, 0},   {0x000000, 0},   {0x0100FF, 359}, {0xB4DCDC, 60},
    };
    // Hue is cut to whole degrees: 0x0100FF has red 255 and blue 1, about 359.8 degrees, giving
    // 359; 0xB4DCDC has red and green 220 and blue 180, giving 60. Greys, black included, give 0.
    for (const auto& c : cases) EXPECT_EQ(HueDegrees(c.colour), c.hue) << std::hex << c.colour;
}

TEST_F(SaveLoadDialogTest, ASaveMadeInTheDialogLoadsBackThroughIt)
{
    // count is 7 when saved and 42 before loading, so reading back 7 shows the load restored the
    // saved variables.
    state->SetVariable("count", 7);
    Answer({IDOK});
    Open(false, {form.Select(1), form.Press(SaveLoadControl::Confirm)});
    ASSERT_TRUE(std::filesystem::exists(SaveFile(1)));
    EXPECT_FALSE(dialog->WasLoaded());

    state->SetVariable("count", 42);
    Answer({IDOK});
    std::vector<uint8_t> thumbnailShown;
    // The thumbnail is captured by a step before Confirm, while the selection made at opening
    // still holds.
    Open(true, {Expect([&] { thumbnailShown = form.thumbnail; }), form.Press(SaveLoadControl::Confirm)});
    // The last save is selected at opening with its picture (the scene is 0x336699).
    ASSERT_EQ(thumbnailShown.size(), SaveThumbnail::kSize);
    // The first pixel's bytes run in the reverse order of 0x336699 written as a number.
    EXPECT_EQ((std::vector<uint8_t>(thumbnailShown.begin(), thumbnailShown.begin() + 3)),
              (std::vector<uint8_t>{0x99, 0x66, 0x33}));
    EXPECT_TRUE(dialog->WasLoaded());
    EXPECT_EQ(state->GetVariable("count"), 7);
    // Loading rebuilds the story once.
    EXPECT_EQ(story.rebuilds, 1);
    // Across both openings exactly these four commands were enabled, in this order.
    EXPECT_EQ(enabledCommands, (std::vector<int>{40088, 40102, 40103, 40087}));
    EXPECT_EQ(Boxes().back(), (std::pair<std::string, std::string>{"ロード", "ロードしてもよろしいですか"}));
}

TEST_F(SaveLoadDialogTest, FailuresKeepTheSavesAndTheList)
{
    MakeSave(1);
    const std::string before = SaveBytes(1);
    // Writes go to a disk that refuses them until the real file system is put back, which happens
    // before the checks read the files.
    UnwritableDisk unwritable;
    host.UseFiles(unwritable);
    Answer({IDOK, IDOK});
    Open(false, {form.Select(1), form.Press(SaveLoadControl::Confirm)});
    host.UseFiles(platform::DiskFileSystem());
    EXPECT_EQ(Boxes().back(), (std::pair<std::string, std::string>{"ERROR", "保存に失敗しました"}));
    // The failed save leaves the file, the row's date and colour, and lastSaveNumber as they were.
    EXPECT_EQ(SaveBytes(1), before);
    EXPECT_EQ(Row(1).date, "2020/01/01/00:00");
    EXPECT_EQ(Row(1).colour, 0xFFFFFFu);
    EXPECT_EQ(data->System().lastSaveNumber, 0);

    Answer({IDOK});
    // Row 2 has no file, so loading it only shows a warning: no load, no commands enabled and no
    // rebuild.
    Open(true, {form.Select(2), form.Press(SaveLoadControl::Confirm)});
    EXPECT_EQ(Boxes().back(), (std::pair<std::string, std::string>{"警告！", "データが選択されていません"}));
    EXPECT_FALSE(dialog->WasLoaded());
    EXPECT_TRUE(enabledCommands.empty());
    EXPECT_EQ(story.rebuilds, 0);
}

TEST_F(SaveLoadDialogTest, CommentsAndColoursRewriteOnlyTheHeader)
{
    MakeSave(1);
    MakeSave(2);
    const std::string before = SaveBytes(1);
    std::string cut;
    for (int i = 0; i < 130; ++i) cut += "あ";  // 260 bytes: one character too many
    // The queued colour is what the dialog receives when Colour is pressed.
    form.QueueColour(0x123456);
    // Editing the comment enables SetComment and pressing it disables it again; the CRLF in the
    // comment is stored as written.
    Open(false, {form.Select(1), form.Edit("new\r\nline"),
                 Expect([&] { EXPECT_TRUE(form.enabled[SaveLoadControl::SetComment]); }),
                 form.Press(SaveLoadControl::SetComment),
                 Expect([&] { EXPECT_FALSE(form.enabled[SaveLoadControl::SetComment]); }),
                 form.SelectAll({1, 2}),
                 Expect([&] {
                     // With two rows selected, Confirm and Comment are disabled, but Colour
                     // applies to both.
                     EXPECT_FALSE(form.enabled[SaveLoadControl::Confirm]);
                     EXPECT_FALSE(form.enabled[SaveLoadControl::Comment]);
                 }),
                 form.Press(SaveLoadControl::Colour), form.Select(2), form.Edit(cut),
                 form.Press(SaveLoadControl::SetComment)});

    const SaveHeader one = HeaderOnDisk(1);
    EXPECT_EQ(FieldText(one.comment), "new\r\nline");
    EXPECT_EQ(one.colour, 0x123456u);
    EXPECT_EQ(HeaderOnDisk(2).colour, 0x123456u);
    EXPECT_EQ(Row(2).colour, 0x123456u);
    // Everything after the header block is byte for byte as before, so comment and colour changes
    // rewrite the header only.
    EXPECT_EQ(SaveBytes(1).substr(kSaveHeaderBlockSize), before.substr(kSaveHeaderBlockSize));
    // The 260-byte comment is stored as its first 258 bytes, 129 whole characters.
    EXPECT_EQ(FieldText(HeaderOnDisk(2).comment), cut.substr(0, 258));
}

}  // namespace
