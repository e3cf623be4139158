// The pixel formats a surface can hold, as compile-time traits, and the one switch that
// turns a runtime format code into a traits type. Every pixel loop is a template over a
// traits type, so the format is decided once per operation and never per pixel.
#pragma once
#include <cstdint>
#include <cstring>

namespace pixel {

enum FormatCode : int {
    kFormatDib = 0,  // GDI-style 24-bit device-independent bitmap, bytes B, G, R
    kFormat555 = 555,
    kFormat565 = 565,
    kFormat888 = 888,
    kFormat8888 = 8888,
};

// 16-bit formats: one little-endian word per pixel, three packed fields.
template <int Code, int RedShift, int GreenBits>
struct Packed16 {
    static constexpr int kCode = Code;
    static constexpr int kBytesPerPixel = 2;
    static constexpr bool kIsPacked16 = true;
    static constexpr int kRedShift = RedShift;
    static constexpr int kGreenShift = 5;
    static constexpr int kGreenBits = GreenBits;
    static constexpr uint32_t kRedMax = 31;
    static constexpr uint32_t kGreenMax = (1u << GreenBits) - 1;
    static constexpr uint32_t kBlueMax = 31;
    static constexpr uint32_t kColourKey = kGreenMax << kGreenShift;

    static uint32_t Encode(uint8_t r, uint8_t g, uint8_t b)
    {
        return (uint32_t(r >> 3) << kRedShift) | (uint32_t(g >> (8 - GreenBits)) << kGreenShift) |
               uint32_t(b >> 3);
    }
    static uint32_t Load(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
    static void Store(uint8_t* p, uint32_t v)
    {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
    }
    static bool IsColourKey(const uint8_t* p) { return Load(p) == kColourKey; }

    static uint32_t Red(uint32_t v) { return (v >> kRedShift) & kRedMax; }
    static uint32_t Green(uint32_t v) { return (v >> kGreenShift) & kGreenMax; }
    static uint32_t Blue(uint32_t v) { return v & kBlueMax; }
    static uint32_t Compose(uint32_t r, uint32_t g, uint32_t b)
    {
        return (r << kRedShift) | (g << kGreenShift) | b;
    }
    // Each field becomes (over * overWeight + under * underWeight) >> 8; the weights add up
    // to at most 256, so no field overflows.
    static uint32_t BlendFields(uint32_t over, uint32_t under, uint32_t overWeight, uint32_t underWeight)
    {
        return Compose((Red(over) * overWeight + Red(under) * underWeight) >> 8,
                       (Green(over) * overWeight + Green(under) * underWeight) >> 8,
                       (Blue(over) * overWeight + Blue(under) * underWeight) >> 8);
    }
    // The alpha-copy weight: 0 stays 0, any other a counts as a + 1, so 255 copies exactly.
    static uint32_t AlphaWeight(uint8_t a) { return a ? uint32_t(a) + 1 : 0; }
};

// Byte formats: every byte of a pixel is a channel (B, G, R and, in 8888, X), and blends
// treat all of them alike.
template <int Code, int BytesPerPixel>
struct Bytewise {
    static constexpr int kCode = Code;
    static constexpr int kBytesPerPixel = BytesPerPixel;
    static constexpr bool kIsPacked16 = false;

    // Writes B, G, R (and X = 0 in 8888).
    static void StoreRgb(uint8_t* p, uint8_t r, uint8_t g, uint8_t b)
    {
        p[0] = b;
        p[1] = g;
        p[2] = r;
        if constexpr (BytesPerPixel == 4) p[3] = 0;
    }
    // The colour key is pure green; X is not compared.
    static bool IsColourKey(const uint8_t* p) { return p[0] == 0 && p[1] == 0xFF && p[2] == 0; }
};

using Format555 = Packed16<kFormat555, 10, 5>;
using Format565 = Packed16<kFormat565, 11, 6>;
using Format888 = Bytewise<kFormat888, 3>;
using Format8888 = Bytewise<kFormat8888, 4>;
using FormatDib = Bytewise<kFormatDib, 3>;

// Bytes per pixel of a format code; 0 for an unknown code.
inline int BytesPerPixel(int format)
{
    switch (format) {
    case kFormat555:
    case kFormat565: return 2;
    case kFormat888:
    case kFormatDib: return 3;
    case kFormat8888: return 4;
    default: return 0;
    }
}

// Calls fn(Traits{}) for the traits of `format`. Returns false, calling nothing, for an
// unknown code.
template <class Fn>
bool DispatchFormat(int format, Fn&& fn)
{
    switch (format) {
    case kFormat555: fn(Format555{}); return true;
    case kFormat565: fn(Format565{}); return true;
    case kFormat888: fn(Format888{}); return true;
    case kFormat8888: fn(Format8888{}); return true;
    case kFormatDib: fn(FormatDib{}); return true;
    default: return false;
    }
}

}  // namespace pixel
