/*
 * Runs the save/load dialog: it lists the game's "save" folder as rows, keeps those rows (`rows_`,
 * in display order) in step with the save-list header slots of CSaveData, and answers the form's
 * callbacks. ShowSaveLoadDialog sets the mode, rebuilds the slots and rows from disk, restores the
 * stored sort and selection, and only then hands itself to `form_.Run` as the handler. After that,
 * OnSelection, OnPressed, OnKey, OnCheckToggled and OnCommentEdited drive everything. Saving and
 * loading go through CSaveData. Colour, protect and comment changes are written into each save's
 * header on disk at once. The sort key, its direction and the last save number live in the system
 * data.
 */
#include "game/persist/CSaveLoadDialog.h"

#include <algorithm>
#include <array>

#include "game/base/CLog.h"
#include "game/base/SjisText.h"
#include "game/persist/CSaveData.h"
#include "game/persist/TitleHost.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "platform/FolderWalk.h"
#include "platform/Host.h"

using platform::SaveLoadControl;

namespace {
constexpr const char kLoadTitle[] = "\x83\x8d\x81\x5b\x83\x68\x82\xb7\x82\xe9\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0\x91\x49\x91\xf0\x82\xb5\x82\xc4\x89\xba\x82\xb3\x82\xa2";  // "ロードするファイルを選択して下さい"
constexpr const char kSaveTitle[] = "\x83\x5a\x81\x5b\x83\x75\x82\xb7\x82\xe9\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0\x91\x49\x91\xf0\x82\xb5\x82\xc4\x89\xba\x82\xb3\x82\xa2";  // "セーブするファイルを選択して下さい"
constexpr const char kLoadText[] = "\x83\x8d\x81\x5b\x83\x68";  // "ロード"
constexpr const char kSaveText[] = "\x83\x5a\x81\x5b\x83\x75";  // "セーブ"
constexpr const char kApplyText[] = "\x93\x4b\x97\x70";  // "適用"
constexpr const char kDeleteText[] = "\x8d\xed\x8f\x9c";  // "削除"
constexpr const char kColourText[] = "\x90\x46\x82\xcc\x95\xcf\x8d\x58";  // "色の変更"
constexpr const char kBackText[] = "\x96\xdf\x82\xe9";  // "戻る"
constexpr const char kSetCommentText[] = "\x83\x52\x83\x81\x83\x93\x83\x67\x82\xf0\x90\xdd\x92\xe8";  // "コメントを設定"
constexpr const char kSortGroupText[] = "\x83\x5c\x81\x5b\x83\x67";  // "ソート"
constexpr const char kImportanceText[] = "\x8f\x64\x97\x76\x93\x78";  // "重要度"
constexpr const char kNumberText[] = "\x94\xd4\x8d\x86";  // "番号"
constexpr const char kColourSortText[] = "\x90\x46";  // "色"
constexpr const char kDateText[] = "\xbc\xbd\xc3\xd1\x8e\x9e\x8a\xd4";  // "ｼｽﾃﾑ時間"
constexpr const char kDateColumn[] = "\xbe\xb0\xcc\xde\x93\xfa\x95\x74";  // "ｾｰﾌﾞ日付"
constexpr const char kSceneColumn[] = "\xbc\xc5\xd8\xb5\x96\xbc";  // "ｼﾅﾘｵ名"
constexpr const char kCommentTip[] = "\x83\x52\x83\x81\x83\x93\x83\x67\x93\xfc\x97\xcd\x97\xcc\x88\xe6";  // "コメント入力領域"
constexpr const char kSetCommentTip[] = "\x83\x52\x83\x81\x83\x93\x83\x67\x82\xf0\x8c\x88\x92\xe8";  // "コメントを決定"
constexpr const char kImportanceTip[] = "\x8f\x64\x97\x76\x93\x78\x8f\x87\x82\xc9\x95\xc0\x82\xd1\x91\xd6\x82\xa6";  // "重要度順に並び替え"
constexpr const char kNumberTip[] = "\x94\xd4\x8d\x86\x8f\x87\x82\xc9\x95\xc0\x82\xd1\x91\xd6\x82\xa6";  // "番号順に並び替え"
constexpr const char kColourSortTip[] = "\x90\xdd\x92\xe8\x90\x46\x8f\x87\x82\xc9\x95\xc0\x82\xd1\x91\xd6\x82\xa6";  // "設定色順に並び替え"
constexpr const char kDateTip[] = "\x93\xfa\x95\x74\x8f\x87\x82\xc9\x95\xc0\x82\xd1\x91\xd6\x82\xa6";  // "日付順に並び替え"
constexpr const char kConfirmTip[] = "\x83\x66\x81\x5b\x83\x5e\x82\xf0\x95\xdb\x91\xb6\x82\xb5\x82\xc4\x83\x51\x81\x5b\x83\x80\x82\xc9\x96\xdf\x82\xe9";  // "データを保存してゲームに戻る"
constexpr const char kApplyLoadTip[] = "\x83\x66\x81\x5b\x83\x5e\x82\xf0\x93\xc7\x8d\x9e";  // "データを読込"
constexpr const char kApplySaveTip[] = "\x83\x66\x81\x5b\x83\x5e\x82\xf0\x95\xdb\x91\xb6";  // "データを保存"
constexpr const char kDeleteTip[] = "\x91\x49\x91\xf0\x92\x86\x82\xcc\x83\x66\x81\x5b\x83\x5e\x82\xf0\x8d\xed\x8f\x9c";  // "選択中のデータを削除"
constexpr const char kColourTip[] = "\x83\x66\x81\x5b\x83\x5e\x82\xcc\x90\x46\x82\xf0\x90\xdd\x92\xe8";  // "データの色を設定"
constexpr const char kSaveQuestion[] = "\x83\x5a\x81\x5b\x83\x75\x82\xb5\x82\xc4\x82\xe0\x82\xe6\x82\xeb\x82\xb5\x82\xa2\x82\xc5\x82\xb7\x82\xa9";  // "セーブしてもよろしいですか"
constexpr const char kProtectedSave[] = "\x8f\x64\x97\x76\x93\x78\x95\xdb\x8c\xec\x82\xaa\x82\xa9\x82\xa9\x82\xc1\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x82\xcc\x82\xc5\x8f\xe3\x8f\x91\x82\xab\x82\xaa\x8f\x6f\x97\x88\x82\xdc\x82\xb9\x82\xf1\x81\x42\x8f\x64\x97\x76\x93\x78\x83\x60\x83\x46\x83\x62\x83\x4e\x82\xf0\x82\xcd\x82\xb8\x82\xb5\x82\xc4\x82\xa9\x82\xe7\x8d\xc4\x93\x78\x8f\xe3\x8f\x91\x82\xab\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42";  // "重要度保護がかかっていますので上書きが出来ません。重要度チェックをはずしてから再度上書きしてください。"
constexpr const char kWarning[] = "\x8c\x78\x8d\x90\x81\x49";  // "警告！"
constexpr const char kOverwriteQuestion[] = "\x8f\xe3\x8f\x91\x82\xab\x82\xb5\x82\xc4\x82\xe6\x82\xeb\x82\xb5\x82\xa2\x82\xc5\x82\xb7\x82\xa9\x81\x42";  // "上書きしてよろしいですか。"
constexpr const char kOverwriteCaption[] = "\x95\xdb\x91\xb6";  // "保存"
constexpr const char kLoadQuestion[] = "\x83\x8d\x81\x5b\x83\x68\x82\xb5\x82\xc4\x82\xe0\x82\xe6\x82\xeb\x82\xb5\x82\xa2\x82\xc5\x82\xb7\x82\xa9";  // "ロードしてもよろしいですか"
constexpr const char kProtectedDelete[] = "\x8f\x64\x97\x76\x93\x78\x95\xdb\x8c\xec\x82\xaa\x82\xa9\x82\xa9\x82\xc1\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x82\xcc\x82\xc5\x8d\xed\x8f\x9c\x82\xaa\x8f\x6f\x97\x88\x82\xdc\x82\xb9\x82\xf1\x81\x42\n\x8f\x64\x97\x76\x93\x78\x83\x60\x83\x46\x83\x62\x83\x4e\x82\xf0\x82\xcd\x82\xb8\x82\xb5\x82\xc4\x82\xa9\x82\xe7\x8d\xc4\x93\x78\x8f\xe3\x8f\x91\x82\xab\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42";  // "重要度保護がかかっていますので削除が出来ません。\n重要度チェックをはずしてから再度上書きしてください。"
constexpr const char kDeleteQuestion[] = "\x96\x7b\x93\x96\x82\xc9\x8d\xed\x8f\x9c\x82\xb5\x82\xc4\x82\xe6\x82\xeb\x82\xb5\x82\xa2\x82\xc5\x82\xb7\x82\xa9\x81\x42";  // "本当に削除してよろしいですか。"
// `kEmptyDate` marks rows never used in this scan and `kDeletedDate` marks rows emptied by Delete,
// so the two kinds look different in the list.
constexpr const char kNumberColumn[] = "NO";
constexpr const char kEmptyDate[] = "0000 00/00 00:00";
constexpr const char kDeletedDate[] = "0000/00/00/00:00";
constexpr const char kNoData[] = "NO DATA";

// Commands the host is told to enable after a successful load, through `enableCommand_`.
constexpr int kMenuCommands[] = {TitleHost::kCommandTitle, TitleHost::kCommandSave, TitleHost::kCommandLoad,
                                 TitleHost::kCommandConfig};

// The sort radios, in the order of the keys the system data stores.
constexpr SaveLoadControl kSortRadios[] = {SaveLoadControl::SortNumber, SaveLoadControl::SortDate,
                                           SaveLoadControl::SortImportance, SaveLoadControl::SortColour};

// Placeholder row for a number with no readable save. `date` picks which of the two empty-date
// texts it shows.
SaveListRow EmptyRow(int number, const char* date)
{
    SaveListRow row;
    row.number = number;
    row.date = date;
    row.scene = kNoData;
    return row;
}

// The save number in a save file's name: what atoi reads after its first four characters
// ("File12.sav" gives 12).
int NumberInName(std::string_view name)
{
    // `std::min` keeps `substr` from throwing when a name is shorter than four characters; such a
    // name parses an empty view.
    return ParseInt(name.substr(std::min<size_t>(4, name.size())));
}

bool IsSaveFileName(std::string_view name)
{
    // The extension test ignores ASCII case, so "FILE3.SAV" counts as a save file.
    return name.size() >= 4 && platform::EqualsIgnoreAsciiCase(name.substr(name.size() - 4), ".sav");
}

}  // namespace

