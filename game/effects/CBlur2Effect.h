// Blur2: the current picture smears sideways or downwards, the smear growing to a tenth of
// the screen. It works on 24-bit memory pictures whatever the display's format.
#pragma once
#include "game/effects/CTransitionEffect.h"
#include "game/graphics/CDirectDrawSurface.h"

class CBlur2Effect : public CTransitionEffect {
public:
    using CTransitionEffect::CTransitionEffect;

    // vertical 0 smears to the right, 1 downwards; alpha weights each shifted copy. The
    // smear takes ten times durationMs to cross the whole screen, so it stops after about
    // durationMs at a tenth of it.
    void Start(uint32_t durationMs, CDirectDrawSurface* dest, const CDirectDrawSurface* source, int vertical,
               uint8_t alpha, int notify);

    // The smear's reach in pixels when it ends.
    int MaxShift() const { return length_ / 10; }

private:
    void DrawFrame() override;
    void DrawEnd() override;
    void ReleasePictures();

    CDirectDrawSurface* dest_ = nullptr;
    const CDirectDrawSurface* source_ = nullptr;
    int vertical_ = 0;
    int length_ = 0;  // the screen's height when vertical, else its width
    uint8_t alpha_ = 0;
    CDirectDrawSurface pictures_[3];  // their roles turn round every frame
    int state_ = 0;
};
