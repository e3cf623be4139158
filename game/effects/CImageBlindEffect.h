// Rule threshold: a level t rises from 0 to 255 and every pixel whose rule level g has
// g + t reaching 255 switches to the new picture, so bright rule pixels switch first. With
// a soft edge a pixel first passes through a short ramp of levels.
#pragma once
#include "game/effects/CMaskTransition.h"

class CImageBlindEffect : public CMaskTransition {
public:
    static constexpr uint32_t kSteps = 256;

    using CMaskTransition::CMaskTransition;

    // `softEdge` 1 for the script word "on".
    void Start(uint32_t durationMs, const char* ruleName, CDirectDrawSurface* dest, const CDirectDrawSurface* from,
               const CDirectDrawSurface* to, int notify, int softEdge);

private:
    void DrawFrame() override;

    int softEdge_ = 0;
};
