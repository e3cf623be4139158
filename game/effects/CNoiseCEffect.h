// Through noise: the old picture fades into moving grey noise over the first half of the
// duration, and the noise into the new picture over the second.
#pragma once
#include "game/effects/CTransitionEffect.h"
#include "game/graphics/CDirectDrawSurface.h"

class CNoiseCEffect : public CTransitionEffect {
public:
    static constexpr uint32_t kSteps = 256;

    using CTransitionEffect::CTransitionEffect;

    void Start(uint32_t durationMs, CDirectDrawSurface* dest, const CDirectDrawSurface* from,
               const CDirectDrawSurface* to, int notify);

private:
    void DrawFrame() override;
    void DrawEnd() override;

    CDirectDrawSurface* dest_ = nullptr;
    const CDirectDrawSurface* from_ = nullptr;
    const CDirectDrawSurface* to_ = nullptr;
    CDirectDrawSurface noise_;
    int phase_ = 0;  // 0: old into noise, 1: noise into new
};
