// The state of a running story, kept as the little-endian byte image that save files store
// whole. Accessors read and write fields at their fixed offsets, so saving is a plain copy
// and no field is ever reinterpreted through a struct cast.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/script/ScriptContextLayout.h"
#include "game/text/TextPage.h"

class ScriptContext {
public:
    ScriptContext() { bytes_.fill(0); }

    // Everything as at the start of a story (variables and backlog are reset elsewhere).
    void Reset();

    // The raw record, for save files; Load also clears the meaningless text pointer.
    const uint8_t* Data() const { return bytes_.data(); }
    static constexpr size_t Size() { return script_layout::kRecordSize; }
    void Load(const uint8_t* record);

    // Generic field access by offset; out-of-record access is a programming error and is
    // refused (reads give 0).
    int32_t Int(size_t offset) const;
    void SetInt(size_t offset, int32_t value);
    uint8_t Byte(size_t offset) const;
    void SetByte(size_t offset, uint8_t value);
    // A NUL-terminated text stored in a field of `size` bytes.
    std::string_view Text(size_t offset, size_t size) const;
    // Stores at most size - 1 bytes, never splitting a two-byte character, and zero-fills
    // the rest of the field.
    void SetText(size_t offset, size_t size, std::string_view text);
    uint8_t* Bytes(size_t offset, size_t size);

    std::string_view ScriptName() const;
    void SetScriptName(std::string_view name);
    int32_t LineIndex() const { return Int(script_layout::lineIndex.offset); }
    void SetLineIndex(int32_t index) { SetInt(script_layout::lineIndex.offset, index); }
    int32_t CurrentWindow() const { return Int(script_layout::currentWindow.offset); }
    // The window text goes to; a value outside 0 to 2 (from an edited save) means window 0.
    int CurrentWindowIndex() const;
    int32_t CallDepth() const { return Int(script_layout::callDepth.offset); }
    void SetCallDepth(int32_t depth) { SetInt(script_layout::callDepth.offset, depth); }

    // The page of window 0 to 2 (another number means window 0).
    TextPage Page(int window) { return TextPage(bytes_.data() + PageOffset(ClampWindow(window))); }
    TextPageView Page(int window) const { return TextPageView(bytes_.data() + PageOffset(ClampWindow(window))); }

    static constexpr size_t PageOffset(int window) { return script_layout::pages.offset + window * script_layout::kPageSize; }
    static constexpr size_t StyleOffset(int window) { return script_layout::styles.offset + window * script_layout::kStyleSize; }
    static constexpr size_t WindowRecordOffset(int window) { return script_layout::windowRecords.offset + window * script_layout::kWindowRecordSize; }
    static constexpr size_t ChoiceOffset(int n) { return script_layout::choices.offset + n * script_layout::kChoiceSize; }
    static constexpr size_t MaskChoiceOffset(int n) { return script_layout::maskChoices.offset + n * script_layout::kChoiceSize; }
    static constexpr size_t CallScriptOffset(int n) { return script_layout::callScripts.offset + n * script_layout::kCallNameSize; }
    static constexpr size_t CallLineOffset(int n) { return script_layout::callLines.offset + n * 4; }
    // Window 0 to 2; another number means window 0.
    static constexpr int ClampWindow(int window) { return window >= 0 && window < script_layout::kWindowCount ? window : 0; }
    static constexpr size_t ChannelOffset(int n) { return script_layout::channels.offset + n * script_layout::kChannelSize; }

private:
    void ResetLayer(size_t offset);

    std::array<uint8_t, script_layout::kRecordSize> bytes_;
};