// Any of the callbacks taken from `parts` may be empty; each use below checks it first.
CSaveLoadDialog::CSaveLoadDialog(const SaveLoadDialogParts& parts)
    : saves_(parts.saves), form_(parts.form), setFrameRate_(parts.setFrameRate), enableCommand_(parts.enableCommand)
{
}

// Every field a previous showing left behind is reset here, so one object can show the dialog many
// times in either mode.
void CSaveLoadDialog::ShowSaveLoadDialog(HWND owner, bool load)
{
    owner_ = owner;
    loadMode_ = load;
    loaded_ = false;
    shownNumber_ = 0;
    editText_.clear();
    if (setFrameRate_) setFrameRate_(kFrameRate);

    SetUpForm();
    ScanSaveFolder();
    const int last = saves_.System().lastSaveNumber;
    // Preselects the row of the save last written or loaded; selection follows the row itself, so
    // it survives the sort below.
    for (SaveListRow& row : rows_) row.selected = row.number == last;
    ApplySort();
    ShowRows();
    form_.SetComment("");
    form_.SetThumbnail(nullptr);
    // After sorting, the first selected row gets focus and has its comment and thumbnail shown.
    // With no matching row, the panel stays blank.
    const auto lastRow = std::find_if(rows_.begin(), rows_.end(), [](const SaveListRow& row) { return row.selected; });
    if (lastRow != rows_.end()) {
        const int index = int(lastRow - rows_.begin());
        form_.FocusRow(index);
        ShowRow(index);
    }
    form_.Run(owner, *this);
}

