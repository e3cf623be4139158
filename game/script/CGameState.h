// The game state the script engine works on: the loaded script (logical lines, labels),
// the variables and the tables of the script archive. Created once with the application.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/script/LabelTable.h"
#include "game/script/ReadStatusSeam.h"
#include "game/script/ScriptContext.h"
#include "game/script/ScriptEntrySource.h"
#include "game/script/ScriptErrorBoxes.h"
#include "game/script/ScriptLines.h"
#include "game/script/ScriptTables.h"
#include "game/script/VariableStore.h"

class CGameState {
public:
    // Entries larger than this are refused as if memory could not be had: no script or
    // table comes near it, and a corrupt size must not drive the allocation.
    static constexpr uint32_t kMaxEntryBytes = 32u << 20;

    CGameState();

    // The script archive, kept by reference; the archive outlives the game state.
    void UseScriptSource(std::unique_ptr<ScriptEntrySource> source) { source_ = std::move(source); }
    template <class Archive>
    void UseScriptArchive(const Archive& archive)
    {
        UseScriptSource(std::make_unique<ArchiveEntrySource<Archive>>(archive));
    }
    // Null restores the silent default.
    void SetReadStatus(ReadStatusSeam* seam) { readStatus_ = seam ? seam : &noReadStatus_; }

    // Start-up: num.csv, iconlist.csv (both required), highlight.csv, name_plate.csv from
    // the script archive, with their messages. 1 when start-up may go on, 0 when it stops.
    int LoadTables();
    template <class Archive>
    int LoadTables(const Archive& archive)
    {
        UseScriptArchive(archive);
        return LoadTables();
    }

    // Loads and prescans script `name`; 1 on success, 0 (message shown, the lines of the
    // script loaded before kept) on failure.
    int LoadScript(ScriptContext& context, std::string_view name);
    // Reads script `name` whole without loading it; 1 on success, 0 (message shown) on failure.
    int ReadScript(std::string_view name, std::string& text);
    // The same over text already in memory (tests, tools, a save being loaded).
    void LoadScriptText(ScriptContext& context, std::string_view name, std::string_view text);

    // Bytes of script text loaded so far: the interpreter charges a run for its reloads.
    uint64_t ScriptBytesLoaded() const { return scriptBytesLoaded_; }

    std::optional<ScriptLine> FetchLine(int index) const { return lines_.Fetch(index); }
    int LineCount() const { return lines_.Count(); }
    int FindLabel(std::string_view name) const { return labels_.Find(name); }
    int JumpToLabel(ScriptContext& context, std::string_view name);
    const ScriptLines& Lines() const { return lines_; }
    const LabelTable& Labels() const { return labels_; }

    int32_t ResolveValue(std::string_view text) const { return variables_.ResolveValue(text); }
    int32_t GetVariable(std::string_view name) const { return variables_.Get(name); }
    void SetVariable(std::string_view name, int32_t value) { variables_.Set(name, value); }
    void SetVariableSlot(int slot, int32_t value) { variables_.SetSlot(slot, value); }
    void ResetVariables() { variables_.Reset(); }
    VariableStore& Variables() { return variables_; }
    const VariableStore& Variables() const { return variables_; }

    int FindIcon(std::string_view key) const { return tables_.FindIcon(key); }
    std::optional<std::string_view> GetIconFile(int index) const { return tables_.GetIconFile(index); }
    std::optional<std::string_view> FindMask(std::string_view name) const { return tables_.FindMask(name); }
    std::optional<NamePlatePosition> FindNamePlate(std::string_view name) const { return tables_.FindNamePlate(name); }
    ScriptTables& Tables() { return tables_; }

    ReadStatusSeam& ReadStatus() { return *readStatus_; }
    // Every error box of the script engine goes through here.
    ScriptErrorBoxes& ErrorBoxes() { return errorBoxes_; }
    // The state of the running story, made once with the game state.
    ScriptContext& Context() { return *context_; }

private:
    // Reads a table entry whole; shows the missing-entry message on failure.
    bool ReadTable(const char* name, std::vector<uint8_t>& out);

    std::unique_ptr<ScriptEntrySource> source_;
    std::unique_ptr<ScriptContext> context_ = std::make_unique<ScriptContext>();
    NoReadStatus noReadStatus_;
    ReadStatusSeam* readStatus_;
    ScriptLines lines_;
    LabelTable labels_;
    VariableStore variables_;
    ScriptTables tables_;
    ScriptErrorBoxes errorBoxes_;
    uint64_t scriptBytesLoaded_ = 0;
};
