// Flash: the new picture brightens until the screen is white; the waiting task then draws
// the new scene again.
#pragma once
#include "game/effects/CTransitionEffect.h"

class CCross2Effect : public CTransitionEffect {
public:
    static constexpr uint32_t kSteps = 256;

    using CTransitionEffect::CTransitionEffect;

    void Start(uint32_t durationMs, CDirectDrawSurface* dest, const CDirectDrawSurface* to, int notify);

private:
    void DrawFrame() override;
    // A skip shows the white end at once.
    void OnSkip() override;
    void DrawBrightened(uint8_t level);

    CDirectDrawSurface* dest_ = nullptr;
    const CDirectDrawSurface* to_ = nullptr;
};
