// The last 100 messages of the story for the backlog view: a ring of entries, each the text
// one <KW> revealed (or the text up to shown choices) laid out on a page of its own, with
// the style and number of the window it came from.
//
// Positions count from the oldest stored message (0) to the newest (Count() - 1). Once the
// ring is full the oldest message sits in the slot the next message will take, so the
// shown range runs from that slot round the end of the ring back to the slot before it;
// a page parked there at <WinClear> would replace the oldest message, so with a full ring
// the cleared page is not parked and the oldest message stays shown.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/script/PageBacklog.h"
#include "game/script/ScriptContextLayout.h"
#include "game/text/TextPage.h"

struct BacklogEntry {
    std::array<uint8_t, text_page::kSize> page{};
    std::array<uint8_t, script_layout::kStyleSize> style{};
    int32_t window = 0;

    TextPageView Page() const { return TextPageView(page.data()); }
};

class BacklogStore : public PageBacklog {
public:
    static constexpr int kCapacity = 100;

    BacklogStore();

    void KeepPage(const ScriptContext& context, int window) override;
    void PageCleared(const ScriptContext& context, int window) override;
    void Clear() override;

    int Count() const { return count_; }
    int WriteIndex() const { return writeIndex_; }
    // The message at `position` (0 the oldest), clamped to the stored ones.
    const BacklogEntry& At(int position) const;
    // The ring slot that holds the message at `position`.
    int SlotOf(int position) const;
    const BacklogEntry& Slot(int slot) const { return entries_[size_t(slot)]; }

private:
    void CopyWindow(const ScriptContext& context, int window, BacklogEntry& entry) const;

    std::vector<BacklogEntry> entries_;
    int writeIndex_ = 0;
    int count_ = 0;
};
