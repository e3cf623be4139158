// A two-picture blend that always draws: the surface blend leaves its destination alone at
// weight 0, which shows the first picture only when the destination already is that
// picture; here weight 0 copies the first picture.
#pragma once
#include <cstdint>

#include "game/graphics/CDirectDrawSurface.h"

// into (x, y, w, h) = first read at (x + i, y + j) with second read at (sx + i, sy + j)
// over it at weight alpha (255 is a plain copy of second).
inline void BlendPictures(CDirectDrawSurface& into, const CDirectDrawSurface& first, int x, int y, int w, int h,
                          const CDirectDrawSurface& second, int sx, int sy, uint8_t alpha)
{
    if (alpha != 0)
        into.CrossFadeConstant(&first, x, y, w, h, &second, sx, sy, alpha);
    else if (&into != &first)
        into.Blt(x, y, w, h, &first, x, y, 0);
}