void CSaveLoadDialog::SetUpForm()
{
    // The mode decides the title, the Confirm text and the Apply tip. Apply is hidden in load
    // mode.
    form_.SetTitle(loadMode_ ? kLoadTitle : kSaveTitle);
    form_.SetColumns({{kNumberColumn, 50}, {kDateColumn, 115}, {kSceneColumn, 210}});
    const struct {
        SaveLoadControl control;
        const char* text;
        const char* tip;
    } controls[] = {
        {SaveLoadControl::Comment, nullptr, kCommentTip},
        {SaveLoadControl::SetComment, kSetCommentText, kSetCommentTip},
        {SaveLoadControl::SortGroup, kSortGroupText, nullptr},
        {SaveLoadControl::SortImportance, kImportanceText, kImportanceTip},
        {SaveLoadControl::SortNumber, kNumberText, kNumberTip},
        {SaveLoadControl::SortColour, kColourSortText, kColourSortTip},
        {SaveLoadControl::SortDate, kDateText, kDateTip},
        {SaveLoadControl::Confirm, loadMode_ ? kLoadText : kSaveText, kConfirmTip},
        {SaveLoadControl::Apply, kApplyText, loadMode_ ? kApplyLoadTip : kApplySaveTip},
        {SaveLoadControl::Delete, kDeleteText, kDeleteTip},
        {SaveLoadControl::Colour, kColourText, kColourTip},
        {SaveLoadControl::Back, kBackText, kBackText},
    };
    // Every listed control starts enabled. Controls with a null text or tip keep what the form
    // already has.
    for (const auto& entry : controls) {
        if (entry.text) form_.SetText(entry.control, entry.text);
        if (entry.tip) form_.SetToolTip(entry.control, entry.tip);
        form_.SetEnabled(entry.control, true);
    }
    // Comment editing waits until exactly one row is selected; EnableForSelection turns these back
    // on.
    form_.SetEnabled(SaveLoadControl::Comment, false);
    form_.SetEnabled(SaveLoadControl::SetComment, false);
    form_.SetShown(SaveLoadControl::Apply, !loadMode_);
}

