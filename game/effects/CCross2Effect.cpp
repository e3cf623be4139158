/*
 * Flashes to white. Each frame brightens the new picture onto the destination by the step count,
 * capped at 255, and marks the whole screen dirty. Step 255 finishes.
 */
#include "game/effects/CCross2Effect.h"

#include <algorithm>

#include "game/graphics/CDirectDrawSurface.h"

void CCross2Effect::Start(uint32_t durationMs, CDirectDrawSurface* dest, const CDirectDrawSurface* to, int notify)
{
    dest_ = dest;
    to_ = to;
    timing_ = StepTiming::For(durationMs, kSteps);
    Begin(notify);
}

void CCross2Effect::DrawBrightened(uint8_t level)
{
    // When Brighten fails, nothing is marked dirty.
    if (!dest_ || !to_ || dest_->Brighten(to_, level) != 0) return;
    dest_->AddDirty(0, 0, Width(), Height());
}

void CCross2Effect::DrawFrame()
{
    const auto level = uint8_t(std::min<uint64_t>(Steps(), 255));
    DrawBrightened(level);
    if (level == 255) Finish();
}

void CCross2Effect::OnSkip()
{
    DrawBrightened(255);
    // The white end is drawn before the base skip handling runs.
    CTransitionEffect::OnSkip();
}
