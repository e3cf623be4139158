/*
 * Tracks which of a page's first 192 glyphs are waiting, started or shown, and copies each glyph's
 * cell from a fully drawn source surface into a target as its turn comes. StartReveal sets the
 * states and the timer, then RevealStep runs once per frame. Each call copies the glyphs already
 * started, with their shadow rows and any ruby over them, through ShowGlyph and CopyTextCell, then
 * starts at most one more once the interval has passed. With a nonzero interval, a glyph therefore
 * appears on the call after the one that starts it.
 */
#include "game/text/CTextReveal.h"

#include <algorithm>
#include <cstring>

#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/PixelFormat.h"

void CopyTextCell(const CDirectDrawSurface& source, CDirectDrawSurface& target, int x, int y, int w, int h)
{
    // Both surfaces must hold pixels of one format; the rectangle is clipped to the origin and to
    // both surfaces' sizes, e.g. x = -3, w = 10 copies columns 0 to 6.
    if (!source.HasPixels() || !target.HasPixels() || source.GetFormat() != target.GetFormat()) return;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min({x + w, source.GetWidth(), target.GetWidth()});
    const int bottom = std::min({y + h, source.GetHeight(), target.GetHeight()});
    if (left >= right || top >= bottom) return;
    target.Blt(left, top, right - left, bottom - top, &source, left, top, 0);
    const CAlphaPlane* from = source.GetAlphaPlane();
    CAlphaPlane* to = target.GetAlphaPlane();
    // Coverage bytes are copied row by row only when both planes hold data, clipped again to both
    // planes' sizes.
    if (!from->HasData() || !to->HasData()) return;
    const int planeRight = std::min({right, from->GetWidth(), to->GetWidth()});
    const int planeBottom = std::min({bottom, from->GetHeight(), to->GetHeight()});
    for (int row = top; row < planeBottom; ++row)
        if (left < planeRight) std::memcpy(to->Row(row) + left, from->Row(row) + left, size_t(planeRight - left));
}

namespace {
// The glyph's cell with the two rows of shadow below it (the shadow's columns beside it
// belong to the next cell, which shows next), and the ruby that starts over it (ruby sits in
// the 7 rows above its line's text).
void ShowGlyph(TextPageView page, int index, const CDirectDrawSurface& source, CDirectDrawSurface& target)
{
    const GlyphRecord glyph = page.Glyph(index);
    CopyTextCell(source, target, glyph.x, glyph.y, glyph.width, glyph.height + 2);
    for (int r = 0; r < page.RubyCount(); ++r) {
        const RubyEntry ruby = page.Ruby(r);
        if (ruby.firstGlyph != index) continue;
        // End of the ruby's base text, taking each base byte as half this glyph's width: x = 100,
        // width 18, baseBytes 4 gives 136. Ruby marks match if they lie within 7 pixels per ruby
        // byte on either side and their bottom edge meets the glyph's top.
        const int baseRight = glyph.x + glyph.width * ruby.baseBytes / 2;
        const int spread = 7 * int(ruby.text.size());
        for (int g = 0; g < page.RubyGlyphCount(); ++g) {
            const GlyphRecord mark = page.RubyGlyph(g);
            if (mark.y + mark.height == glyph.y && mark.x >= glyph.x - spread && mark.x < baseRight + spread)
                CopyTextCell(source, target, mark.x, mark.y, mark.width, mark.height);
        }
    }
}
}  // namespace

void CTextReveal::StartReveal(TextPageView page, int from, uint32_t intervalMs, uint32_t now)
{
    count_ = std::min(page.GlyphCount(), kEntries);
    from = std::clamp(from, 0, count_);
    // Slots past count_ are set to shown so that IsDone, which scans all 192 slots for started
    // ones, ignores them.
    for (int i = 0; i < kEntries; ++i) state_[size_t(i)] = i < from ? kShown : i < count_ ? kWaiting : kShown;
    interval_ = intervalMs;
    // The first waiting glyph starts on the first step.
    lastStart_ = now - intervalMs;
}

void CTextReveal::Clear()
{
    state_.fill(kShown);
    count_ = 0;
}

bool CTextReveal::IsDone() const { return Waiting() == 0 && std::none_of(state_.begin(), state_.end(), [](uint8_t s) { return s == kStarted; }); }

int CTextReveal::Waiting() const
{
    return int(std::count(state_.begin(), state_.begin() + count_, uint8_t(kWaiting)));
}

bool CTextReveal::RevealStep(TextPageView page, uint32_t now, const CDirectDrawSurface& source,
                             CDirectDrawSurface& target)
{
    // A zero interval starts every waiting glyph at once, so this same call shows them all and
    // returns true.
    if (interval_ == 0)
        for (int i = 0; i < count_; ++i)
            if (state_[size_t(i)] == kWaiting) state_[size_t(i)] = kStarted;
    // Glyphs started by an earlier call are shown before a new one starts.
    for (int i = 0; i < count_; ++i) {
        if (state_[size_t(i)] != kStarted) continue;
        state_[size_t(i)] = kShown;
        ShowGlyph(page, i, source, target);
    }
    // Only the first waiting glyph in index order starts, and lastStart_ moves only when one does.
    if (interval_ != 0 && now - lastStart_ >= interval_) {
        for (int i = 0; i < count_; ++i)
            if (state_[size_t(i)] == kWaiting) {
                state_[size_t(i)] = kStarted;
                lastStart_ = now;
                break;
            }
    }
    return IsDone();
}