void CSaveLoadDialog::ScanSaveFolder()
{
    std::vector<bool> used(CSaveData::kHeaderSlots, false);
    // Slots 1 to 1023 are wiped, so files removed outside the game drop out of the list. Slot 0,
    // shared by out-of-range numbers, is left as it is.
    for (int number = 1; number < CSaveData::kHeaderSlots; ++number) saves_.HeaderSlot(number) = SaveHeader{};
    saveCount_ = 0;
    pages_ = 1;

    std::vector<platform::FolderEntry> entries;
    platform::ListFolderEntries(saves_.GameDirectory() + "save", entries);  // no folder: no saves
    std::array<uint8_t, kSaveHeaderBlockSize> block;
    for (const platform::FolderEntry& entry : entries) {
        if (entry.kind == platform::PathKind::Folder || !IsSaveFileName(entry.name)) continue;
        const int number = NumberInName(entry.name);
        // Numbers with no slot are skipped entirely, for example File0.sav or File1024.sav.
        if (number < 1 || number >= CSaveData::kHeaderSlots) continue;
        // A file counts, and widens the page range below, even when its header cannot be read. It
        // is then listed as "NO DATA", because only a read header sets `used`.
        ++saveCount_;
        if (saves_.ReadHeader(saves_.SavePath(number), block.data())) {
            saves_.HeaderSlot(number) = DecodeSaveHeader(block.data());
            used[size_t(number)] = true;
        }
        // The page a number falls on, capped at kMaxPages. Number kRowsPerPage gives page 1 and
        // kRowsPerPage + 1 gives page 2, so the list grows to the highest save found.
        pages_ = std::max(pages_, std::min(kMaxPages, (number - 1) / kRowsPerPage + 1));
    }

    rows_.clear();
    // Rows are built in number order, one for every number from 1 to pages_ * kRowsPerPage.
    // ApplySort reorders them afterwards.
    while (int(rows_.size()) < pages_ * kRowsPerPage) {
        const int number = int(rows_.size()) + 1;
        SaveListRow row = EmptyRow(number, kEmptyDate);
        if (used[size_t(number)]) {
            const SaveHeader& header = saves_.HeaderSlot(number);
            row.used = true;
            row.date = FieldText(header.dateText);
            row.scene = FieldText(header.scenarioName);
            row.colour = header.colour;
            row.protect = header.protect != 0;
        }
        rows_.push_back(row);
    }
    // When every row of every page holds a file, a spare empty page is added so there is a free
    // row to save into, unless the cap is reached.
    if (pages_ < kMaxPages && saveCount_ >= pages_ * kRowsPerPage) AppendPage();
}

void CSaveLoadDialog::AppendPage()
{
    // The new rows continue the numbering after the last page, e.g. page 2 starts at kRowsPerPage
    // + 1.
    for (int k = 1; k <= kRowsPerPage; ++k) rows_.push_back(EmptyRow(pages_ * kRowsPerPage + k, kEmptyDate));
    ++pages_;
}

