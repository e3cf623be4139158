// The arithmetic of the bilinear zoomed alpha copy in 8888, shared by its surface operation
// and its row kernels: the lerp of whole pixels, the coverage products, and the scalar form
// of the row that blends two horizontally filtered source rows down onto the destination.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/graphics/BlendTables.h"

namespace zoom {

// floor(p q / 255)
inline uint32_t Product(uint32_t p, uint32_t q) { return g_mulTable[256 * q + p]; }

// (c0 (256 - f) + c1 f) >> 8 on the four bytes of a word at once, two 16-bit lanes per half:
// no lane can carry, since c0 (256 - f) + c1 f stays below 65536.
inline uint32_t Lerp4(uint32_t c0, uint32_t c1, uint32_t f)
{
    constexpr uint32_t kEven = 0x00FF00FFu;
    const uint32_t even = (((c0 & kEven) * (256 - f) + (c1 & kEven) * f) >> 8) & kEven;
    const uint32_t odd = (((c0 >> 8) & kEven) * (256 - f) + ((c1 >> 8) & kEven) * f) & ~kEven;
    return even | odd;
}

inline uint32_t Load32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The horizontal half of the filter on one source row (`pixels`, `alpha`) at every drawn
// column i, which samples left[i] and right[i] with the fraction fraction[i]: colour
// Lerp4(p(left), p(right), fraction), coverage Product(a(left), 255 - fraction) +
// Product(a(right), fraction), and a(left), which decides whether the pixel is drawn.
inline void FilterRowScalar(uint32_t* colour, uint8_t* coverage, uint8_t* firstAlpha, const uint8_t* pixels,
                            const uint8_t* alpha, const uint32_t* left, const uint32_t* right,
                            const uint32_t* fraction, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const uint32_t x0 = left[i], x1 = right[i], f = fraction[i];
        colour[i] = Lerp4(Load32(pixels + 4 * size_t(x0)), Load32(pixels + 4 * size_t(x1)), f);
        coverage[i] = uint8_t(Product(alpha[x0], 255 - f) + Product(alpha[x1], f));
        firstAlpha[i] = alpha[x0];
    }
}

// One destination row: colour Lerp4(top, bottom, f) and coverage a = Product(topCoverage,
// 255 - f) + Product(bottomCoverage, f) cover `out` with weight a + 1 (0 stays 0), and a is
// added to `coverage` (when given) up to 255. Pixels whose first sample is transparent
// (`firstAlpha` 0) are left alone.
inline void CoverRowScalar(uint8_t* out, uint8_t* coverage, const uint32_t* top, const uint32_t* bottom,
                           const uint8_t* topCoverage, const uint8_t* bottomCoverage, const uint8_t* firstAlpha,
                           uint32_t f, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i) {
        if (firstAlpha[i] == 0) continue;
        const uint32_t colour = Lerp4(top[i], bottom[i], f);
        const uint32_t a = Product(topCoverage[i], 255 - f) + Product(bottomCoverage[i], f);
        const uint32_t blended = Lerp4(Load32(out + 4 * i), colour, a ? a + 1 : 0);
        std::memcpy(out + 4 * i, &blended, 4);
        if (coverage) coverage[i] = uint8_t(std::min(255u, coverage[i] + a));
    }
}

}  // namespace zoom
