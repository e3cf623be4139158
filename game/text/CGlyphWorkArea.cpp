/*
 * Manages three kWidth x kHeight byte planes that share one row-major layout. Create allocates all
 * three zeroed and keeps none unless every allocation succeeds. Draw writes glyph marks, and
 * BuildOutline derives the flags and outline planes from those marks, so it must follow Draw over
 * the same region.
 */
#include "game/text/CGlyphWorkArea.h"

#include <algorithm>
#include <cstring>
#include <new>

int CGlyphWorkArea::Create()
{
    if (IsCreated()) return 0;
    const size_t size = size_t(kWidth) * kHeight;
    std::unique_ptr<uint8_t[]> marks(new (std::nothrow) uint8_t[size]());
    std::unique_ptr<uint8_t[]> flags(new (std::nothrow) uint8_t[size]());
    std::unique_ptr<uint8_t[]> outline(new (std::nothrow) uint8_t[size]());
    // Nothing is assigned on failure, so IsCreated stays false and Create can be called again.
    if (!marks || !flags || !outline) return 1;
    marks_ = std::move(marks);
    flags_ = std::move(flags);
    outline_ = std::move(outline);
    return 0;
}

void CGlyphWorkArea::Draw(const platform::GlyphImage* glyph, int x, int y, int regionWidth, int regionHeight)
{
    regionWidth = std::clamp(regionWidth, 0, kWidth);
    regionHeight = std::clamp(regionHeight, 0, kHeight);
    // Only the region's rows are cleared, up to regionWidth bytes each; the rest of the plane
    // keeps old marks.
    for (int j = 0; j < regionHeight; ++j) std::memset(marks_.get() + Offset(0, j), 0, size_t(regionWidth));
    if (!glyph) return;
    // 64-bit arithmetic keeps the position plus the glyph offset from overflowing.
    const int64_t left = int64_t(x) + glyph->left, top = int64_t(y) + glyph->top;
    // Columns are clipped on both sides: left -3, glyph width 10 and region 8 give i from 3 to
    // min(10, 11) = 10.
    const int64_t i0 = std::max<int64_t>(0, -left), i1 = std::min<int64_t>(glyph->width, regionWidth - left);
    const int64_t j0 = std::max<int64_t>(0, -top), j1 = std::min<int64_t>(glyph->height, regionHeight - top);
    for (int64_t j = j0; j < j1; ++j) {
        const uint8_t* from = glyph->marks.data() + size_t(j) * size_t(glyph->width);
        uint8_t* to = marks_.get() + Offset(0, int(top + j));
        // Glyph marks are one byte per pixel, in rows of glyph->width bytes.
        for (int64_t i = i0; i < i1; ++i) to[left + i] = from[i];
    }
}

void CGlyphWorkArea::BuildOutline(int x0, int y0, int x1, int y1, bool wide)
{
    for (int y = y0; y < y1; ++y) {
        const uint8_t* m = Marks(0, y);
        uint8_t* flags = flags_.get() + Offset(0, y);
        uint8_t* outline = outline_.get() + Offset(0, y);
        for (int x = x0; x < x1; ++x) {
            const bool marked = m[x] != 0;
            // Neighbours are read up to two steps away in each direction, which is why the range
            // must lie inside the cleared margin.
            const bool near = m[x - 1] | m[x + 1] | m[x - kWidth] | m[x + kWidth];
            const bool far = m[x - 2] | m[x + 2] | m[x - 2 * kWidth] | m[x + 2 * kWidth];
            // An unmarked sub-pixel with a marked right neighbour becomes kGrey and is flagged.
            outline[x] = marked ? kText : near ? kGrey : kBlack;
            // With wide, a sub-pixel whose only marks are two steps away is flagged but stays
            // kBlack in the outline.
            flags[x] = marked || near || (wide && far);
        }
    }
}
