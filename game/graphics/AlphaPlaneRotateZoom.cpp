// Rotation and zoom of an alpha plane, by the same mapping as the surface operation, so a
// rotated picture and its plane stay in register.
#include "game/graphics/CAlphaPlane.h"
#include "game/graphics/RotateZoomMapping.h"

int CAlphaPlane::RotateZoom(int ox, int oy, int cx, int cy, const CAlphaPlane* src, int angle,
                            float zoom)
{
    if (!buffer_ || !src || !src->buffer_) return 1;
    RotateZoomMapping mapping;
    if (!RotateZoomMapping::Make(ox, oy, cx, cy, angle, zoom, 0, 0, mapping)) return 1;
    mapping.ForEach(0, 0, width_, height_, [&](int x, int y, int64_t u, int64_t v) {
        if (u >= 0 && v >= 0 && u < src->width_ && v < src->height_) Row(y)[x] = src->Row(int(v))[u];
    });
    return 0;
}
