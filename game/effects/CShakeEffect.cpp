/*
 * Start records the surfaces, the axis and the repeat count, then hands off to Begin. Each
 * move-phase frame then draws the source shifted by the current step's amplitude and blacks out
 * the strips this uncovers. The step advances at most once per frame, and only once kStepMs has
 * passed since the last advance. After step kLastStep the cycle starts again until the repeats run
 * out, and then Finish ends the run.
 */
#include "game/effects/CShakeEffect.h"

#include <algorithm>

#include "game/base/CTimer.h"
#include "game/graphics/CDirectDrawSurface.h"

void CShakeEffect::Start(int axis, int repeats, CDirectDrawSurface* dest, const CDirectDrawSurface* source,
                         int notify)
{
    dest_ = dest;
    source_ = source;
    // Any value other than kX or kY, negative ones included, becomes kBoth.
    axis_ = axis == kX || axis == kY ? axis : kBoth;
    repeatsLeft_ = std::max(repeats, 1);
    step_ = 0;
    // With the time at 0, the first frame that reads a clock of at least kStepMs moves past step 0
    // at once.
    lastStepTime_ = 0;
    Begin(notify);
}

int CShakeEffect::Amplitude(int step)
{
    // Steps come in pairs of equal amplitude, so each push is matched by an equal pull back. Step
    // 16 is 0 and leaves the picture at rest.
    static constexpr int kAmplitudes[kLastStep + 1] = {20, 20, 15, 15, 10, 10, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0};
    // Out-of-range steps read the nearest end, e.g. -3 reads 20 and 40 reads 0.
    return kAmplitudes[std::clamp(step, 0, kLastStep)];
}

void CShakeEffect::DrawShifted(int dx, int dy)
{
    if (!dest_ || !source_) return;
    const int w = Width(), h = Height();
    dest_->Blt(dx, dy, w, h, source_, 0, 0, 0);
    // A shift of dx = 5 blanks columns 0 to 4; dx = -5 blanks the last five columns, w - 5 to w -
    // 1.
    if (dx > 0) dest_->FillRect(0, 0, dx, h, 0, 0, 0);
    if (dx < 0) dest_->FillRect(w + dx, 0, -dx, h, 0, 0, 0);
    if (dy > 0) dest_->FillRect(0, 0, w, dy, 0, 0, 0);
    if (dy < 0) dest_->FillRect(0, h + dy, w, -dy, 0, 0, 0);
}

void CShakeEffect::DrawFrame()
{
    const int a = Amplitude(step_);
    // Even steps push right or down, odd steps pull back left or up.
    const int direction = step_ % 2 == 0 ? 1 : -1;
    switch (axis_) {
    case kX: DrawShifted(direction * a, 0); break;
    case kY: DrawShifted(0, direction * a); break;
    default: {
        // The horizontal sign is drawn afresh each frame while the vertical one follows the step,
        // so the jolt goes diagonally in either direction.
        const int side = random_() % 2 == 0 ? 1 : -1;
        DrawShifted(direction * side * a, direction * a);
        break;
    }
    }
    const uint32_t now = CTimer::GetTime();
    if (now < lastStepTime_ + kStepMs) return;
    lastStepTime_ = now;
    if (step_ < kLastStep) {
        ++step_;
    } else if (--repeatsLeft_ == 0) {
        Finish();
    } else {
        step_ = 0;
    }
}
