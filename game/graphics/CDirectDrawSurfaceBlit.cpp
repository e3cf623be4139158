// The basic operations of CDirectDrawSurface: copies, keyed and alpha copies, fills,
// tints and cross-fades. Each picks its format once and runs a loop templated on it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "game/base/CLog.h"
#include "game/graphics/BlendKernels.h"
#include "game/graphics/BlendTables.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/PixelFormat.h"

namespace {

// The order in which a copy visits its pixels. A copy of a surface onto itself that moves
// the picture down or right must read each source pixel before it writes over it, so it
// walks from the bottom row up, or within a row from the right; then the result is the
// source as it was before the copy.
struct CopyOrder {
    bool bottomUp = false;
    bool rightToLeft = false;

    CopyOrder(bool ontoItself, const ClippedCopy& c)
        : bottomUp(ontoItself && c.dy > c.sy), rightToLeft(ontoItself && c.dy == c.sy && c.dx > c.sx)
    {
    }
    int Row(int k, int rows) const { return bottomUp ? rows - 1 - k : k; }
    int Column(int k, int columns) const { return rightToLeft ? columns - 1 - k : k; }
};

// The keyed copy of a row runs forward, so a copy onto itself moving right within its row
// goes pixel by pixel from the right instead.
template <class F>
void KeyedCopyRow(uint8_t* out, const uint8_t* in, int width, const CopyOrder& order)
{
    constexpr int n = F::kBytesPerPixel;
    if (order.rightToLeft) {
        for (int k = 0; k < width; ++k) {
            const size_t at = size_t(order.Column(k, width)) * n;
            if (!F::IsColourKey(in + at)) std::memcpy(out + at, in + at, n);
        }
        return;
    }
    const BlendKernels& kernels = ActiveBlendKernels();
    if constexpr (F::kIsPacked16) kernels.Packed16(F::kCode).keyedCopy(out, in, size_t(width));
    else if constexpr (n == 4) kernels.keyedCopy32(out, in, size_t(width));
    else kernels.keyedCopy24(out, in, size_t(width));
}

// `over` on `under` into `out` with a weight per pixel: the M rule in 16 bits, the table
// blend otherwise.
template <class F>
void BlendRowPerPixel(uint8_t* out, const uint8_t* under, const uint8_t* over, const uint8_t* weights,
                      int width)
{
    const BlendKernels& kernels = ActiveBlendKernels();
    if constexpr (F::kIsPacked16) kernels.Packed16(F::kCode).blendPerPixel(out, under, over, weights, size_t(width));
    else if constexpr (F::kBytesPerPixel == 4) kernels.blendPixels32(out, under, over, weights, size_t(width));
    else kernels.blendPixels24(out, under, over, weights, size_t(width));
}

template <class F>
void AlphaCopyRow(uint8_t* out, const uint8_t* in, const uint8_t* alpha, int width)
{
    if constexpr (F::kCode != pixel::kFormatDib) {
        BlendRowPerPixel<F>(out, out, in, alpha, width);
    } else {
        // The GDI path rounds its own way: ((s - d) a + 255 d + 255) >> 8.
        constexpr int n = F::kBytesPerPixel;
        for (int i = 0; i < width; ++i) {
            for (int k = 0; k < n; ++k) {
                const int s = in[n * i + k], d = out[n * i + k];
                out[n * i + k] = uint8_t(((s - d) * alpha[i] + 255 * d + 255) >> 8);
            }
        }
    }
}

// One weight for all: (over a + under (256 - a)) >> 8 in 16 bits, the table blend otherwise.
template <class F>
void BlendRowConstant(uint8_t* out, const uint8_t* under, const uint8_t* over, int width, uint8_t a)
{
    const BlendKernels& kernels = ActiveBlendKernels();
    if constexpr (F::kIsPacked16) kernels.Packed16(F::kCode).blendConstant(out, under, over, size_t(width), a);
    else kernels.blendBytes(out, under, over, size_t(width) * F::kBytesPerPixel, a);
}

// One row of the fill colour: the encoded pixel repeated, or in byte formats B, G, R and,
// in 8888, X = `x`.
template <class F>
std::vector<uint8_t> ColourRow(int width, uint8_t r, uint8_t g, uint8_t b, uint8_t x)
{
    std::vector<uint8_t> row(size_t(width) * F::kBytesPerPixel);
    for (int i = 0; i < width; ++i) {
        uint8_t* p = row.data() + size_t(i) * F::kBytesPerPixel;
        if constexpr (F::kIsPacked16) {
            F::Store(p, F::Encode(r, g, b));
        } else {
            F::StoreRgb(p, r, g, b);
            if constexpr (F::kBytesPerPixel == 4) p[3] = x;
        }
    }
    return row;
}

// The weight of the pixel under a 16-bit tint whose colour weighs M (the alpha-copy weight,
// so a = 255 is the full tint and a = 0 none): 256 - M, but 255 - M in 555 between those
// ends. 555 tinted output is defined by that weight, slight darkening included (white
// tinted with white at a = 128 gives 30, not 31), so it is kept rather than evened out
// with 565; at a = 255 the pixel weighs 0 in both, leaving the plain colour.
uint32_t PixelWeightUnderTint(int format, uint32_t m)
{
    if (format == pixel::kFormat555 && m > 0 && m < 256) return 255 - m;
    return 256 - m;
}

}  // namespace

