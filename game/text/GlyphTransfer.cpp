/*
 * Writes one character from the glyph work area into a surface, in the surface's pixel format. The
 * public entry points choose a format traits type through pixel::DispatchFormat and call a
 * template that switches on the style. Each style visits the cell's visible pixels through
 * ForEachPixel, which maps cell pixel (i, j) to work-area position (origin + scale * i, origin +
 * scale * j). TransferWithPlane also updates the target's coverage plane, while BlendIntoColours
 * mixes colours only and draws nothing for the two non-antialiased styles.
 */
#include "game/text/GlyphTransfer.h"

#include "game/graphics/CAlphaPlane.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/PixelFormat.h"

using text::Rgb;

namespace {

constexpr int kStride = CGlyphWorkArea::kWidth;
constexpr uint32_t kOutlineGrey = 128;

// Calls fn(pixel, plane byte, work x, work y) for every visible pixel of the cell.
template <class F, class Fn>
void ForEachPixel(CDirectDrawSurface& target, CAlphaPlane* plane, const GlyphCell& cell, Fn fn)
{
    uint8_t opaque = 255;
    for (int j = cell.j0; j < cell.j1; ++j) {
        const int ty = int(cell.y + j);
        uint8_t* row = target.Row(ty);
        uint8_t* alphaRow = plane ? plane->Row(ty) : nullptr;
        // Work rows advance by scale for each target row, so at scale 2 each target pixel sits on
        // the top-left of a 2 x 2 work block.
        const int wy = cell.origin + cell.scale * j;
        for (int i = cell.i0; i < cell.i1; ++i) {
            const int tx = int(cell.x + i);
            // With no plane, the callback gets this scratch byte, reset to 255 before each pixel,
            // so compositing sees full opacity and anything a style writes to it goes nowhere.
            opaque = 255;
            fn(row + size_t(tx) * F::kBytesPerPixel, alphaRow ? alphaRow[tx] : opaque,
               cell.origin + cell.scale * i, wy);
        }
    }
}

uint32_t OutlineChannel(uint8_t value, uint32_t text)
{
    // Text pixels take the colour channel, grey outline pixels take 128, and anything else is
    // black.
    return value == CGlyphWorkArea::kText ? text : value == CGlyphWorkArea::kGrey ? kOutlineGrey : 0;
}

// The 2 x 2 block of the outline picture at (x, y), averaged per channel.
Rgb OutlineAverage(const CGlyphWorkArea& work, int x, int y, Rgb colour)
{
    const uint8_t* top = work.Outline(x, y);
    // kStride is the work area's width, so this points at the row below.
    const uint8_t* bottom = top + kStride;
    const uint8_t values[4] = {top[0], top[1], bottom[0], bottom[1]};
    Rgb sum;
    for (uint8_t v : values) {
        sum.r += OutlineChannel(v, colour.r);
        sum.g += OutlineChannel(v, colour.g);
        sum.b += OutlineChannel(v, colour.b);
    }
    // Each channel is the mean of four: two text pixels of red 200, one grey and one empty give
    // (200 + 200 + 128 + 0) / 4 = 132.
    return {sum.r / 4, sum.g / 4, sum.b / 4};
}

template <class F>
void TransferWithPlaneIn(GlyphStyle style, CDirectDrawSurface& target, CAlphaPlane* plane,
                         const CGlyphWorkArea& work, const GlyphCell& cell, Rgb colour)
{
    switch (style) {
    case GlyphStyle::kPlain:
        ForEachPixel<F>(target, plane, cell, [&](uint8_t* p, uint8_t& alpha, int x, int y) {
            // Plain style is all or nothing: any mark sets the colour and makes the pixel fully
            // opaque.
            if (!*work.Marks(x, y)) return;
            text::StoreRgb<F>(p, colour);
            alpha = 255;
        });
        break;
    case GlyphStyle::kAntialiased:
        ForEachPixel<F>(target, plane, cell, [&](uint8_t* p, uint8_t& alpha, int x, int y) {
            const uint32_t k = text::CoverageCount(work.Marks(x, y), kStride);
            if (!k) return;
            // Coverage becomes an alpha by a rule that depends on the pixel format, and is
            // composited over the existing pixel together with its current plane alpha.
            const uint32_t coverage = text::CoverageAlpha(F::kCode, k);
            text::StoreRgb<F>(p, text::CompositeOver(text::LoadRgb<F>(p), alpha, colour, coverage));
        });
        break;
    case GlyphStyle::kOutlined:
        ForEachPixel<F>(target, plane, cell, [&](uint8_t* p, uint8_t& alpha, int x, int y) {
            // Outlined pixels are set wherever the flag picture is nonzero, which takes in the
            // grey outline, and they become opaque.
            if (!*work.Flags(x, y)) return;
            text::StoreRgb<F>(p, OutlineAverage(work, x, y, colour));
            alpha = 255;
        });
        break;
    case GlyphStyle::kAntialiasedOutlined:
        ForEachPixel<F>(target, plane, cell, [&](uint8_t* p, uint8_t& alpha, int x, int y) {
            const uint32_t k = text::CoverageCount(work.Flags(x, y), kStride);
            if (!k) return;
            const Rgb over = OutlineAverage(work, x, y, colour);
            text::StoreRgb<F>(p, text::CompositeOver(text::LoadRgb<F>(p), alpha, over, text::EighthsAlpha(k)));
        });
        break;
    }
}

template <class F>
void BlendIntoColoursIn(GlyphStyle style, CDirectDrawSurface& target, const CGlyphWorkArea& work,
                        const GlyphCell& cell, Rgb colour)
{
    const bool outlined = style == GlyphStyle::kAntialiasedOutlined;
    // Only the antialiased styles blend; plain and outlined leave the target untouched.
    if (!outlined && style != GlyphStyle::kAntialiased) return;
    // No plane is passed, so the coverage argument is the scratch 255 and goes unused.
    ForEachPixel<F>(target, nullptr, cell, [&](uint8_t* p, uint8_t&, int x, int y) {
        const uint32_t k = text::CoverageCount(outlined ? work.Flags(x, y) : work.Marks(x, y), kStride);
        if (!k) return;
        const Rgb over = outlined ? OutlineAverage(work, x, y, colour) : colour;
        text::StoreRgb<F>(p, text::BlendEighths(text::LoadRgb<F>(p), over, k));
    });
}

}  // namespace

void TransferWithPlane(GlyphStyle style, CDirectDrawSurface& target, CAlphaPlane* plane,
                       const CGlyphWorkArea& work, const GlyphCell& cell, Rgb colour)
{
    // The traits object only carries its type; the template is instantiated once per format the
    // dispatcher handles.
    pixel::DispatchFormat(target.GetFormat(), [&](auto traits) {
        TransferWithPlaneIn<decltype(traits)>(style, target, plane, work, cell, colour);
    });
}

void BlendIntoColours(GlyphStyle style, CDirectDrawSurface& target, const CGlyphWorkArea& work,
                      const GlyphCell& cell, Rgb colour)
{
    pixel::DispatchFormat(target.GetFormat(), [&](auto traits) {
        BlendIntoColoursIn<decltype(traits)>(style, target, work, cell, colour);
    });
}
