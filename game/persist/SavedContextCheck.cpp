/*
 * Decides whether a script context read from a save can be resumed, by checking its counts,
 * indexes and names against the sizes the game uses. Each text field must hold a zero within its
 * fixed size, and each count or index must fall inside its table. The picture pool must also fit
 * its pixel budget. IsLoadableContext checks the top-level fields, each window, the choices, both
 * scenes, the UI layers, the sound channels and the pool, stopping at the first failure.
 */
#include "game/persist/SavedContextCheck.h"

#include "game/script/CPicturePool.h"
#include "game/script/ScriptContext.h"

namespace {
using namespace script_layout;

constexpr int kPageGlyphs = 200;
constexpr int kPageRubies = 16;
constexpr int kRubyGlyphs = 64;
constexpr int kSpeakers = 40;
constexpr size_t kRubyEntrySize = 24;
constexpr size_t kRubyCountOffset = 6820;
constexpr size_t kRubyEntriesOffset = 6436;
constexpr size_t kRubyGlyphCountOffset = 8872;
constexpr size_t kFileNameSize = 32;
// No picture of the game is larger.
constexpr int kMaxPictureSide = 8192;

// Both ends are inclusive.
bool InRange(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

// A zero anywhere in the field passes, so a later string read of it stops within its bytes.
bool Terminated(const ScriptContext& context, size_t offset, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (context.Byte(offset + i) == 0) return true;
    return false;
}

bool PageOk(const ScriptContext& context, int window)
{
    const size_t page = ScriptContext::PageOffset(window);
    const int32_t glyphs = context.Int(page + page::glyphCount);
    const int32_t rubies = context.Int(page + kRubyCountOffset);
    if (!InRange(glyphs, 0, kPageGlyphs) || !InRange(rubies, 0, kPageRubies)) return false;
    if (!InRange(context.Int(page + kRubyGlyphCountOffset), 0, kRubyGlyphs)) return false;
    // The revealed count is bounded by this page's own glyph count, which has already been limited
    // to 200.
    if (!InRange(context.Int(page + page::revealedCount), 0, glyphs)) return false;
    // -1 is accepted along with the 40 speaker indexes.
    if (!InRange(context.Int(page + page::speakerIndex), -1, kSpeakers - 1)) return false;
    // The loop runs over the checked ruby count, so it reads at most 16 entries.
    for (int r = 0; r < rubies; ++r) {
        const size_t entry = page + kRubyEntriesOffset + size_t(r) * kRubyEntrySize;
        if (!InRange(context.Int(entry), 0, kPageGlyphs) || !InRange(context.Int(entry + 20), 0, 2 * kPageGlyphs))
            return false;
    }
    for (int v = 0; v < 3; ++v)
        if (!Terminated(context, page + page::voiceNames + size_t(v) * kFileNameSize, kFileNameSize)) return false;
    return Terminated(context, page + page::speaker, kNameSize);
}

bool LayerOk(const ScriptContext& context, size_t layerOffset)
{
    // -1 is accepted along with every pool slot index.
    return InRange(context.Int(layerOffset + layer::slot), -1, kPoolSlots - 1) &&
           Terminated(context, layerOffset + layer::pictureName, kNameSize);
}

bool SceneOk(const ScriptContext& context, size_t sceneOffset)
{
    for (int i = 0; i < kSceneLayerCount; ++i) {
        if (!LayerOk(context, sceneOffset + size_t(i) * kLayerSize)) return false;
        if (!InRange(context.Int(sceneOffset + scene::order + size_t(i) * 4), 0, kSceneLayerCount - 1)) return false;
    }
    return Terminated(context, sceneOffset + scene::overlayName, kNameSize);
}

// Plain slots are screen-sized at most, and the slots in use may not ask for more than the
// pool will hold: a save is rebuilt from these sizes.
bool PoolOk(const ScriptContext& context)
{
    uint64_t pixels = 0;
    for (int slot = 0; slot < kPoolSlots; ++slot) {
        const size_t record = surfacePool.offset + size_t(slot) * kPoolRecordSize;
        const int32_t refCount = context.Int(record + pool_record::refCount);
        const int32_t width = context.Int(record + pool_record::width);
        const int32_t height = context.Int(record + pool_record::height);
        // The sign and name are checked for every slot, used or not.
        if (refCount < 0 || !Terminated(context, record + pool_record::name, kNameSize)) return false;
        if (!InRange(width, 0, kMaxPictureSide) || !InRange(height, 0, kMaxPictureSide)) return false;
        // Unused slots add nothing to the pixel total.
        if (refCount == 0) continue;
        if (context.Text(record + pool_record::name, kNameSize) == CPicturePool::kPlainName &&
            (width > CPicturePool::kMaxPlainWidth || height > CPicturePool::kMaxPlainHeight))
            return false;
        // 64-bit products and sum: one slot can reach 8192 * 8192 = 67108864 pixels.
        pixels += uint64_t(width) * uint64_t(height);
    }
    return pixels <= CPicturePool::kPixelBudget;
}

bool ChoicesOk(const ScriptContext& context)
{
    // A count may equal its table size, but each stored choice number below must be under it.
    if (!InRange(context.Int(choiceCount.offset), 0, kChoiceCount)) return false;
    if (!InRange(context.Int(maskChoiceCount.offset), 0, kMaskChoiceCount)) return false;
    if (!InRange(context.Int(choiceMode.offset), 0, 2)) return false;
    for (int n = 0; n < kChoiceCount; ++n)
        if (context.Byte(ScriptContext::ChoiceOffset(n) + choice::number) >= kChoiceCount) return false;
    for (int n = 0; n < kMaskChoiceCount; ++n)
        if (context.Byte(ScriptContext::MaskChoiceOffset(n) + choice::number) >= kMaskChoiceCount) return false;
    return Terminated(context, maskImage.offset, maskImage.size);
}
}  // namespace

bool IsLoadableContext(const ScriptContext& context)
{
    // An empty script name fails along with an unterminated one.
    if (context.ScriptName().empty() || !Terminated(context, scriptName.offset, scriptName.size)) return false;
    if (!Terminated(context, sceneName.offset, sceneName.size)) return false;
    if (context.LineIndex() < 0) return false;
    if (!InRange(context.CurrentWindow(), 0, kWindowCount - 1)) return false;
    // The depth may reach kCallStackSize - 1, and only the call entries below it are checked.
    if (!InRange(context.CallDepth(), 0, kCallStackSize - 1)) return false;
    for (int n = 0; n < context.CallDepth(); ++n) {
        if (!Terminated(context, ScriptContext::CallScriptOffset(n), kCallNameSize)) return false;
        if (context.Int(ScriptContext::CallLineOffset(n)) < 0) return false;
    }
    for (int w = 0; w < kWindowCount; ++w) {
        if (!PageOk(context, w)) return false;
        if (!Terminated(context, ScriptContext::WindowRecordOffset(w) + window_record::imageName, kNameSize))
            return false;
        if (!Terminated(context, ScriptContext::StyleOffset(w) + style::faceName, kNameSize)) return false;
    }
    if (!ChoicesOk(context)) return false;
    if (!SceneOk(context, currentScene.offset) || !SceneOk(context, nextScene.offset)) return false;
    for (int i = 0; i < kUiLayerCount; ++i) {
        if (!LayerOk(context, uiLayers.offset + size_t(i) * kLayerSize)) return false;
        if (!InRange(context.Int(uiOrder.offset + size_t(i) * 4), 0, kUiLayerCount - 1)) return false;
    }
    for (int c = 0; c < kChannelCount; ++c)
        if (!Terminated(context, ScriptContext::ChannelOffset(c) + channel::fileName, kFileNameSize)) return false;
    // The pool check runs last; it is the only one that sums over many slots.
    return Terminated(context, weather.offset + weather_field::snowPicture, kNameSize) && PoolOk(context);
}