void CSaveLoadDialog::ShowRows()
{
    std::vector<platform::SaveLoadRow> shown;
    shown.reserve(rows_.size());
    for (const SaveListRow& row : rows_)
        shown.push_back({std::to_string(row.number), row.date, row.scene, row.colour, row.protect, row.selected});
    form_.SetRows(shown);
}

void CSaveLoadDialog::ApplySort()
{
    SystemData& system = saves_.System();
    // The key comes from system data on disk and is clamped to 0–3 before it indexes
    // `kSortRadios`; a stored 7 sorts by colour.
    const int key = std::clamp(system.saveSortKey, 0, 3);
    SortSaveRows(rows_, SaveSortKey(key), system.saveSortDescending != 0);
    form_.SetSortTicked(kSortRadios[key]);
}

void CSaveLoadDialog::Sort(SaveLoadControl radio)
{
    SystemData& system = saves_.System();
    // The radio's index in `kSortRadios` becomes the key. Pressing the radio already in use flips
    // the direction; a new radio keeps the current direction.
    const int key = int(std::find(std::begin(kSortRadios), std::end(kSortRadios), radio) - std::begin(kSortRadios));
    if (key == system.saveSortKey) system.saveSortDescending = system.saveSortDescending ? 0 : 1;
    system.saveSortKey = key;
    ApplySort();
    ShowRows();
}

// Returns positions in `rows_`, which is in sorted display order, not save numbers.
std::vector<int> CSaveLoadDialog::SelectedRows() const
{
    std::vector<int> selected;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].selected) selected.push_back(int(i));
    return selected;
}

int CSaveLoadDialog::SingleSelectedRow() const
{
    const std::vector<int> selected = SelectedRows();
    // -1 unless exactly one row is selected. Save, Load and StoreComment act only on a single row.
    return selected.size() == 1 ? selected.front() : -1;
}

void CSaveLoadDialog::ShowRow(int row)
{
    // `shownNumber_` records whose comment the edit box holds; EnableForSelection compares the
    // edited text against that save's slot.
    shownNumber_ = rows_[size_t(row)].number;
    editText_ = std::string(FieldText(saves_.HeaderSlot(shownNumber_).comment));
    form_.SetComment(editText_);
    std::array<uint8_t, kSaveHeaderBlockSize> block;
    // The header block is read again from the file for the thumbnail, which starts right after the
    // SaveHeader::kSize header bytes. An unreadable or missing file clears the picture.
    const bool read = saves_.ReadHeader(saves_.SavePath(shownNumber_), block.data()) != 0;
    form_.SetThumbnail(read ? block.data() + SaveHeader::kSize : nullptr);
    EnableForSelection();
}

void CSaveLoadDialog::EnableForSelection()
{
    const std::vector<int> selected = SelectedRows();
    // Delete is blocked while any selected row is protected. Save and Apply also need at most one
    // row, and Save itself still returns when none is selected.
    const bool anyProtected =
        std::any_of(selected.begin(), selected.end(), [this](int row) { return rows_[size_t(row)].protect; });
    form_.SetEnabled(SaveLoadControl::Delete, !anyProtected);
    if (!loadMode_) {
        const bool canSave = !anyProtected && selected.size() <= 1;
        form_.SetEnabled(SaveLoadControl::Confirm, canSave);
        form_.SetEnabled(SaveLoadControl::Apply, canSave);
    }
    form_.SetEnabled(SaveLoadControl::Colour, true);
    const bool oneRow = selected.size() == 1;
    form_.SetEnabled(SaveLoadControl::Comment, oneRow);
    // Set Comment is offered only when the edit differs from the stored comment, so pressing it
    // always changes something.
    form_.SetEnabled(SaveLoadControl::SetComment,
                     oneRow && editText_ != FieldText(saves_.HeaderSlot(shownNumber_).comment));
}

void CSaveLoadDialog::OnSelection(int current, const std::vector<int>& selected)
{
    // Selection is rebuilt from the form's list. Indices outside `rows_` are ignored.
    for (SaveListRow& row : rows_) row.selected = false;
    for (int row : selected)
        if (row >= 0 && size_t(row) < rows_.size()) rows_[size_t(row)].selected = true;
    // The panel shows the single selected row, or else the focused row. With neither valid, only
    // the buttons are updated.
    const int shown = selected.size() == 1 ? selected.front() : current;
    if (shown >= 0 && size_t(shown) < rows_.size()) ShowRow(shown);
    else EnableForSelection();
}

