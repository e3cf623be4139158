// Scaled rule: the rule picture, centred on the screen and scaled from one size to another
// (1024 is 1:1), turning as it goes when asked, is the mask. Growing, the new picture opens
// inside the shape; shrinking, the old picture closes inside it and the new one shows
// around it.
#pragma once
#include "game/effects/CMaskTransition.h"

class CAlphaCEffect : public CMaskTransition {
public:
    using CMaskTransition::CMaskTransition;

    // `rotate` 1 for the script word "on". 0 when the scales are equal (nothing starts).
    int Start(uint32_t durationMs, const char* ruleName, float fromScale, float toScale, CDirectDrawSurface* dest,
              const CDirectDrawSurface* from, const CDirectDrawSurface* to, int rotate, int notify);

private:
    void DrawFrame() override;

    const CDirectDrawSurface* first_ = nullptr;   // where the mask is 0
    const CDirectDrawSurface* second_ = nullptr;  // where it is 255
    float fromScale_ = 0.0f;
    float toScale_ = 0.0f;
    int rotate_ = 0;
};
