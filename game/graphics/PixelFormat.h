// The pixel formats a surface can hold, as compile-time traits over the shared layouts, and
// the one switch that turns a runtime format code into a traits type. Every pixel loop is
// a template over a traits type, so the format is decided once per operation and never
// per pixel.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/PixelFormats.h"

namespace pixel {

// 16-bit formats: one little-endian word per pixel, three packed fields.
template <const FormatLayout& Layout>
struct Packed16 {
    static_assert(Layout.bytesPerPixel == 2);
    static constexpr int kCode = Layout.code;
    static constexpr int kBytesPerPixel = 2;
    static constexpr bool kIsPacked16 = true;
    static constexpr uint32_t kRedMax = Layout.red.Max();
    static constexpr uint32_t kGreenMax = Layout.green.Max();
    static constexpr uint32_t kBlueMax = Layout.blue.Max();
    // Pure green, the colour the keyed copies skip.
    static constexpr uint32_t kColourKey = Layout.green.Mask();
    // The bits that hold colour; 555 leaves its top bit out.
    static constexpr uint32_t kFieldBits = Layout.red.Mask() | Layout.green.Mask() | Layout.blue.Mask();

    // Each 8-bit component keeps its top bits.
    static uint32_t Encode(uint8_t r, uint8_t g, uint8_t b)
    {
        return Compose(uint32_t(r) >> (8 - Layout.red.bits), uint32_t(g) >> (8 - Layout.green.bits),
                       uint32_t(b) >> (8 - Layout.blue.bits));
    }
    static uint32_t Load(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
    static void Store(uint8_t* p, uint32_t v)
    {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
    }
    static bool IsColourKey(const uint8_t* p) { return Load(p) == kColourKey; }

    static uint32_t Red(uint32_t v) { return Layout.red.Of(v); }
    static uint32_t Green(uint32_t v) { return Layout.green.Of(v); }
    static uint32_t Blue(uint32_t v) { return Layout.blue.Of(v); }
    static uint32_t Compose(uint32_t r, uint32_t g, uint32_t b)
    {
        return (r << Layout.red.shift) | (g << Layout.green.shift) | (b << Layout.blue.shift);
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
template <const FormatLayout& Layout>
struct Bytewise {
    static constexpr int kCode = Layout.code;
    static constexpr int kBytesPerPixel = Layout.bytesPerPixel;
    static constexpr bool kIsPacked16 = false;
    static constexpr int kRedByte = Layout.red.shift / 8;
    static constexpr int kGreenByte = Layout.green.shift / 8;
    static constexpr int kBlueByte = Layout.blue.shift / 8;

    // Writes the three channels (and X = 0 in 8888).
    static void StoreRgb(uint8_t* p, uint8_t r, uint8_t g, uint8_t b)
    {
        p[kRedByte] = r;
        p[kGreenByte] = g;
        p[kBlueByte] = b;
        if constexpr (kBytesPerPixel == 4) p[3] = 0;
    }
    // The colour key is pure green; X is not compared.
    static bool IsColourKey(const uint8_t* p)
    {
        return p[kRedByte] == 0 && p[kGreenByte] == 0xFF && p[kBlueByte] == 0;
    }
};

using Format555 = Packed16<kLayout555>;
using Format565 = Packed16<kLayout565>;
using Format888 = Bytewise<kLayout888>;
using Format8888 = Bytewise<kLayout8888>;
using FormatDib = Bytewise<kLayoutDib>;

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
