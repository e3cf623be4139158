// A change from one picture to another decided pixel by pixel by a screen-sized mask
// (0 the first picture, 255 the second), most often worked out from a grey rule picture
// of the picture archive. The run's mask and rule picture are released at its end.
#pragma once
#include "game/effects/CTransitionEffect.h"
#include "game/graphics/CAlphaPlane.h"

class CMaskTransition : public CTransitionEffect {
public:
    using CTransitionEffect::CTransitionEffect;

protected:
    // Keeps the pictures and makes a mask of 0s (none when memory is short: the frames then
    // leave the screen alone and the end still shows `to`).
    void Prepare(CDirectDrawSurface* dest, const CDirectDrawSurface* from, const CDirectDrawSurface* to);
    // The blue byte of each pixel of the rule picture `name`, at the picture's size; left
    // empty when the picture cannot be read.
    void LoadRule(const char* name);
    // The same on a screen-sized rule: cut to the screen, 0 where the picture does not reach.
    void LoadScreenRule(const char* name);
    // dest = `second` over `first` through the mask.
    void BlendThroughMask(const CDirectDrawSurface* first, const CDirectDrawSurface* second);
    // Copies `to` to dest and releases the mask and the rule.
    void DrawEnd() override;

    CDirectDrawSurface* dest_ = nullptr;
    const CDirectDrawSurface* from_ = nullptr;
    const CDirectDrawSurface* to_ = nullptr;
    CAlphaPlane rule_;
    CAlphaPlane mask_;
};
