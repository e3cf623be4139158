// Band sweep: the new picture sweeps over the old one from the top edge down or from the
// left edge right, led by a ramp of 16 bands of 16 lines. Hard-edged (Waip) bands grow
// line by line; soft-edged (Blind) ones fade in. The composed picture is kept in a work
// surface, so each frame draws only the bands of the steps that became due.
#pragma once
#include "game/effects/CTransitionEffect.h"
#include "game/graphics/CDirectDrawSurface.h"

class CWaipEffect : public CTransitionEffect {
public:
    static constexpr int kBandLines = 16;
    static constexpr int kBands = 16;

    using CTransitionEffect::CTransitionEffect;

    // `vertical` 1 sweeps rows from the top, 0 columns from the left.
    void Start(uint32_t durationMs, int vertical, int hardEdge, CDirectDrawSurface* dest,
               const CDirectDrawSurface* from, const CDirectDrawSurface* to, int notify);

    // Steps of a sweep along `length` lines.
    static uint32_t StepCount(int length) { return uint32_t(length + kBands * kBandLines) / kBandLines; }

private:
    void DrawFrame() override;
    void DrawEnd() override;
    void DrawStep(int step);
    // Lines [position, position + count) of `to`, rows or columns, onto the work surface.
    void CopyLines(int position, int count);
    void BlendLines(int position, int count, uint8_t alpha);

    CDirectDrawSurface* dest_ = nullptr;
    const CDirectDrawSurface* from_ = nullptr;
    const CDirectDrawSurface* to_ = nullptr;
    CDirectDrawSurface work_;
    int vertical_ = 1;
    int hardEdge_ = 1;
    int length_ = 0;
    uint32_t stepCount_ = 0;
    uint32_t lastDrawn_ = 0;
};
