#include "game/script/CGameState.h"

#include <new>
#include <string>

#include "game/script/PrescanScript.h"
#include "platform/Host.h"

namespace {
constexpr const char kCaption[] = "ERROR";

void ShowError(const char* text)
{
    MessageBoxA(nullptr, text, kCaption, MB_OK);
}

// Every entry of the script archive that cannot be had (table or script) says so first.
constexpr const char kEntryMissing[] = "スクリプトがありません";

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

CGameState::CGameState() : readStatus_(&noReadStatus_) {}

bool CGameState::ReadTable(const char* name, std::vector<uint8_t>& out) const
{
    uint32_t size = 0;
    if (source_ && source_->GetSize(name, &size) && size <= kMaxEntryBytes) {
        out.assign(size, 0);
        if (source_->Read(name, out.data())) return true;
    }
    ShowError(kEntryMissing);
    out.clear();
    return false;
}

int CGameState::LoadTables()
{
    std::vector<uint8_t> bytes;
    if (!ReadTable("num.csv", bytes)) {
        ShowError("変数データの読み込みに失敗しました");
        return 0;
    }
    variables_.LoadDefinitions(AsText(bytes));
    if (!ReadTable("iconlist.csv", bytes)) {
        ShowError("アイコンリストの読み込みに失敗しました");
        return 0;
    }
    tables_.LoadIconList(AsText(bytes));
    if (ReadTable("highlight.csv", bytes)) tables_.LoadMaskList(AsText(bytes));
    else ShowError("マスクCSVデータの読み込みに失敗しました");
    if (ReadTable("name_plate.csv", bytes)) tables_.LoadNamePlateList(AsText(bytes));
    else ShowError("名前プレートデータの読み込みに失敗しました");
    return 1;
}

int CGameState::LoadScript(ScriptContext& context, std::string_view name)
{
    std::string entryName;
    uint32_t size = 0;
    if (!source_ || !MakeEntryName(name, entryName) || !source_->GetSize(entryName.c_str(), &size)) {
        ShowError(kEntryMissing);
        ShowError("スクリプトサイズが取得できませんでした");
        return 0;
    }
    // The new text is read beside the old lines, so a failed load leaves the running
    // script (its lines and its name in the context) as it was.
    std::vector<uint8_t> text;
    if (size > kMaxEntryBytes) {
        ShowError("スクリプト領域確保できませんでした");
        return 0;
    }
    try {
        text.assign(size_t{size} + 1, 0);
    } catch (const std::bad_alloc&) {
        ShowError("スクリプト領域確保できませんでした");
        return 0;
    }
    if (!source_->Read(entryName.c_str(), text.data())) {
        ShowError(kEntryMissing);
        ShowError("スクリプトファイルが読み込めませんでした");
        return 0;
    }
    text.pop_back();
    LoadScriptText(context, name, AsText(text));
    return 1;
}

void CGameState::LoadScriptText(ScriptContext& context, std::string_view name, std::string_view text)
{
    context.SetScriptName(name);
    context.SetLineIndex(0);
    PrescanScript(text, lines_, labels_);
    readStatus_->OnScriptLoaded(context);
}

int CGameState::JumpToLabel(ScriptContext& context, std::string_view name)
{
    const int line = labels_.Find(name);
    if (line < 0) return 0;
    context.SetLineIndex(line);
    readStatus_->OnPositionChanged(context);
    return 1;
}