void CSaveLoadDialog::OnCheckToggled(int row, bool checked)
{
    if (row < 0 || size_t(row) >= rows_.size()) return;
    SaveListRow& listed = rows_[size_t(row)];
    listed.protect = checked;
    // The mark goes into the slot and the file together. For an empty row the write fails quietly,
    // and the mark lasts only until the next scan wipes the slots.
    saves_.HeaderSlot(listed.number).protect = checked ? 1 : 0;
    saves_.StoreListedHeader(listed.number);  // an empty row has no file to mark
    ShowRow(row);
}

void CSaveLoadDialog::OnPressed(SaveLoadControl control)
{
    switch (control) {
    case SaveLoadControl::SortImportance:
    case SaveLoadControl::SortNumber:
    case SaveLoadControl::SortColour:
    case SaveLoadControl::SortDate: Sort(control); break;
    case SaveLoadControl::Confirm:
        // Confirm saves and closes in save mode; Apply saves and keeps the dialog open.
        if (loadMode_) Load();
        else Save(true);
        break;
    case SaveLoadControl::Apply:
        if (!loadMode_) Save(false);
        break;
    case SaveLoadControl::Delete: Delete(); break;
    case SaveLoadControl::Colour: Colour(); break;
    case SaveLoadControl::SetComment: StoreComment(); break;
    case SaveLoadControl::Back: form_.Close(); break;
    default: break;
    }
}

void CSaveLoadDialog::OnKey(platform::SaveLoadKey key)
{
    // Any key other than Delete acts as Confirm, so the mode decides whether it saves or loads.
    if (key == platform::SaveLoadKey::Delete) Delete();
    else OnPressed(SaveLoadControl::Confirm);
}

void CSaveLoadDialog::OnCommentEdited(const std::string& text)
{
    editText_ = text;
    EnableForSelection();
}

void CSaveLoadDialog::OnCloseRequested()
{
    form_.Close();
}

int CSaveLoadDialog::Ask(const char* text, const char* caption) const
{
    // Cancel is the default button, so a stray Enter does not confirm. Callers go ahead only on
    // IDOK.
    return MessageBoxA(owner_, text, caption, MB_OKCANCEL | MB_DEFBUTTON2);
}

void CSaveLoadDialog::Tell(const char* text, const char* caption) const
{
    MessageBoxA(owner_, text, caption, MB_OK);
}

void CSaveLoadDialog::Save(bool closeAfter)
{
    const int row = SingleSelectedRow();
    // Protection is checked even though the buttons are disabled for protected rows, because OnKey
    // reaches Save without that check.
    if (row < 0 || Ask(kSaveQuestion, kSaveText) != IDOK) return;
    if (rows_[size_t(row)].protect) {
        Tell(kProtectedSave, kWarning);
        return;
    }
    const int number = rows_[size_t(row)].number;
    const std::string path = saves_.SavePath(number);
    const bool existed = platform::FileExists(path);
    // The overwrite question appears only when the number's file is already on disk.
    if (existed && Ask(kOverwriteQuestion, kOverwriteCaption) != IDOK) return;
    // The list changes only once the file is written: a failed save leaves it, and the
    // save on disk, as they were.
    saves_.FillHeader(CSaveData::SaveSource::Dialog);
    // FillHeader prepares the header block that SaveGame writes; Header() below reads that same
    // block back for the list.
    if (!saves_.SaveGame(path)) {
        Tell(CSaveData::kSaveFailed, "ERROR");
        return;
    }
    saves_.System().lastSaveNumber = number;
    const SaveHeader header = saves_.Header();
    saves_.HeaderSlot(number) = header;
    SaveListRow& saved = rows_[size_t(row)];
    saved.used = true;
    saved.date = FieldText(header.dateText);
    saved.scene = FieldText(header.scenarioName);
    saved.colour = header.colour;
    // A fresh save is never protected, whatever the slot held before.
    saved.protect = false;
    // Only a new file raises the count, and a full list then gets a spare page, as in
    // ScanSaveFolder.
    if (!existed) ++saveCount_;
    if (pages_ < kMaxPages && saveCount_ >= pages_ * kRowsPerPage) AppendPage();

    // Selection moves to the first row in display order whose file does not exist, so the next
    // save offers a free row. With none free, the saved row stays shown.
    const auto next = std::find_if(rows_.begin(), rows_.end(), [this](const SaveListRow& listed) {
        return !platform::FileExists(saves_.SavePath(listed.number));
    });
    if (next != rows_.end()) {
        for (SaveListRow& listed : rows_) listed.selected = false;
        next->selected = true;
    }
    ShowRows();
    const int shown = next != rows_.end() ? int(next - rows_.begin()) : row;
    form_.FocusRow(shown);
    ShowRow(shown);
    if (closeAfter) form_.Close();
}

