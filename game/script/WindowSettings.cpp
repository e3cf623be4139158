/*
 * Maps the antialias and outline switches to the renderer's mode number.
 */
#include "game/script/WindowSettings.h"

int WindowSettings::DrawingMode() const
{
    if (antialias && outline) return 4;
    if (antialias) return 2;
    if (outline) return 3;
    return 0;
}
