// The pixel formats of engine surfaces, shared by the engine, which draws in them, and by
// the back ends, which present them: the format codes, the bytes one pixel takes and where
// its red, green and blue fields lie in the pixel's little-endian value.
#pragma once
#include <cstdint>

namespace pixel {

// The codes are the numbers surfaces, settings and the command line carry.
enum FormatCode : int {
    kFormatDib = 0,  // 24-bit device-independent bitmap, the fallback when no display format fits
    kFormat555 = 555,
    kFormat565 = 565,
    kFormat888 = 888,
    kFormat8888 = 8888,  // the fourth byte is no channel and may hold anything
};

// One colour channel: `bits` bits of the pixel value, starting at bit `shift`.
struct ChannelField {
    int shift;
    int bits;

    constexpr uint32_t Max() const { return (1u << bits) - 1; }
    constexpr uint32_t Mask() const { return Max() << shift; }
    constexpr uint32_t Of(uint32_t value) const { return (value >> shift) & Max(); }
    // The channel of `value` widened to 8 bits by repeating its top bits, so that full
    // intensity gives 255 and black 0.
    constexpr uint32_t Widened(uint32_t value) const
    {
        const uint32_t v = Of(value);
        return ((v << (8 - bits)) | (v >> (2 * bits - 8))) & 0xFF;
    }
};

struct FormatLayout {
    FormatCode code;
    int bytesPerPixel;
    int bitsPerPixel;  // as a display reports it: 555 counts 16, its top bit unused
    ChannelField red;
    ChannelField green;
    ChannelField blue;

    // The pixel value at `p`, its bytes in little-endian order.
    constexpr uint32_t Load(const uint8_t* p) const
    {
        uint32_t value = 0;
        for (int k = 0; k < bytesPerPixel; ++k) value |= uint32_t(p[k]) << (8 * k);
        return value;
    }
    // 0xRRGGBB of a pixel value.
    constexpr uint32_t ToRgb(uint32_t value) const
    {
        return red.Widened(value) << 16 | green.Widened(value) << 8 | blue.Widened(value);
    }
};

inline constexpr FormatLayout kLayout555{kFormat555, 2, 16, {10, 5}, {5, 5}, {0, 5}};
inline constexpr FormatLayout kLayout565{kFormat565, 2, 16, {11, 5}, {5, 6}, {0, 5}};
// Byte formats: bytes B, G, R (and X in 8888).
inline constexpr FormatLayout kLayout888{kFormat888, 3, 24, {16, 8}, {8, 8}, {0, 8}};
inline constexpr FormatLayout kLayout8888{kFormat8888, 4, 32, {16, 8}, {8, 8}, {0, 8}};
inline constexpr FormatLayout kLayoutDib{kFormatDib, 3, 24, {16, 8}, {8, 8}, {0, 8}};

// The formats a display can offer for surfaces; the device-independent one is not among them.
inline constexpr const FormatLayout* kDisplayLayouts[] = {&kLayout8888, &kLayout888, &kLayout565,
                                                          &kLayout555};

// The layout of a format code; null for an unknown code.
constexpr const FormatLayout* FindLayout(int code)
{
    if (code == kFormatDib) return &kLayoutDib;
    for (const FormatLayout* layout : kDisplayLayouts)
        if (layout->code == code) return layout;
    return nullptr;
}

// Bytes per pixel of a format code; 0 for an unknown code.
constexpr int BytesPerPixel(int code)
{
    const FormatLayout* layout = FindLayout(code);
    return layout ? layout->bytesPerPixel : 0;
}

}  // namespace pixel