void CSaveLoadDialog::Load()
{
    const int row = SingleSelectedRow();
    if (row < 0 || Ask(kLoadQuestion, kLoadText) != IDOK) return;
    const int number = rows_[size_t(row)].number;
    // A refused load leaves the game unchanged, so the dialog stays open on the same rows.
    if (!saves_.LoadGame(saves_.SavePath(number))) {
        Tell(CSaveData::kLoadRefused, CSaveData::kLoadRefusedCaption);
        return;
    }
    saves_.System().lastSaveNumber = number;
    // `loaded_` lets the owner tell after closing that a save was loaded.
    loaded_ = true;
    if (enableCommand_)
        for (int command : kMenuCommands) enableCommand_(command, true);
    form_.Close();
}

void CSaveLoadDialog::Delete()
{
    const std::vector<int> selected = SelectedRows();
    if (selected.empty()) return;
    // One protected row refuses the whole delete before anything is asked or removed.
    if (std::any_of(selected.begin(), selected.end(), [this](int row) { return rows_[size_t(row)].protect; })) {
        Tell(kProtectedDelete, kWarning);
        return;
    }
    if (Ask(kDeleteQuestion, kDeleteText) != IDOK) return;
    for (int row : selected) {
        SaveListRow& listed = rows_[size_t(row)];
        const std::string path = saves_.SavePath(listed.number);
        const bool existed = platform::FileExists(path);
        // A file that cannot be removed keeps its row, slot and count. Rows without a file are
        // still reset below.
        if (existed && !platform::RemoveFile(path)) {
            g_errorLog.Format("could not delete %s; it stays listed", platform::ShownPath(path).c_str());
            continue;
        }
        if (existed) --saveCount_;
        SaveHeader& header = saves_.HeaderSlot(listed.number);
        // The emptied slot is set to white rather than left at the zeroed header's colour.
        header = SaveHeader{};
        header.colour = SaveHeader::kWhite;
        listed = EmptyRow(listed.number, kDeletedDate);
        // Deleted rows stay selected, but the buttons below stay off until the next selection
        // change.
        listed.selected = true;
    }
    ShowRows();
    editText_.clear();
    form_.SetComment("");
    form_.SetThumbnail(nullptr);
    for (SaveLoadControl control : {SaveLoadControl::Delete, SaveLoadControl::Colour, SaveLoadControl::SetComment,
                                    SaveLoadControl::Comment})
        form_.SetEnabled(control, false);
}

void CSaveLoadDialog::Colour()
{
    const std::vector<int> selected = SelectedRows();
    // The picker starts at white. Cancelling it, or having nothing selected, changes nothing.
    uint32_t colour = SaveHeader::kWhite;
    if (selected.empty() || !form_.PickColour(colour)) return;
    for (int row : selected) {
        SaveListRow& listed = rows_[size_t(row)];
        listed.colour = colour;
        saves_.HeaderSlot(listed.number).colour = colour;
        // Each selected save's file gets the colour. For empty rows the write fails quietly, and
        // the colour stays only in the list.
        saves_.StoreListedHeader(listed.number);
    }
    ShowRows();
}

void CSaveLoadDialog::StoreComment()
{
    const int row = SingleSelectedRow();
    if (row < 0) return;
    // The text is cut to the length SjisPrefixLength gives for kCommentSize - 1 bytes.
    std::string comment = editText_.substr(0, SjisPrefixLength(editText_, SaveHeader::kCommentSize - 1));
    if (!comment.empty() && comment.back() == '\r') comment.pop_back();  // never half a line break
    // When cutting changed the text, the edit box is refreshed, so it shows exactly what is
    // stored.
    if (comment != editText_) {
        editText_ = comment;
        form_.SetComment(editText_);
    }
    const int number = rows_[size_t(row)].number;
    SetFieldText(saves_.HeaderSlot(number).comment, comment);
    saves_.StoreListedHeader(number);
    // The stored comment now matches the edit, so the button stays off until the text changes
    // again.
    form_.SetEnabled(SaveLoadControl::SetComment, false);
}
