// Raster: every row of the picture slides sideways along a sine wave that travels down the
// screen. The old picture starts to wave, blends into the new one at full swing, and the
// new one calms down; each of the three phases takes a third of the duration.
#pragma once
#include <cstdint>
#include <vector>

#include "game/effects/CTransitionEffect.h"
#include "game/graphics/CDirectDrawSurface.h"

class CRasterEffect : public CTransitionEffect {
public:
    static constexpr uint32_t kSteps = 256;
    static constexpr int kWaveSize = 256;  // amplitudes 0 ... 255, phases 0 ... 255

    // Builds the wave table.
    explicit CRasterEffect(const TransitionEnvironment& environment);

    void Start(uint32_t durationMs, CDirectDrawSurface* dest, const CDirectDrawSurface* from,
               const CDirectDrawSurface* to, int notify);

private:
    enum Phase { kOldWaving = 0, kNewCalming = 1, kBlending = 2 };

    void DrawFrame() override;
    void DrawEnd() override;
    // Row y of dest is row y of source turned by wave[amplitude][(phase + y) mod 256] pixels,
    // wrapping: positive shifts move the content right.
    void ShiftRows(const CDirectDrawSurface* source, int amplitude, uint32_t phase);

    std::vector<int16_t> wave_;  // [amplitude * 256 + phase] = trunc(amplitude sin(phase 2 pi / 256))
    CDirectDrawSurface* dest_ = nullptr;
    const CDirectDrawSurface* from_ = nullptr;
    const CDirectDrawSurface* to_ = nullptr;
    CDirectDrawSurface work_;  // the blend of the middle phase
    Phase phase_ = kOldWaving;
};
