#include "game/graphics/DisplayPixelFormat.h"

#include "game/graphics/PixelFormat.h"

DisplayPixelFormat DisplayPixelFormat::ForCode(int code)
{
    switch (code) {
    case pixel::kFormat8888: return {32, 0xFF0000, 0xFF00, 0xFF};
    case pixel::kFormat888: return {24, 0xFF0000, 0xFF00, 0xFF};
    case pixel::kFormat565: return {16, 0xF800, 0x07E0, 0x1F};
    case pixel::kFormat555: return {16, 0x7C00, 0x03E0, 0x1F};
    default: return {8, 0, 0, 0};
    }
}

int DisplayPixelFormat::Classify() const
{
    const bool bytewise = redMask == 0xFF0000 && greenMask == 0xFF00 && blueMask == 0xFF;
    if (bitsPerPixel == 32 && bytewise) return pixel::kFormat8888;
    if (bitsPerPixel == 24 && bytewise) return pixel::kFormat888;
    if (bitsPerPixel == 16 && redMask == 0xF800 && greenMask == 0x07E0 && blueMask == 0x1F)
        return pixel::kFormat565;
    if (bitsPerPixel == 16 && redMask == 0x7C00 && greenMask == 0x03E0 && blueMask == 0x1F)
        return pixel::kFormat555;
    return pixel::kFormatDib;
}
