// The inverse mapping shared by every rotate-and-zoom operation: destination (x, y) reads the
// source at
//   (cx + k((x - px) cos + (y - py) sin), cy + k(-(x - px) sin + (y - py) cos)),
// with (px, py) = (ox + cx, oy + cy), k = 1024 / zoom and the angle in 1/1024 turns. It is
// evaluated once per call into 16.16 fixed-point start values and steps, so the per-pixel
// work is two additions.
#pragma once
#include <cstdint>

struct RotateZoomMapping {
    // Source position of the first destination pixel, 16.16.
    int64_t startX = 0;
    int64_t startY = 0;
    // Change of the source position per destination column and per destination row.
    int64_t columnStepX = 0;
    int64_t columnStepY = 0;
    int64_t rowStepX = 0;
    int64_t rowStepY = 0;

    // The mapping with its start at destination (firstX, firstY). False, leaving `out` alone,
    // when zoom is not a positive number or the effect tables are not built.
    static bool Make(int ox, int oy, int cx, int cy, int angle, float zoom, int firstX, int firstY,
                     RotateZoomMapping& out);

    // Calls visit(x, y, sourceX, sourceY) for every pixel of the w x h destination box at
    // (x0, y0), which must be the mapping's first pixel; the source coordinates are the 16.16
    // positions floored, so anything left of or above the source comes out negative.
    template <class Visit>
    void ForEach(int x0, int y0, int w, int h, Visit&& visit) const
    {
        int64_t rowX = startX, rowY = startY;
        for (int j = 0; j < h; ++j, rowX += rowStepX, rowY += rowStepY) {
            int64_t fx = rowX, fy = rowY;
            for (int i = 0; i < w; ++i, fx += columnStepX, fy += columnStepY)
                visit(x0 + i, y0 + j, fx >> 16, fy >> 16);
        }
    }
};
