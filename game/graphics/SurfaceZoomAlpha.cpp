// The bilinear-filtered scaled alpha copy that draws zoomed characters: colour and alpha are
// both interpolated from the four source pixels around each sample, and the destination's
// plane gathers the drawn coverage.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/graphics/BlendKernels.h"
#include "game/graphics/BlendTables.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/PixelFormat.h"
#include "game/graphics/ZoomFilter.h"

namespace {

// Largest drawn side; keeps the scaled size and the 16.16 positions in range.
constexpr double kMaxZoomedSide = double(1 << 24);

// Weights out of 256, so a zero fraction returns c0 itself.
inline uint32_t Lerp(uint32_t c0, uint32_t c1, uint32_t f) { return (c0 * (256 - f) + c1 * f) >> 8; }

// The four samples around a source position and its fractions, 0..255.
struct Quad {
    const uint8_t *p00, *p10, *p01, *p11;
    uint32_t fx, fy;
};

inline uint32_t Bilinear(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, const Quad& q)
{
    return Lerp(Lerp(c00, c10, q.fx), Lerp(c01, c11, q.fx), q.fy);
}

// c over d with the coverage a; 255 counts as 256 so that full coverage copies exactly.
inline uint32_t Cover(uint32_t c, uint32_t d, uint32_t a)
{
    const uint32_t m = a ? a + 1 : 0;
    return (c * m + d * (256 - m)) >> 8;
}

using zoom::Product;

template <class F>
void DrawSample(uint8_t* out, const Quad& q, uint32_t a)
{
    if constexpr (F::kIsPacked16) {
        const uint32_t c00 = F::Load(q.p00), c10 = F::Load(q.p10), c01 = F::Load(q.p01), c11 = F::Load(q.p11);
        const uint32_t d = F::Load(out);
        auto field = [&](auto get) { return Cover(Bilinear(get(c00), get(c10), get(c01), get(c11), q), get(d), a); };
        F::Store(out, F::Compose(field(F::Red), field(F::Green), field(F::Blue)));
    } else {
        for (int k = 0; k < F::kBytesPerPixel; ++k)
            out[k] = uint8_t(Cover(Bilinear(q.p00[k], q.p10[k], q.p01[k], q.p11[k], q), out[k], a));
    }
}

// The horizontal half of the filter on one source row, at every drawn column (see
// zoom::FilterRowScalar). A destination row blends two of these with its own fraction, which
// gives the same bytes as the four-sample form, since that filter is the horizontal lerp
// followed by the vertical one.
struct FilteredRow {
    int y = -1;
    std::vector<uint32_t> colour;
    std::vector<uint8_t> coverage;
    std::vector<uint8_t> firstAlpha;
};

// Where each drawn column samples: its left and right source pixels and fraction.
struct Columns {
    std::vector<uint32_t> left, right, fraction;
};

void FilterRow(FilteredRow& row, int y, const CDirectDrawSurface& src, const CAlphaPlane& plane,
               const Columns& columns)
{
    row.y = y;
    const size_t count = columns.left.size();
    row.colour.resize(count);
    row.coverage.resize(count);
    row.firstAlpha.resize(count);
    ActiveBlendKernels().zoomFilterRow(row.colour.data(), row.coverage.data(), row.firstAlpha.data(), src.Row(y),
                                       plane.Row(y), columns.left.data(), columns.right.data(),
                                       columns.fraction.data(), count);
}

// The filtered row y, from the two kept: the other one is replaced when neither holds it.
const FilteredRow& Filtered(FilteredRow (&kept)[2], int y, const CDirectDrawSurface& src, const CAlphaPlane& plane,
                            const Columns& columns, const FilteredRow* keep)
{
    for (FilteredRow& row : kept)
        if (row.y == y) return row;
    FilteredRow& spare = &kept[0] == keep ? kept[1] : kept[0];
    FilterRow(spare, y, src, plane, columns);
    return spare;
}

}  // namespace

