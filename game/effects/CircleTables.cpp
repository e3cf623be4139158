/*
 * Build sizes both per-pixel tables for the screen and fills each entry from CEffectTables using
 * the pixel's offset from the integer centre. It then fills the level ramp. IsBuiltFor lets a
 * caller skip rebuilding for the same size.
 */
#include "game/effects/CircleTables.h"

#include <algorithm>

#include "game/graphics/CEffectTables.h"

void CircleTables::Build(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    const size_t pixels = size_t(width_) * size_t(height_);
    angle_.assign(pixels, 0);
    radius_.assign(pixels, 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // The centre uses integer halves, so width 641 puts it at column 320.
            const double dx = x - width_ / 2, dy = y - height_ / 2;
            const size_t i = size_t(y) * size_t(width_) + size_t(x);
            angle_[i] = CEffectTables::CentreAngleAt(dx, dy);
            radius_[i] = CEffectTables::RingWaveAt(dx, dy);
        }
    // For example, e = 700 gives 94, and e = 1023 gives 255.
    for (int e = 0; e < kLevels; ++e) level_[size_t(e)] = e < 512 ? 0 : uint8_t((e - 512) / 2);
}
