/*
 * Moves a screen-sized window across a large picture in unit steps along the straight line between
 * two points. Start works out the whole-pixel distance and a unit direction, times one step per
 * pixel and clears the skip flags. DrawFrame composes the window at step t until t reaches the
 * distance. DrawEnd composes the end point, copies it to the base picture and calls ReleaseWork
 * for derived work surfaces.
 */
#include "game/effects/CScrollEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/graphics/CDirectDrawSurface.h"

namespace {
int ClampToInt(double v)
{
    // Clamping before the cast keeps far-off coordinates within the range of int.
    return int(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}
}  // namespace

void CScrollEffect::Start(uint32_t durationMs, int x1, int y1, int x2, int y2, CDirectDrawSurface* dest,
                          const CDirectDrawSurface* big, int notify, CDirectDrawSurface* basePicture)
{
    dest_ = dest;
    big_ = big;
    basePicture_ = basePicture;
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    const double dx = std::abs(double(x1) - double(x2));
    const double dy = std::abs(double(y1) - double(y2));
    // Example: from (0, 0) to (300, 400) the distance is 500 steps.
    distance_ = uint32_t(std::min(std::floor(std::sqrt(dx * dx + dy * dy)), double(UINT32_MAX)));
    // atan2(dx, dy) is measured from the y axis, so sin gives the x share and cos the y share: dx
    // 300 and dy 400 give 0.6 and 0.8, with signs set from the direction.
    const double angle = std::atan2(dx, dy);
    stepX_ = std::sin(angle) * (x2 < x1 ? -1 : 1);
    stepY_ = std::cos(angle) * (y2 < y1 ? -1 : 1);
    timing_ = StepTiming::For(durationMs, distance_);
    ResetSkip();
    Begin(notify);
    // A zero distance leaves no step to draw, so the end is drawn at once.
    if (distance_ == 0) FinishAtFirstFrame();
}

void CScrollEffect::ComposeAt(int x, int y, CDirectDrawSurface* dest)
{
    if (dest && big_) dest->Blt(0, 0, Width(), Height(), big_, x, y, 0);
}

void CScrollEffect::DrawFrame()
{
    const uint64_t t = Steps();
    // At t = distance the window would stand at the end point, which DrawEnd draws.
    if (t >= distance_) {
        Finish();
        return;
    }
    // Truncation toward zero, as the whole-pixel position of step t.
    ComposeAt(ClampToInt(x1_ + std::trunc(double(t) * stepX_)), ClampToInt(y1_ + std::trunc(double(t) * stepY_)),
              dest_);
}

void CScrollEffect::DrawEnd()
{
    // The exact end point is drawn, since truncated steps may stop a pixel short of it.
    ComposeAt(x2_, y2_, dest_);
    CopyScreen(basePicture_, dest_);
    ReleaseWork();
}