int CDirectDrawSurface::Blt(int dx, int dy, int w, int h, const CDirectDrawSurface* src, int sx,
                            int sy, int mode)
{
    if (!HasPixels() || !SameFormat(src)) return 3;
    if (mode == 2 && src == this) return 4;
    if (mode < 0 || mode > 2) return 1;
    ClippedCopy c;
    if (!ClipCopy(GetWidth(), GetHeight(), src->GetWidth(), src->GetHeight(), dx, dy, w, h, sx, sy, c))
        return 1;
    const CAlphaPlane* plane = src->GetAlphaPlane();
    if (mode == 2 && (plane->GetWidth() != src->GetWidth() || plane->GetHeight() != src->GetHeight()))
        return 1;

    const bool known = pixel::DispatchFormat(format_, [&](auto traits) {
        using F = decltype(traits);
        constexpr int n = F::kBytesPerPixel;
        const CopyOrder order(src == this, c);
        for (int k = 0; k < c.h; ++k) {
            const int j = order.Row(k, c.h);
            uint8_t* out = Row(c.dy + j) + size_t(c.dx) * n;
            const uint8_t* in = src->Row(c.sy + j) + size_t(c.sx) * n;
            if (mode == 0) std::memmove(out, in, size_t(c.w) * n);
            else if (mode == 1) KeyedCopyRow<F>(out, in, c.w, order);
            else AlphaCopyRow<F>(out, in, plane->Row(c.sy + j) + c.sx, c.w);
        }
    });
    if (!known) {
        if (mode == 2) g_errorLog.Format("CDirectDrawSurface::InnerAlphaBlt(MMX off)\x82\xc5\x93\xe4\x82\xcc\x83\x73\x83\x4e\x83\x5a\x83\x8b\x83\x74\x83\x48\x81\x5b\x83\x7d\x83\x62\x83\x67\x82\xaa\x81\x63");  // "CDirectDrawSurface::InnerAlphaBlt(MMX off)で謎のピクセルフォーマットが…"
        return 1;
    }
    MarkDirty(c.dx, c.dy, c.w, c.h);
    return 0;
}

int CDirectDrawSurface::FillRect(int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    if (!HasPixels()) return 3;
    ClippedCopy c;
    if (!ClipRect(GetWidth(), GetHeight(), x, y, w, h, c)) return 1;
    pixel::DispatchFormat(format_, [&](auto traits) {
        using F = decltype(traits);
        const std::vector<uint8_t> colour = ColourRow<F>(c.w, r, g, b, 0);
        for (int j = 0; j < c.h; ++j)
            std::memcpy(Row(c.dy + j) + size_t(c.dx) * F::kBytesPerPixel, colour.data(), colour.size());
    });
    MarkDirty(c.dx, c.dy, c.w, c.h);
    return 0;
}

int CDirectDrawSurface::FillRectBlend(int x, int y, int w, int h, uint8_t alpha, uint8_t r,
                                      uint8_t g, uint8_t b)
{
    if (!HasPixels()) return 3;
    ClippedCopy c;
    if (!ClipRect(GetWidth(), GetHeight(), x, y, w, h, c)) return 1;
    pixel::DispatchFormat(format_, [&](auto traits) {
        using F = decltype(traits);
        // 8888 blends its X byte toward the weight itself.
        const std::vector<uint8_t> colour = ColourRow<F>(c.w, r, g, b, alpha);
        for (int j = 0; j < c.h; ++j) {
            uint8_t* row = Row(c.dy + j) + size_t(c.dx) * F::kBytesPerPixel;
            BlendRowConstant<F>(row, row, colour.data(), c.w, alpha);
        }
    });
    return 0;
}

int CDirectDrawSurface::TintAll(uint8_t alpha, uint8_t r, uint8_t g, uint8_t b)
{
    return FillRectBlend(0, 0, GetWidth(), GetHeight(), alpha, r, g, b);
}

