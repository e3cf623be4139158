/*
 * Draws the marked pixels of a glyph in one solid colour. The glyph box is first clipped to the
 * surface, so the inner loop needs no bounds tests.
 */
#include <algorithm>
#include <cstdint>

#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/PixelFormat.h"

int CDirectDrawSurface::DrawGlyph(int x, int y, const platform::GlyphImage& glyph, uint8_t r, uint8_t g, uint8_t b)
{
    if (!HasPixels()) return 3;
    // Wide arithmetic: positions come from callers that may be far outside.
    const int64_t left = int64_t(x) + glyph.left, top = int64_t(y) + glyph.top;
    // Example: left = -3 and glyph width 10 on a 640-wide surface give i0 = 3 and i1 = 10.
    const int64_t i0 = std::max<int64_t>(0, -left), i1 = std::min<int64_t>(glyph.width, GetWidth() - left);
    const int64_t j0 = std::max<int64_t>(0, -top), j1 = std::min<int64_t>(glyph.height, GetHeight() - top);
    // 1 means nothing lands on the surface, which is distinct from 3 for a surface without pixels.
    if (i0 >= i1 || j0 >= j1) return 1;
    pixel::DispatchFormat(format_, [&](auto traits) {
        using F = decltype(traits);
        for (int64_t j = j0; j < j1; ++j) {
            uint8_t* row = Row(int(top + j));
            for (int64_t i = i0; i < i1; ++i) {
                if (!glyph.Marked(int(i), int(j))) continue;
                uint8_t* p = row + (left + i) * F::kBytesPerPixel;
                // Packed formats keep each channel's top bits; byte formats store the exact bytes,
                // with X = 0 in 8888.
                if constexpr (F::kIsPacked16)
                    F::Store(p, F::Encode(r, g, b));
                else
                    F::StoreRgb(p, r, g, b);
            }
        }
    });
    return 0;
}
