/*
 * Runs a three-phase wave transition from a table of sine row shifts built once. Start stores the
 * surfaces, sets each phase's timing to a third of the duration and makes a work surface. Each
 * DrawFrame turns the phase's step count into a wave amplitude or a blend weight and shifts the
 * chosen source into the destination row by row. When that value reaches 255 it moves to the next
 * phase and restarts the clock. DrawEnd frees the work surface and shows the new picture.
 */
#include "game/effects/CRasterEffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "game/effects/BlendPictures.h"
#include "game/effects/PixelSize.h"

CRasterEffect::CRasterEffect(const TransitionEnvironment& environment)
    : CTransitionEffect(environment), wave_(size_t(kWaveSize) * kWaveSize)
{
    for (int a = 0; a < kWaveSize; ++a)
        for (int j = 0; j < kWaveSize; ++j)
            wave_[size_t(a) * kWaveSize + j] = int16_t(std::trunc(a * std::sin(j * 2.0 * std::numbers::pi / kWaveSize)));
}

void CRasterEffect::Start(uint32_t durationMs, CDirectDrawSurface* dest, const CDirectDrawSurface* from,
                          const CDirectDrawSurface* to, int notify)
{
    dest_ = dest;
    from_ = from;
    to_ = to;
    phase_ = kOldWaving;
    // A duration of 3 ms or less becomes 1 ms per phase.
    timing_ = StepTiming::For(durationMs > 3 ? durationMs / 3 : 1, kSteps);
    CreateWorkSurface(work_);
    Begin(notify);
}

void CRasterEffect::ShiftRows(const CDirectDrawSurface* source, int amplitude, uint32_t phase)
{
    const int width = Width();
    const int height = Height();
    const int16_t* wave = &wave_[size_t(amplitude) * kWaveSize];
    ForPixelSize(dest_, source, width, height, [&](auto bytesPerPixel) {
        constexpr size_t n = bytesPerPixel;
        for (int y = 0; y < height; ++y) {
            // The table phase advances with the step count, so the wave travels down the screen
            // over time.
            const int shift = wave[(phase + uint32_t(y)) % kWaveSize];
            // A turn by more than the width (a narrow screen) wraps round again.
            const size_t right = size_t((shift % width + width) % width);
            uint8_t* out = dest_->Row(y);
            const uint8_t* in = source->Row(y);
            // The last `right` pixels of the source row go to the front, and the rest follows
            // them.
            std::memcpy(out, in + (size_t(width) - right) * n, right * n);
            std::memcpy(out + right * n, in, (size_t(width) - right) * n);
        }
    });
}

void CRasterEffect::DrawFrame()
{
    // Elapsed milliseconds divided by the time per step give this phase's step count c.
    const uint32_t c = Elapsed() / timing_.msPerStep;
    if (c == 0) {
        // Only the run's very first frame shows the old picture; a later phase that has not
        // made its first step yet keeps the last frame of the phase before.
        if (phase_ == kOldWaving) CopyScreen(dest_, from_);
        return;
    }
    // stepsPerTick lets a short phase advance several steps per tick; t stops at 255, which ends
    // the phase.
    const auto t = int(std::min<uint64_t>(uint64_t(c) * timing_.stepsPerTick, 255));
    const CDirectDrawSurface* source = nullptr;
    int amplitude = 0;
    switch (phase_) {
    case kOldWaving:
        source = from_;
        amplitude = t;
        break;
    case kBlending:
        if (work_.HasPixels() && from_ && to_)
            BlendPictures(work_, *from_, 0, 0, Width(), Height(), *to_, 0, 0, uint8_t(t));
        source = &work_;
        amplitude = 255;
        break;
    case kNewCalming:
        source = to_;
        amplitude = 255 - t;
        break;
    }
    if (dest_) {
        dest_->AddDirty(0, 0, Width(), Height());
        ShiftRows(source, amplitude, c);
    }
    if (t < 255) return;
    if (phase_ == kNewCalming) {
        Finish();
        return;
    }
    // The phases run old waving, blending, new calming, whatever the enum values are.
    phase_ = phase_ == kOldWaving ? kBlending : kNewCalming;
    RestartClock();
}

void CRasterEffect::DrawEnd()
{
    work_.Release();
    CopyScreen(dest_, to_);
}
