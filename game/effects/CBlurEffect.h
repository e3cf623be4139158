// Blur: the current picture zooms (and may turn) while every new zoomed copy is blended
// over the ones before, leaving a trail. It works on 24-bit memory pictures whatever the
// display's format.
#pragma once
#include "game/effects/CTransitionEffect.h"
#include "game/graphics/CDirectDrawSurface.h"

class CBlurEffect : public CTransitionEffect {
public:
    using CTransitionEffect::CTransitionEffect;

    // Scales in 1/1024 (1024 is 1:1); alpha weights each new zoomed copy against the trail;
    // rotate 1 turns the copy with its scale. Equal scales end at the first frame.
    void Start(uint32_t durationMs, float fromScale, float toScale, CDirectDrawSurface* dest,
               const CDirectDrawSurface* source, uint8_t alpha, int rotate, int notify);

private:
    void DrawFrame() override;
    void DrawEnd() override;
    void ReleasePictures();

    CDirectDrawSurface* dest_ = nullptr;
    const CDirectDrawSurface* source_ = nullptr;
    float fromScale_ = 0.0f;
    float toScale_ = 0.0f;
    uint8_t alpha_ = 0;
    int rotate_ = 0;
    CDirectDrawSurface trails_[2];  // taking turns: each frame blends one into the other
    int current_ = 0;               // the trail the next frame blends from
    CDirectDrawSurface zoomed_;
    CDirectDrawSurface original_;
};
