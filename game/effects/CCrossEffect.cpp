/*
 * Cross-fades one rectangle of the destination, or the whole screen, from `from_` to `to_` in 256
 * constant-alpha steps. Pixels outside the area are never written. Step 0 shows the old picture,
 * and DrawEnd copies the new one over the area.
 */
#include "game/effects/CCrossEffect.h"

#include <algorithm>

#include "game/graphics/CDirectDrawSurface.h"

void CCrossEffect::Start(uint32_t durationMs, CDirectDrawSurface* dest, const CDirectDrawSurface* from,
                         const CDirectDrawSurface* to, int notify, Rect area)
{
    dest_ = dest;
    from_ = from;
    to_ = to;
    // A rectangle with no extent means the full screen, for example {0, 0, Width(), Height()}.
    area_ = area.IsEmpty() ? Rect{0, 0, Width(), Height()} : area;
    timing_ = StepTiming::For(durationMs, kSteps);
    ResetSkip();
    Begin(notify);
}

void CCrossEffect::CopyArea(const CDirectDrawSurface* from)
{
    if (dest_ && from)
        dest_->Blt(area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top, from, area_.left,
                   area_.top, 0);
}

void CCrossEffect::DrawFrame()
{
    const uint64_t steps = Steps();
    if (steps == 0) {
        CopyArea(from_);
        return;
    }
    // The step count is used as the new picture's weight; reaching 255 ends the fade, and DrawEnd
    // then copies the exact new pixels.
    const auto alpha = uint8_t(std::min<uint64_t>(steps, 255));
    if (alpha == 255) {
        Finish();
        return;
    }
    if (dest_ && from_ && to_)
        dest_->CrossFadeConstant(from_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top,
                                 to_, area_.left, area_.top, alpha);
}

void CCrossEffect::DrawEnd()
{
    CopyArea(to_);
}
