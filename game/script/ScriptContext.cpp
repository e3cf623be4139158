/*
 * Holds the whole interpreter state as one fixed-size byte array and reads and writes its fields
 * at the offsets of script_layout, as little-endian integers or NUL-padded texts. Every accessor
 * checks its offset against the array, so an offset outside it reads as 0 or an empty view and
 * writes nothing. Reset writes the start-of-story defaults over a zeroed record, and Load replaces
 * the whole record from a save.
 */
#include "game/script/ScriptContext.h"

#include <cstring>

#include "game/base/LittleEndian.h"
#include "game/base/SjisText.h"

using namespace script_layout;

namespace {
// The default face of message text.
constexpr const char kDefaultFace[] = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // "ＭＳ ゴシック"
constexpr int kDefaultGlyphSize = 18;
constexpr int kDefaultLayerDepth = 100;
}  // namespace

int32_t ScriptContext::Int(size_t offset) const
{
    // The record is 66504 bytes, so size() - 4 cannot wrap; an offset of 66501 or more is refused
    // because its four bytes would run past the end.
    if (offset > bytes_.size() - 4) return 0;
    return static_cast<int32_t>(ReadLe32(bytes_.data() + offset));
}

void ScriptContext::SetInt(size_t offset, int32_t value)
{
    if (offset > bytes_.size() - 4) return;
    WriteLe32(bytes_.data() + offset, static_cast<uint32_t>(value));
}

uint8_t ScriptContext::Byte(size_t offset) const
{
    return offset < bytes_.size() ? bytes_[offset] : 0;
}

void ScriptContext::SetByte(size_t offset, uint8_t value)
{
    if (offset < bytes_.size()) bytes_[offset] = value;
}

std::string_view ScriptContext::Text(size_t offset, size_t size) const
{
    if (offset >= bytes_.size() || size > bytes_.size() - offset) return {};
    const char* p = reinterpret_cast<const char*>(bytes_.data() + offset);
    // strnlen stops at the field end, so a field with no NUL gives all of its size bytes.
    return std::string_view(p, strnlen(p, size));
}

void ScriptContext::SetText(size_t offset, size_t size, std::string_view text)
{
    if (size == 0 || offset >= bytes_.size() || size > bytes_.size() - offset) return;
    // One byte is kept for the terminator: with size 32 a 40-byte text keeps 31 bytes, or 30 when
    // byte 31 would start a two-byte character.
    const size_t length = SjisPrefixLength(text, size - 1);
    uint8_t* p = bytes_.data() + offset;
    if (length != 0)  // an empty view may carry a null pointer, which memcpy must not see
        std::memcpy(p, text.data(), length);
    // The rest of the field is zeroed so no bytes of an older, longer text stay behind in the
    // record that saves store.
    std::memset(p + length, 0, size - length);
}

uint8_t* ScriptContext::Bytes(size_t offset, size_t size)
{
    if (offset >= bytes_.size() || size > bytes_.size() - offset) return nullptr;
    return bytes_.data() + offset;
}

std::string_view ScriptContext::ScriptName() const
{
    return Text(scriptName.offset, scriptName.size);
}

void ScriptContext::SetScriptName(std::string_view name)
{
    SetText(scriptName.offset, scriptName.size, name);
}

int ScriptContext::CurrentWindowIndex() const
{
    const int32_t window = CurrentWindow();
    return window >= 0 && window < kWindowCount ? window : 0;
}

void ScriptContext::Load(const uint8_t* record)
{
    std::memcpy(bytes_.data(), record, bytes_.size());
    SetInt(textPointer.offset, 0);
}

void ScriptContext::ResetLayer(size_t offset)
{
    SetInt(offset + layer::slot, -1);
    SetInt(offset + layer::depth, kDefaultLayerDepth);
    SetInt(offset + layer::rate, 0);
}

void ScriptContext::Reset()
{
    bytes_.fill(0);
    for (int w = 0; w < kWindowCount; ++w) {
        SetInt(PageOffset(w) + page::speakerIndex, -1);
        const size_t style = StyleOffset(w);
        SetByte(style + style::colour + 0, 255);
        SetByte(style + style::colour + 1, 255);
        SetByte(style + style::colour + 2, 255);
        SetInt(style + style::glyphWidth, kDefaultGlyphSize);
        SetInt(style + style::glyphHeight, kDefaultGlyphSize);
        SetText(style + style::faceName, kNameSize, kDefaultFace);
    }
    for (const Field& scene : {currentScene, nextScene})
        for (int i = 0; i < kSceneLayerCount; ++i) ResetLayer(scene.offset + i * kLayerSize);
    for (int i = 0; i < kUiLayerCount; ++i) ResetLayer(uiLayers.offset + i * kLayerSize);
    SetInt(windowPosCustom.offset, 1);
}
