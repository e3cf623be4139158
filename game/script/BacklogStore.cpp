/*
 * Stores backlog messages in a ring of kCapacity entries that is allocated once. KeepPage fills
 * the slot at writeIndex_ and moves on to the next slot. PageCleared parks the cleared page in
 * that same slot without moving on. SlotOf maps oldest-first positions onto slots.
 */
#include "game/script/BacklogStore.h"

#include <algorithm>

#include "game/base/LittleEndian.h"
#include "game/script/ScriptContext.h"
#include "game/text/PageText.h"

BacklogStore::BacklogStore() : entries_(kCapacity) {}

void BacklogStore::CopyWindow(const ScriptContext& context, int window, BacklogEntry& entry) const
{
    const int w = ScriptContext::ClampWindow(window);
    const uint8_t* style = context.Data() + ScriptContext::StyleOffset(w);
    // The clamped index is used both to find the style and as the stored window number, so the
    // entry records the window its style came from.
    std::copy(style, style + entry.style.size(), entry.style.begin());
    entry.window = w;
}

void BacklogStore::KeepPage(const ScriptContext& context, int window)
{
    // This overwrites whatever the slot holds, including a page that PageCleared parked there.
    BacklogEntry& entry = entries_[size_t(writeIndex_)];
    CopyWindow(context, window, entry);
    const TextPageView from = context.Page(window);
    TextPage to(entry.page.data());
    ClearPage(to);
    // Voices first: they decide how many glyph records the page may hold.
    for (int i = 0; i < text_page::kVoiceCount; ++i) to.SetVoiceName(i, from.VoiceName(i));
    to.SetSpeaker(from.Speaker(), from.SpeakerIndex());
    to.SetTextExtent(from.TextRight(), from.TextBottom());
    // Only what this <KW> revealed: the glyphs after the previous one, moved to the start.
    const int count = from.GlyphCount();
    // The clamp keeps `first` within 0..count, so a revealed count above the glyph count stores an
    // empty page instead of a negative count.
    const int first = std::clamp<int>(from.RevealedCount(), 0, count);
    for (int i = first; i < count; ++i) to.SetGlyph(i - first, from.Glyph(i));
    to.SetGlyphCount(count - first);
    // The page is laid out again from the window's left edge, read from the style just copied,
    // because its glyphs were moved to the start.
    LayoutPage(to, int32_t(ReadLe32(entry.style.data() + script_layout::style::left)));

    // With writeIndex_ at 99 the next write goes to slot 0, and count_ stops growing at 100.
    writeIndex_ = (writeIndex_ + 1) % kCapacity;
    count_ = std::min(count_ + 1, kCapacity);
}

void BacklogStore::PageCleared(const ScriptContext& context, int window)
{
    if (count_ == kCapacity) return;
    BacklogEntry& entry = entries_[size_t(writeIndex_)];
    CopyWindow(context, window, entry);
    const uint8_t* page = context.Data() + ScriptContext::PageOffset(ScriptContext::ClampWindow(window));
    std::copy(page, page + entry.page.size(), entry.page.begin());
}

void BacklogStore::Clear()
{
    writeIndex_ = 0;
    count_ = 0;
}

int BacklogStore::SlotOf(int position) const
{
    const int p = std::clamp(position, 0, std::max(count_ - 1, 0));
    // The second modulo turns C++'s negative remainder into a slot. For example, with count_ 100,
    // writeIndex_ 7 and position 0: (7-100+0)%100 = -93, +100 = 7, %100 = 7, which is the oldest
    // slot. With count_ 0, p clamps to 0 and the result is writeIndex_.
    return ((writeIndex_ - count_ + p) % kCapacity + kCapacity) % kCapacity;
}

const BacklogEntry& BacklogStore::At(int position) const
{
    return entries_[size_t(SlotOf(position))];
}
