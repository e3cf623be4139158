/*
 * Start captures the current screen in work_ and sets timing from the two scales. Each frame
 * scales to about the centre of work_ by the scale due and copies it to the screen. Both the frame
 * that reaches toScale_ and a skip draw the end state first, and endShown_ keeps DrawEnd from
 * drawing it again.
 */
#include "game/effects/CZoomEffect.h"

#include <algorithm>

void CZoomEffect::Start(uint32_t durationMs, float fromScale, float toScale, CDirectDrawSurface* dest,
                        const CDirectDrawSurface* to, int notify)
{
    dest_ = dest;
    to_ = to;
    fromScale_ = fromScale;
    toScale_ = toScale;
    endShown_ = false;
    timing_ = StepTiming::ForScales(durationMs, fromScale, toScale);
    // Captured before Begin, this is the screen as it was at the start, which the scaled picture
    // is drawn over.
    if (CreateWorkSurface(work_)) CopyScreen(&work_, dest);
    Begin(notify);
    // This comes after Begin because Begin clears finishNow.
    if (fromScale == toScale) FinishAtFirstFrame();
}

void CZoomEffect::DrawAt(float scale)
{
    if (!work_.HasPixels() || !to_) return;
    work_.RotateZoom(0, 0, Width() / 2, Height() / 2, to_, AngleAt(scale), scale);
    CopyScreen(dest_, &work_);
}

void CZoomEffect::DrawEndState()
{
    DrawAt(toScale_);
    endShown_ = true;
}

void CZoomEffect::DrawFrame()
{
    const uint64_t steps = Steps();
    if (steps == 0) {
        DrawFirstFrame();
        return;
    }
    const float scale = StepTiming::ScaleAfter(fromScale_, toScale_, steps);
    // The run ends at the frame where ScaleAfter yields exactly toScale_.
    if (scale == toScale_) {
        DrawEndState();
        Finish();
        return;
    }
    DrawAt(scale);
}

void CZoomEffect::OnSkip()
{
    DrawEndState();
    // The end is drawn at once, and the base then sets finishNow, so the run ends at the next
    // frame.
    CTransitionEffect::OnSkip();
}

void CZoomEffect::DrawEnd()
{
    if (!endShown_) DrawEndState();
    // The end state is drawn, if needed, before the work surface it uses is released.
    work_.Release();
}
