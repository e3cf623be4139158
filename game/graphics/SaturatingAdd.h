// Per-channel addition that stops at each channel's maximum, in every pixel format: the
// rule of brightening and of additive stretching.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace pixel {

// Four bytes at once: each byte of the result is min(255, a + b). The low seven bits are
// added apart so that no carry crosses into the next byte.
inline uint32_t AddBytesSaturating32(uint32_t a, uint32_t b)
{
    const uint32_t low = (a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu);
    const uint32_t overflow = ((a & b) | ((a | b) & low)) & 0x80808080u;
    return (low ^ ((a ^ b) & 0x80808080u)) | ((overflow >> 7) * 0xFF);
}

// out = a + b per channel of one pixel; out may be a.
template <class F>
void AddPixelSaturating(uint8_t* out, const uint8_t* a, const uint8_t* b)
{
    if constexpr (F::kIsPacked16) {
        const uint32_t x = F::Load(a), y = F::Load(b);
        F::Store(out, F::Compose(std::min(F::kRedMax, F::Red(x) + F::Red(y)),
                                 std::min(F::kGreenMax, F::Green(x) + F::Green(y)),
                                 std::min(F::kBlueMax, F::Blue(x) + F::Blue(y))));
    } else if constexpr (F::kBytesPerPixel == 4) {
        uint32_t x, y;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, b, 4);
        x = AddBytesSaturating32(x, y);
        std::memcpy(out, &x, 4);
    } else {
        for (int k = 0; k < F::kBytesPerPixel; ++k) out[k] = uint8_t(std::min(255, a[k] + b[k]));
    }
}

// The pixel that adds the grey level v: v >> 3 to every 5-bit field and v >> 2 to a 6-bit
// one; v to every byte, the X byte of 8888 included.
template <class F>
void StoreGreyAddend(uint8_t* out, uint8_t v)
{
    if constexpr (F::kIsPacked16)
        F::Store(out, F::Encode(v, v, v));
    else
        std::memset(out, v, F::kBytesPerPixel);
}

}  // namespace pixel
