// The pixel layout a display reports (bits per pixel and channel masks) and the surface
// format code it gives: one of the layouts a display can offer, or 0 (the device-
// independent path) for anything else, such as a palette display.
#pragma once
#include <cstdint>

struct DisplayPixelFormat {
    int bitsPerPixel = 32;
    uint32_t redMask = 0xFF0000;
    uint32_t greenMask = 0xFF00;
    uint32_t blueMask = 0xFF;

    // The layout of a surface format code; any code a display cannot offer gives an 8-bit
    // palette layout.
    static DisplayPixelFormat ForCode(int code);
    // 555, 565, 888, 8888, or 0 when the layout is none of them.
    int Classify() const;
};
