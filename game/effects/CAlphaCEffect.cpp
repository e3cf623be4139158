/*
 * Drives the scaled-rule transition. Start picks which picture lies inside the rule shape and sets
 * the step timing from the scales. Each frame rebuilds the mask from the rotated, zoomed rule and
 * blends through it.
 */
#include "game/effects/CAlphaCEffect.h"

#include <algorithm>

int CAlphaCEffect::Start(uint32_t durationMs, const char* ruleName, float fromScale, float toScale,
                         CDirectDrawSurface* dest, const CDirectDrawSurface* from, const CDirectDrawSurface* to,
                         int rotate, int notify)
{
    if (fromScale == toScale) return 0;
    Prepare(dest, from, to);
    LoadRule(ruleName);
    const bool growing = fromScale < toScale;
    // Inside the shape (mask 255) goes the new picture when growing and the old one when
    // shrinking.
    first_ = growing ? from : to;
    second_ = growing ? to : from;
    fromScale_ = fromScale;
    toScale_ = toScale;
    rotate_ = rotate;
    timing_ = StepTiming::ForScales(durationMs, fromScale, toScale);
    Begin(notify);
    return 1;
}

void CAlphaCEffect::DrawFrame()
{
    const uint64_t steps = Steps();
    if (steps == 0) {
        CopyScreen(dest_, first_);
        return;
    }
    const float scale = StepTiming::ScaleAfter(fromScale_, toScale_, steps);
    // Reaching the target scale ends the effect instead of drawing that frame.
    if (scale == toScale_) {
        Finish();
        return;
    }
    if (mask_.HasData()) {
        mask_.Fill(0);
        // The rule's centre on the screen's centre; a scale of 0 or below leaves the mask 0.
        const int cx = rule_.GetWidth() / 2, cy = rule_.GetHeight() / 2;
        const int angle = rotate_ == 1 ? int(Elapsed() % 1024) : 0;
        mask_.RotateZoom(Width() / 2 - cx, Height() / 2 - cy, cx, cy, &rule_, angle, scale);
    }
    BlendThroughMask(first_, second_);
}