int CDirectDrawSurface::CrossFade(const CDirectDrawSurface* from, const CDirectDrawSurface* to,
                                  const uint8_t* alphaMap)
{
    if (!HasPixels() || !SameFormat(from) || !SameFormat(to)) return 3;
    const int width = GetWidth(), height = GetHeight();
    if (!alphaMap || from->GetWidth() != width || to->GetWidth() != width ||
        from->GetHeight() != height || to->GetHeight() != height)
        return 1;
    pixel::DispatchFormat(format_, [&](auto traits) {
        using F = decltype(traits);
        for (int y = 0; y < height; ++y)
            BlendRowPerPixel<F>(Row(y), from->Row(y), to->Row(y), alphaMap + size_t(y) * width, width);
    });
    MarkDirty(0, 0, width, height);
    return 0;
}

Rect CDirectDrawSurface::CrossFadeConstant(const CDirectDrawSurface* from, int x, int y, int w,
                                           int h, const CDirectDrawSurface* to, int sx, int sy,
                                           uint8_t alpha)
{
    if (!HasPixels() || !SameFormat(to) || alpha == 0) return Rect{};
    ClippedCopy c;
    if (alpha == 255) {
        if (!ClipCopy(GetWidth(), GetHeight(), to->GetWidth(), to->GetHeight(), x, y, w, h, sx, sy, c) ||
            Blt(x, y, w, h, to, sx, sy, 0) != 0)
            return Rect{};
        return {c.dx, c.dy, c.dx + c.w, c.dy + c.h};
    }
    if (!SameFormat(from)) return Rect{};
    // `from` is read at the destination's coordinates, so it limits the destination too.
    const int width = std::min(GetWidth(), from->GetWidth());
    const int height = std::min(GetHeight(), from->GetHeight());
    if (!ClipCopy(width, height, to->GetWidth(), to->GetHeight(), x, y, w, h, sx, sy, c)) return Rect{};
    pixel::DispatchFormat(format_, [&](auto traits) {
        using F = decltype(traits);
        constexpr int n = F::kBytesPerPixel;
        for (int j = 0; j < c.h; ++j)
            BlendRowConstant<F>(Row(c.dy + j) + size_t(c.dx) * n, from->Row(c.dy + j) + size_t(c.dx) * n,
                                to->Row(c.sy + j) + size_t(c.sx) * n, c.w, alpha);
    });
    MarkDirty(c.dx, c.dy, c.w, c.h);
    return {c.dx, c.dy, c.dx + c.w, c.dy + c.h};
}

int CDirectDrawSurface::BltTinted(int dx, int dy, int w, int h, const CDirectDrawSurface* src,
                                  int sx, int sy, uint8_t r, uint8_t g, uint8_t b, uint8_t alpha)
{
    if (!HasPixels() || !SameFormat(src)) return 3;
    ClippedCopy c;
    if (!ClipCopy(GetWidth(), GetHeight(), src->GetWidth(), src->GetHeight(), dx, dy, w, h, sx, sy, c))
        return 1;
    pixel::DispatchFormat(format_, [&](auto traits) {
        using F = decltype(traits);
        constexpr int n = F::kBytesPerPixel;
        // The colour's fields are the top bits of its components, as everywhere else.
        const std::vector<uint8_t> colour = ColourRow<F>(1, r, g, b, 0);
        const CopyOrder order(src == this, c);
        for (int k = 0; k < c.h; ++k) {
            const int j = order.Row(k, c.h);
            uint8_t* outRow = Row(c.dy + j) + size_t(c.dx) * n;
            const uint8_t* inRow = src->Row(c.sy + j) + size_t(c.sx) * n;
            for (int l = 0; l < c.w; ++l) {
                const size_t at = size_t(order.Column(l, c.w)) * n;
                uint8_t* out = outRow + at;
                const uint8_t* in = inRow + at;
                if (F::IsColourKey(in)) continue;
                if constexpr (F::kIsPacked16) {
                    const uint32_t m = F::AlphaWeight(alpha);
                    F::Store(out, F::BlendFields(F::Load(colour.data()), F::Load(in), m,
                                                 PixelWeightUnderTint(F::kCode, m)));
                } else {
                    for (int ch = 0; ch < 3; ++ch) out[ch] = TableBlend(colour[ch], in[ch], alpha);
                    if constexpr (n == 4) out[3] = in[3];
                }
            }
        }
    });
    MarkDirty(c.dx, c.dy, c.w, c.h);
    return 0;
}
