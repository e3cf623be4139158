/*
 * Runs a two-phase cross-fade through a work surface refilled with fresh noise on every frame.
 * Start stores the surfaces, halves the step timing and makes the noise surface. DrawFrame uses
 * phase_ to pick the fade pair and restarts the clock between the phases. DrawEnd shows the new
 * picture and frees the noise.
 */
#include "game/effects/CNoiseCEffect.h"

#include <algorithm>

void CNoiseCEffect::Start(uint32_t durationMs, CDirectDrawSurface* dest, const CDirectDrawSurface* from,
                          const CDirectDrawSurface* to, int notify)
{
    dest_ = dest;
    from_ = from;
    to_ = to;
    phase_ = 0;
    // Each phase takes half the duration.
    timing_ = StepTiming::For((durationMs ? durationMs : 1) >> 1, kSteps);
    CreateWorkSurface(noise_);
    Begin(notify);
}

void CNoiseCEffect::DrawFrame()
{
    if (!dest_) return;
    const uint64_t steps = Steps();
    // Before the first step only the old picture shows.
    if (phase_ == 0 && steps == 0) {
        CopyScreen(dest_, from_);
        return;
    }
    // Steps past 255 are clamped, so an alpha of 255 marks the end of a phase.
    const auto alpha = uint8_t(std::min<uint64_t>(steps, 255));
    noise_.Noise(0, 0, Width(), Height());
    if (phase_ == 0) {
        dest_->CrossFadeConstant(from_, 0, 0, Width(), Height(), &noise_, 0, 0, alpha);
        if (alpha == 255) {
            phase_ = 1;
            RestartClock();
        }
    } else if (alpha == 0) {
        CopyScreen(dest_, &noise_);
    } else {
        dest_->CrossFadeConstant(&noise_, 0, 0, Width(), Height(), to_, 0, 0, alpha);
        if (alpha == 255) Finish();
    }
}

void CNoiseCEffect::DrawEnd()
{
    CopyScreen(dest_, to_);
    noise_.Release();
}
