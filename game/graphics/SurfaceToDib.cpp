/*
 * Converts a surface of any pixel format into a 24-bit picture of the same size, one pixel at a
 * time, through the platform's RGB conversion of each pixel.
 */
#include "game/graphics/SurfaceToDib.h"

#include "game/graphics/CDirectDrawSurface.h"

int CopySurfaceToDib(const CDirectDrawSurface& from, CDIB& to)
{
    // An empty surface or uncreated picture reports 3 before the sizes are compared.
    if (!from.HasPixels() || !to.IsCreated()) return 3;
    const platform::SurfaceView view = from.View();
    if (view.width != to.GetDibWidth() || view.height != to.GetDibHeight()) return 1;
    for (int y = 0; y < view.height; ++y) {
        uint8_t* out = to.DibRow(y);
        for (int x = 0; x < view.width; ++x, out += 3) {
            const uint32_t rgb = platform::PixelToRgb(view, x, y);
            // Bits 0..7 of the converted word go to the first byte and bits 16..23 to the third.
            out[0] = uint8_t(rgb);
            out[1] = uint8_t(rgb >> 8);
            out[2] = uint8_t(rgb >> 16);
        }
    }
    return 0;
}