int CDirectDrawSurface::ZoomAlphaBlt(int dx, int dy, const CDirectDrawSurface* src, float scale)
{
    if (!HasPixels()) return 1;
    if (!SameFormat(src) || src == this) return 2;
    const int srcWidth = src->GetWidth(), srcHeight = src->GetHeight();
    const CAlphaPlane* srcPlane = src->GetAlphaPlane();
    if (srcPlane->GetWidth() != srcWidth || srcPlane->GetHeight() != srcHeight) return 2;
    const double dwExact = std::min(std::floor(double(srcWidth) * double(scale) / 1024.0), kMaxZoomedSide);
    const double dhExact = std::min(std::floor(double(srcHeight) * double(scale) / 1024.0), kMaxZoomedSide);
    if (!(dwExact >= 1.0) || !(dhExact >= 1.0)) return 2;
    const int dw = int(dwExact), dh = int(dhExact);
    ClippedCopy c;
    if (!ClipRect(GetWidth(), GetHeight(), dx, dy, dw, dh, c)) return 3;
    const int64_t stepX = int64_t(srcWidth) * 65536 / dw, stepY = int64_t(srcHeight) * 65536 / dh;
    CAlphaPlane* dstPlane =
        alphaPlane_.GetWidth() == GetWidth() && alphaPlane_.GetHeight() == GetHeight() ? &alphaPlane_ : nullptr;

    if (format_ == pixel::kFormat8888) {
        Columns columns;
        int64_t fx = int64_t(c.dx - dx) * stepX;
        for (int i = 0; i < c.w; ++i, fx += stepX) {
            const int x0 = int(fx >> 16);
            columns.left.push_back(uint32_t(x0));
            // The right neighbour of the last column is that column again.
            columns.right.push_back(uint32_t(std::min(x0 + 1, srcWidth - 1)));
            columns.fraction.push_back(uint32_t(fx >> 8) & 0xFF);
        }
        FilteredRow kept[2];
        int64_t fy = int64_t(c.dy - dy) * stepY;
        for (int j = 0; j < c.h; ++j, fy += stepY) {
            // Row Y + 1 of the last row is the first spare row, inside the allocation.
            const int y0 = int(fy >> 16);
            const uint32_t f = uint32_t(fy >> 8) & 0xFF;
            const FilteredRow& top = Filtered(kept, y0, *src, *srcPlane, columns, nullptr);
            const FilteredRow& bottom = Filtered(kept, y0 + 1, *src, *srcPlane, columns, &top);
            uint8_t* coverage = dstPlane ? dstPlane->Row(c.dy + j) + c.dx : nullptr;
            ActiveBlendKernels().zoomCoverRow(Row(c.dy + j) + size_t(c.dx) * 4, coverage, top.colour.data(),
                                              bottom.colour.data(), top.coverage.data(), bottom.coverage.data(),
                                              top.firstAlpha.data(), f, size_t(c.w));
        }
        return 0;
    }
    pixel::DispatchFormat(format_, [&](auto traits) {
        using F = decltype(traits);
        constexpr int n = F::kBytesPerPixel;
        int64_t fy = int64_t(c.dy - dy) * stepY;
        for (int j = 0; j < c.h; ++j, fy += stepY) {
            // Row Y + 1 of the last row is the first spare row, inside the allocation.
            const int y0 = int(fy >> 16), y1 = y0 + 1;
            const uint8_t *row0 = src->Row(y0), *row1 = src->Row(y1);
            const uint8_t *alpha0 = srcPlane->Row(y0), *alpha1 = srcPlane->Row(y1);
            uint8_t* out = Row(c.dy + j) + size_t(c.dx) * n;
            uint8_t* coverage = dstPlane ? dstPlane->Row(c.dy + j) + c.dx : nullptr;
            int64_t fx = int64_t(c.dx - dx) * stepX;
            for (int i = 0; i < c.w; ++i, fx += stepX, out += n) {
                const int x0 = int(fx >> 16);
                if (alpha0[x0] == 0) continue;
                // The right neighbour of the last column is that column again, never the
                // next row's first pixel.
                const int x1 = std::min(x0 + 1, srcWidth - 1);
                const Quad q{row0 + size_t(x0) * n, row0 + size_t(x1) * n, row1 + size_t(x0) * n,
                             row1 + size_t(x1) * n, uint32_t(fx >> 8) & 0xFF, uint32_t(fy >> 8) & 0xFF};
                const uint32_t top = Product(alpha0[x0], 255 - q.fx) + Product(alpha0[x1], q.fx);
                const uint32_t bottom = Product(alpha1[x0], 255 - q.fx) + Product(alpha1[x1], q.fx);
                const uint32_t a = Product(top, 255 - q.fy) + Product(bottom, q.fy);
                DrawSample<F>(out, q, a);
                if (coverage) coverage[i] = uint8_t(std::min(255u, coverage[i] + a));
            }
        }
    });
    return 0;
}
