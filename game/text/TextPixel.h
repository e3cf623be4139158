// The pixel arithmetic of glyph transfers: colours as 8-bit channels in every format, the
// coverage count of a 2 x 2 block, and the two ways coverage mixes text into a pixel.
#pragma once
#include <bit>
#include <cstdint>

#include "game/graphics/PixelFormat.h"

namespace text {

struct Rgb {
    uint32_t r = 0;
    uint32_t g = 0;
    uint32_t b = 0;
};

// A pixel as 8-bit channels; a 16-bit field moves to the top of its byte, low bits 0.
template <class F>
Rgb LoadRgb(const uint8_t* p)
{
    if constexpr (F::kIsPacked16) {
        const uint32_t v = F::Load(p);
        return {F::Red(v) << (8 - std::bit_width(F::kRedMax)), F::Green(v) << (8 - std::bit_width(F::kGreenMax)),
                F::Blue(v) << (8 - std::bit_width(F::kBlueMax))};
    } else {
        return {p[F::kRedByte], p[F::kGreenByte], p[F::kBlueByte]};
    }
}

// Stores 8-bit channels; 16-bit formats drop the low bits.
template <class F>
void StoreRgb(uint8_t* p, Rgb c)
{
    if constexpr (F::kIsPacked16)
        F::Store(p, F::Encode(uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)));
    else
        F::StoreRgb(p, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
}

// K, 0 to 8: how much of the 2 x 2 block whose top-left sub-pixel is `c` the marks (0 or 1,
// rows `stride` apart) cover, judged from c and its eight neighbours. Pairs of opposite
// neighbours through a marked c count once more.
inline uint32_t CoverageCount(const uint8_t* c, int stride)
{
    const uint32_t up = c[-stride], down = c[stride], left = c[-1], right = c[1];
    const uint32_t upLeft = c[-stride - 1], upRight = c[-stride + 1];
    const uint32_t downLeft = c[stride - 1], downRight = c[stride + 1];
    const uint32_t through = (upLeft & downRight) | (down & up) | (right & left) | (downLeft & upRight);
    return c[0] + up + down + left + right + downLeft + upRight + (through & c[0]);
}

// The alpha of coverage K (1 to 8) on a surface with a plane: 143 for one sub-pixel up to
// 255; in eighths of 255 on the device-independent path.
inline uint32_t CoverageAlpha(int format, uint32_t k)
{
    return format == pixel::kFormatDib ? 255 * k / 8 : (255 * k + 2040) / 16;
}

inline uint32_t EighthsAlpha(uint32_t k) { return 255 * k / 8; }

// Text of colour `over` with alpha p (1 to 255) laid on a pixel of colour `under` and plane
// value `alpha`, which is updated: what the pixel held shows through where p leaves room.
inline Rgb CompositeOver(Rgb under, uint8_t& alpha, Rgb over, uint32_t p)
{
    const uint32_t s = alpha * (255 - p) / 255;
    const uint32_t total = p + s;
    alpha = uint8_t(total);
    // The two common cases, transparent and opaque pixels, give the same quotients without
    // a division by a variable.
    if (s == 0) return over;
    if (total == 255)
        return {(under.r * s + over.r * p) / 255, (under.g * s + over.g * p) / 255, (under.b * s + over.b * p) / 255};
    return {(under.r * s + over.r * p) / total, (under.g * s + over.g * p) / total,
            (under.b * s + over.b * p) / total};
}

// Text straight into the colours: k eighths of `over`, the rest of `under`.
inline Rgb BlendEighths(Rgb under, Rgb over, uint32_t k)
{
    return {(under.r * (8 - k) + over.r * k) / 8, (under.g * (8 - k) + over.g * k) / 8,
            (under.b * (8 - k) + over.b * k) / 8};
}

}  // namespace text
