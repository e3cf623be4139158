// Rotate: the current picture turns once about the screen centre. The corners the turned
// picture leaves open keep what was drawn there before.
#pragma once
#include "game/effects/CTransitionEffect.h"
#include "game/graphics/CDirectDrawSurface.h"

class CRotateEffect : public CTransitionEffect {
public:
    static constexpr uint32_t kSteps = 1024;  // one turn

    using CTransitionEffect::CTransitionEffect;

    // reverse 1 turns the other way.
    void Start(uint32_t durationMs, int reverse, CDirectDrawSurface* dest, const CDirectDrawSurface* source,
               int notify);

private:
    void DrawFrame() override;
    void DrawEnd() override;

    CDirectDrawSurface* dest_ = nullptr;
    const CDirectDrawSurface* source_ = nullptr;
    int reverse_ = 0;
    CDirectDrawSurface work_;  // never cleared, so it keeps the corners
};
