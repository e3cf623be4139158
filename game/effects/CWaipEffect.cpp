/*
 * Start fixes the sweep length, the step count and the timing, and seeds the work surface with the
 * old picture. Each frame works out how many steps are due and replays every step not yet drawn
 * onto the work surface, band by band, then copies it to the screen. The step count is reached
 * only by Finish, whose DrawEnd copies the new picture whole and releases the work surface.
 */
#include "game/effects/CWaipEffect.h"

#include <algorithm>

void CWaipEffect::Start(uint32_t durationMs, int vertical, int hardEdge, CDirectDrawSurface* dest,
                        const CDirectDrawSurface* from, const CDirectDrawSurface* to, int notify)
{
    dest_ = dest;
    from_ = from;
    to_ = to;
    vertical_ = vertical;
    hardEdge_ = hardEdge;
    length_ = vertical ? Height() : Width();
    // A height of 480 gives (480 + 256) / 16 = 46 steps, enough for the last band to pass the far
    // edge.
    stepCount_ = StepCount(length_);
    timing_ = StepTiming::For(durationMs, stepCount_);
    lastDrawn_ = 0;
    // The work surface starts as the old picture, and the bands are laid over it step by step.
    if (CreateWorkSurface(work_)) CopyScreen(&work_, from);
    Begin(notify);
}

void CWaipEffect::CopyLines(int position, int count)
{
    if (!to_) return;
    if (vertical_)
        work_.Blt(0, position, Width(), count, to_, 0, position, 0);
    else
        work_.Blt(position, 0, count, Height(), to_, position, 0, 0);
}

void CWaipEffect::BlendLines(int position, int count, uint8_t alpha)
{
    if (!from_ || !to_) return;
    if (vertical_)
        work_.CrossFadeConstant(from_, 0, position, Width(), count, to_, 0, position, alpha);
    else
        work_.CrossFadeConstant(from_, position, 0, count, Height(), to_, position, 0, alpha);
}

void CWaipEffect::DrawStep(int step)
{
    // Band j trails the front by j bands and is j + 1 sixteenths of the way to the new picture.
    for (int j = 0; j < kBands; ++j) {
        const int position = kBandLines * (step - j);
        if (position < 0 || position >= length_) continue;
        if (hardEdge_)
            CopyLines(position, j + 1);
        else
            BlendLines(position, kBandLines, uint8_t(kBandLines * j + kBandLines - 1));
    }
}

void CWaipEffect::DrawFrame()
{
    // Steps are capped, so a late frame cannot run past the end.
    const auto step = uint32_t(std::min<uint64_t>(Steps(), stepCount_));
    if (step == 0) {
        CopyScreen(dest_, from_);
        return;
    }
    // By the last step every band is wholly new, which the finish draws.
    if (step == stepCount_) {
        Finish();
        return;
    }
    // The loop catches up on missed steps in order. For example, lastDrawn_ 3 and step 6 draw
    // steps 4, 5 and 6, so later, stronger bands overwrite earlier ones.
    for (uint32_t k = lastDrawn_ + 1; k <= step; ++k) DrawStep(int(k));
    CopyScreen(dest_, &work_);
    lastDrawn_ = step;
}

void CWaipEffect::DrawEnd()
{
    CopyScreen(dest_, to_);
    work_.Release();
}
