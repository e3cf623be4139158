/*
 * Turns a source picture once about the screen centre through a work surface seeded with the
 * destination's current content. DrawFrame maps steps to an angle of the 1024-step turn, rotates
 * the source into the work surface and copies it out. The last step ends the run, and DrawEnd
 * shows the unturned source.
 */
#include "game/effects/CRotateEffect.h"

#include <algorithm>

void CRotateEffect::Start(uint32_t durationMs, int reverse, CDirectDrawSurface* dest,
                          const CDirectDrawSurface* source, int notify)
{
    dest_ = dest;
    source_ = source;
    reverse_ = reverse;
    timing_ = StepTiming::For(durationMs, kSteps);
    // Seeding the work surface with the current screen gives the open corners their old content.
    if (CreateWorkSurface(work_)) CopyScreen(&work_, dest);
    Begin(notify);
}

void CRotateEffect::DrawFrame()
{
    const uint64_t steps = Steps();
    if (steps == 0) {
        CopyScreen(dest_, source_);
        return;
    }
    const auto angle = int(std::min<uint64_t>(steps, kSteps - 1));
    // Step 1023 ends the run without drawing, so DrawEnd shows the source at angle 0 rather than
    // an almost full turn.
    if (angle == kSteps - 1) {
        Finish();
        return;
    }
    if (!work_.HasPixels() || !source_) return;
    // Reverse maps angle a to 1024 - a, so 256 becomes 768.
    work_.RotateZoom(0, 0, Width() / 2, Height() / 2, source_, reverse_ ? int(kSteps) - angle : angle, 1024.0f);
    CopyScreen(dest_, &work_);
}

void CRotateEffect::DrawEnd()
{
    CopyScreen(dest_, source_);
    work_.Release();
}
