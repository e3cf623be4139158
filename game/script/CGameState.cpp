/*
 * Loads the script archive's tables and scripts into the game state. Each failure shows its
 * message through errorBoxes_ and returns 0 or false instead of throwing. ReadTable and ReadScript
 * both check sizes against kMaxEntryBytes before allocating. LoadScriptText is the one place where
 * a script becomes current: it sets the name and line in the context, prescans into lines_ and
 * labels_, and tells the read-status seam.
 */
#include "game/script/CGameState.h"

#include <new>
#include <string>

#include "game/script/PrescanScript.h"

namespace {
// Every entry of the script archive that cannot be had (table or script) says so first.
constexpr const char kEntryMissing[] = "\x83\x58\x83\x4e\x83\x8a\x83\x76\x83\x67\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";  // "スクリプトがありません"

std::string_view AsText(const std::vector<uint8_t>& bytes)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Archive entry names are C strings; a name with a NUL inside cannot name an entry.
bool MakeEntryName(std::string_view name, std::string& out)
{
    if (name.find('\0') != std::string_view::npos) return false;
    out.assign(name);
    return true;
}
}  // namespace

// readStatus_ starts at the member noReadStatus_, so the load and jump methods call through it
// without a null check.
CGameState::CGameState() : readStatus_(&noReadStatus_) {}

bool CGameState::ReadTable(const char* name, std::vector<uint8_t>& out)
{
    uint32_t size = 0;
    // A missing source, a missing entry, an oversized entry and a failed read all end with the
    // same message and an empty `out`.
    if (source_ && source_->GetSize(name, &size) && size <= kMaxEntryBytes) {
        out.assign(size, 0);
        if (source_->Read(name, out.data())) return true;
    }
    errorBoxes_.Show(kEntryMissing);
    out.clear();
    return false;
}

int CGameState::LoadTables()
{
    std::vector<uint8_t> bytes;
    // On failure this message follows the missing-entry message that ReadTable already showed, and
    // start-up stops with 0.
    if (!ReadTable("num.csv", bytes)) {
        errorBoxes_.Show("\x95\xcf\x90\x94\x83\x66\x81\x5b\x83\x5e\x82\xcc\x93\xc7\x82\xdd\x8d\x9e\x82\xdd\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd");  // "変数データの読み込みに失敗しました"
        return 0;
    }
    // The same vector is reused for every table, because ReadTable reassigns or clears it each
    // time.
    variables_.LoadDefinitions(AsText(bytes));
    if (!ReadTable("iconlist.csv", bytes)) {
        errorBoxes_.Show("\x83\x41\x83\x43\x83\x52\x83\x93\x83\x8a\x83\x58\x83\x67\x82\xcc\x93\xc7\x82\xdd\x8d\x9e\x82\xdd\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd");  // "アイコンリストの読み込みに失敗しました"
        return 0;
    }
    tables_.LoadIconList(AsText(bytes));
    // These two tables are optional: a failure shows a second message, but start-up still returns
    // 1.
    if (ReadTable("highlight.csv", bytes)) tables_.LoadMaskList(AsText(bytes));
    else errorBoxes_.Show("\x83\x7d\x83\x58\x83\x4e" "CSV\x83\x66\x81\x5b\x83\x5e\x82\xcc\x93\xc7\x82\xdd\x8d\x9e\x82\xdd\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd");  // "マスクCSVデータの読み込みに失敗しました"
    if (ReadTable("name_plate.csv", bytes)) tables_.LoadNamePlateList(AsText(bytes));
    else errorBoxes_.Show("\x96\xbc\x91\x4f\x83\x76\x83\x8c\x81\x5b\x83\x67\x83\x66\x81\x5b\x83\x5e\x82\xcc\x93\xc7\x82\xdd\x8d\x9e\x82\xdd\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd");  // "名前プレートデータの読み込みに失敗しました"
    return 1;
}

int CGameState::ReadScript(std::string_view name, std::string& text)
{
    std::string entryName;
    uint32_t size = 0;
    // A name containing a NUL fails here in the same way as a missing entry, before the source is
    // asked for any size.
    if (!source_ || !MakeEntryName(name, entryName) || !source_->GetSize(entryName.c_str(), &size)) {
        errorBoxes_.Show(kEntryMissing);
        errorBoxes_.Show("\x83\x58\x83\x4e\x83\x8a\x83\x76\x83\x67\x83\x54\x83\x43\x83\x59\x82\xaa\x8e\xe6\x93\xbe\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd");  // "スクリプトサイズが取得できませんでした"
        return 0;
    }
    std::vector<uint8_t> bytes;
    if (size > kMaxEntryBytes) {
        errorBoxes_.Show("\x83\x58\x83\x4e\x83\x8a\x83\x76\x83\x67\x97\xcc\x88\xe6\x8a\x6d\x95\xdb\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd");  // "スクリプト領域確保できませんでした"
        return 0;
    }
    try {
        // Allocates size + 1 zeroed bytes. The size check above keeps the sum far from overflow,
        // and the extra byte is popped after the read, so `text` holds exactly `size` bytes.
        bytes.assign(size_t{size} + 1, 0);
    } catch (const std::bad_alloc&) {
        errorBoxes_.Show("\x83\x58\x83\x4e\x83\x8a\x83\x76\x83\x67\x97\xcc\x88\xe6\x8a\x6d\x95\xdb\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd");  // "スクリプト領域確保できませんでした"
        return 0;
    }
    if (!source_->Read(entryName.c_str(), bytes.data())) {
        errorBoxes_.Show(kEntryMissing);
        errorBoxes_.Show("\x83\x58\x83\x4e\x83\x8a\x83\x76\x83\x67\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd");  // "スクリプトファイルが読み込めませんでした"
        return 0;
    }
    bytes.pop_back();
    text.assign(bytes.begin(), bytes.end());
    return 1;
}

int CGameState::LoadScript(ScriptContext& context, std::string_view name)
{
    // The new text is read beside the old lines, so a failed load leaves the running
    // script (its lines and its name in the context) as it was.
    std::string text;
    if (!ReadScript(name, text)) return 0;
    LoadScriptText(context, name, text);
    return 1;
}

void CGameState::LoadScriptText(ScriptContext& context, std::string_view name, std::string_view text)
{
    // Every load counts, including reloads of the same script, so the total only grows.
    scriptBytesLoaded_ += text.size();
    context.SetScriptName(name);
    context.SetLineIndex(0);
    PrescanScript(text, lines_, labels_);
    readStatus_->OnScriptLoaded(context);
}

int CGameState::JumpToLabel(ScriptContext& context, std::string_view name)
{
    // An unknown label leaves the line index and the read status untouched and returns 0.
    const int line = labels_.Find(name);
    if (line < 0) return 0;
    context.SetLineIndex(line);
    readStatus_->OnPositionChanged(context);
    return 1;
}
