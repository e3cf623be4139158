/*
 * The constructor builds three lookup tables once per effect: the ring distance of each pixel, one
 * wave period, and a displacement for every wave level and amplitude. Ripple combines them to copy
 * each 2 x 2 block from a sideways-shifted position. Start runs the transition, in which each
 * frame blends from and to into work_ and then ripples that blend onto dest with a strength that
 * swells and falls. EffectStart runs the fixed-strength ripple over a single picture until the
 * duration passes.
 */
#include "game/effects/CWaterEffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "game/effects/BlendPictures.h"
#include "game/effects/PixelSize.h"

namespace {
constexpr int kLevels = 256;
}

CWaterEffect::CWaterEffect(const TransitionEnvironment& environment)
    : CTransitionEffect(environment),
      distance_(size_t(std::max(Width(), 0)) * size_t(std::max(Height(), 0))),
      wave_(kWaveSize),
      displacement_(size_t(kLevels) * kLevels)
{
    const int cx = Width() / 2, cy = Height() / 2;
    int32_t* distance = distance_.data();
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            *distance++ = 32 * int32_t(std::sqrt(double((y - cy) * (y - cy) + (x - cx) * (x - cx))) * 0.5);
    for (int i = 0; i < kWaveSize; ++i)
        wave_[size_t(i)] = int32_t(std::trunc((std::sin(i * 2.0 * std::numbers::pi / kWaveSize) + 1.0) * 127.0));
    for (int k = 0; k < kLevels; ++k)
        for (int a = 0; a < kLevels; ++a) displacement_[size_t(k) * kLevels + size_t(a)] = a * (k - 128) / 255;
}

void CWaterEffect::Start(uint32_t durationMs, CDirectDrawSurface* dest, const CDirectDrawSurface* from,
                         const CDirectDrawSurface* to, int notify)
{
    mode_ = Mode::Transition;
    dest_ = dest;
    from_ = from;
    to_ = to;
    timing_ = StepTiming::For(durationMs, kSteps);
    CreateWorkSurface(work_);
    Begin(notify);
}

void CWaterEffect::EffectStart(uint32_t durationMs, int amplitude, CDirectDrawSurface* dest,
                               const CDirectDrawSurface* source, int notify)
{
    mode_ = Mode::Effect;
    dest_ = dest;
    from_ = source;
    to_ = nullptr;
    // A zero duration becomes 1 ms, so the effect ends at the first frame after 1 ms.
    durationMs_ = durationMs ? durationMs : 1;
    amplitude_ = std::clamp(amplitude, 0, kMaxAmplitude);
    Begin(notify);
}

int CWaterEffect::TransitionAmplitude(int t)
{
    // For example, t = 50 gives 100, t = 200 gives 110, and t = 128 gives the peak of 254.
    return std::min(t < 128 ? 2 * t : 2 * (255 - t), kMaxAmplitude);
}

int32_t CWaterEffect::Phase() const
{
    // For example, 1000 ms gives -100; the falling phase shifts each ring's wave value outward.
    return int32_t(std::trunc(-double(Elapsed()) * 0.1));
}

void CWaterEffect::Ripple(const CDirectDrawSurface* source, int amplitude, int32_t phase)
{
    const int width = Width();
    const int height = Height();
    // Screens narrower than 2 pixels are left untouched.
    if (!dest_ || width < 2) return;
    dest_->AddDirty(0, 0, width, height);
    // Offsetting by the amplitude makes shiftOfLevel[k * 256] equal displacement_[k * 256 +
    // amplitude].
    const int32_t* shiftOfLevel = &displacement_[size_t(amplitude)];
    ForPixelSize(dest_, source, width, height, [&](auto bytesPerPixel) {
        constexpr size_t n = bytesPerPixel;
        for (int y = 0; y < height; y += 2) {
            // On an odd last row, rows is 1 and both entries of each pair point at that row.
            const int rows = std::min(2, height - y);
            uint8_t* out[2] = {dest_->Row(y), dest_->Row(y + rows - 1)};
            const uint8_t* in[2] = {source->Row(y), source->Row(y + rows - 1)};
            const int32_t* distance = &distance_[size_t(y) * size_t(width)];
            for (int x = 0; x < width; x += 2) {
                // A negative sum wraps as uint32_t, and 2^32 is a multiple of 1024, so the index
                // still cycles correctly.
                const int32_t k = wave_[uint32_t(distance[x] + phase) % kWaveSize];
                // The clamp to width - 2 keeps the 2-pixel copy inside the row.
                const int g = std::clamp(x + shiftOfLevel[size_t(k) * kLevels], 0, width - 2);
                const size_t bytes = size_t(std::min(2, width - x)) * n;
                for (int j = 0; j < rows; ++j) std::memcpy(out[j] + size_t(x) * n, in[j] + size_t(g) * n, bytes);
            }
        }
    });
}

void CWaterEffect::DrawTransitionFrame()
{
    const uint32_t c = Elapsed() / timing_.msPerStep;
    // Before the first step nothing is drawn, so the screen keeps its current picture.
    if (c == 0) return;
    // For example, msPerStep 10, stepsPerTick 1 and 500 ms give t = 50.
    const auto t = int(std::min<uint64_t>(uint64_t(c) * timing_.stepsPerTick, 255));
    // The blend lands in work_, and Ripple then moves it onto dest.
    if (work_.HasPixels() && from_ && to_)
        BlendPictures(work_, *from_, 0, 0, Width(), Height(), *to_, 0, 0, uint8_t(t));
    Ripple(&work_, TransitionAmplitude(t), Phase());
    // At t = 255 the amplitude is 0, so this last frame already shows the unrippled new picture.
    if (t == 255) Finish();
}

void CWaterEffect::DrawFrame()
{
    if (mode_ == Mode::Transition) {
        DrawTransitionFrame();
        return;
    }
    // The effect ends at the first frame after durationMs_.
    if (Elapsed() > durationMs_) {
        Finish();
        return;
    }
    Ripple(from_, amplitude_, Phase());
}

void CWaterEffect::DrawEnd()
{
    // The screen effect keeps its last rippled frame; only the transition has a work surface and
    // an end picture.
    if (mode_ == Mode::Effect) return;
    work_.Release();
    CopyScreen(dest_, to_);
}
