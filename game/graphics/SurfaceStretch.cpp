// Scaled copies: the plain stretch used for thumbnails and the additive one used for
// glowing particles. Both sample the nearest source pixel.
#include <cstring>
#include <vector>

#include "game/graphics/BlendKernels.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/PixelFormat.h"
#include "game/graphics/PlaneMask.h"
#include "game/graphics/SaturatingAdd.h"

namespace {

// The source index sampled by destination index i of a span of `to` pixels showing `from`
// source pixels starting at `start`: the one under the destination pixel's centre. i may be
// near 2^32 when the rectangle starts far outside, so the product takes 128 bits.
long long CentreSample(int start, long long i, int from, int to)
{
    return start + (long long)((__int128)(2 * i + 1) * from / (2LL * to));
}

template <class F, bool Masked>
void StretchAddRows(CDirectDrawSurface& dst, const CDirectDrawSurface& src, const ClippedCopy& c,
                    long long offsetX, long long offsetY, long long stepX, long long stepY,
                    const PlaneMask& mask)
{
    constexpr int n = F::kBytesPerPixel;
    // 8888 rows without a mask go through the row kernel, the columns worked out once.
    std::vector<uint32_t> columns;
    if constexpr (n == 4 && !Masked) {
        columns.resize(size_t(c.w));
        long long fx = offsetX * stepX;
        for (int i = 0; i < c.w; ++i, fx += stepX) columns[size_t(i)] = uint32_t(fx >> 16);
    }
    long long fy = offsetY * stepY;
    for (int j = 0; j < c.h; ++j, fy += stepY) {
        const int y = c.dy + j;
        uint8_t* out = dst.Row(y) + size_t(c.dx) * n;
        const uint8_t* in = src.Row(int(fy >> 16));
        if (!columns.empty()) {
            ActiveBlendKernels().addSampled32(out, in, columns.data(), columns.size());
            continue;
        }
        long long fx = offsetX * stepX;
        for (int i = 0; i < c.w; ++i, fx += stepX, out += n)
            if (!Masked || !mask.Protects(c.dx + i, y))
                pixel::AddPixelSaturating<F>(out, out, in + size_t(fx >> 16) * n);
    }
}

}  // namespace

int CDirectDrawSurface::StretchBlt(int dx, int dy, int dw, int dh, const CDirectDrawSurface* src,
                                   int sx, int sy, int sw, int sh)
{
    if (!HasPixels()) return 1;
    if (!SameFormat(src)) return 2;
    ClippedCopy c;
    if (sw <= 0 || sh <= 0 || !ClipRect(GetWidth(), GetHeight(), dx, dy, dw, dh, c)) return 3;
    // Source column of every destination column; -1 where it falls outside the source.
    std::vector<int> columns(size_t(c.w));
    for (int i = 0; i < c.w; ++i) {
        const long long x = CentreSample(sx, (long long)c.dx - dx + i, sw, dw);
        columns[size_t(i)] = x >= 0 && x < src->GetWidth() ? int(x) : -1;
    }
    // Stretching a surface onto itself reads a copy, so no row is read after it was written.
    std::vector<uint8_t> copy;
    if (src == this) copy.assign(Pixels(), Pixels() + size_t(GetPitch()) * size_t(GetHeight()));
    auto sourceRow = [&](int y) {
        return copy.empty() ? src->Row(y) : copy.data() + size_t(y) * size_t(GetPitch());
    };

    pixel::DispatchFormat(format_, [&](auto traits) {
        constexpr int n = decltype(traits)::kBytesPerPixel;
        for (int j = 0; j < c.h; ++j) {
            const long long y = CentreSample(sy, (long long)c.dy - dy + j, sh, dh);
            if (y < 0 || y >= src->GetHeight()) continue;
            const uint8_t* in = sourceRow(int(y));
            uint8_t* out = Row(c.dy + j) + size_t(c.dx) * n;
            for (int i = 0; i < c.w; ++i)
                if (columns[size_t(i)] >= 0) std::memcpy(out + size_t(i) * n, in + size_t(columns[size_t(i)]) * n, n);
        }
    });
    MarkDirty(c.dx, c.dy, c.w, c.h);
    return 0;
}

int CDirectDrawSurface::StretchAdd(int dx, int dy, int dw, int dh, const CDirectDrawSurface* src)
{
    return StretchAddMasked(dx, dy, dw, dh, src, nullptr);
}

int CDirectDrawSurface::StretchAddMasked(int dx, int dy, int dw, int dh, const CDirectDrawSurface* src,
                                         const CAlphaPlane* plane)
{
    if (!HasPixels()) return 1;
    if (!SameFormat(src)) return 2;
    ClippedCopy c;
    if (!ClipRect(GetWidth(), GetHeight(), dx, dy, dw, dh, c)) return 3;
    // 16.16 steps that cover the whole source; (dw - 1) steps stay below its far edge.
    const long long stepX = (long long)src->GetWidth() * 65536 / dw;
    const long long stepY = (long long)src->GetHeight() * 65536 / dh;
    const PlaneMask mask(plane, 255);
    const long long offsetX = (long long)c.dx - dx, offsetY = (long long)c.dy - dy;
    pixel::DispatchFormat(format_, [&](auto traits) {
        using F = decltype(traits);
        if (plane) StretchAddRows<F, true>(*this, *src, c, offsetX, offsetY, stepX, stepY, mask);
        else StretchAddRows<F, false>(*this, *src, c, offsetX, offsetY, stepX, stepY, mask);
    });
    return 0;
}
