// Zoom: the new picture, centred on the screen, scales from one size to another over the
// screen as it was at the start (1024 is 1:1). A skip shows the end size at once.
#pragma once
#include "game/effects/CTransitionEffect.h"
#include "game/graphics/CDirectDrawSurface.h"

class CZoomEffect : public CTransitionEffect {
public:
    using CTransitionEffect::CTransitionEffect;

    // Equal scales draw the end at the first frame.
    void Start(uint32_t durationMs, float fromScale, float toScale, CDirectDrawSurface* dest,
               const CDirectDrawSurface* to, int notify);

protected:
    // The turn of the picture at `scale`, in 1/1024 turns.
    virtual int AngleAt(float) const { return 0; }
    // The frame before the first step.
    virtual void DrawFirstFrame() {}
    void OnSkip() override;

    CDirectDrawSurface* dest_ = nullptr;
    const CDirectDrawSurface* to_ = nullptr;

private:
    void DrawFrame() override;
    void DrawEnd() override;
    // The new picture at `scale` over the work surface, which then goes to the screen.
    void DrawAt(float scale);
    void DrawEndState();

    CDirectDrawSurface work_;
    float fromScale_ = 0.0f;
    float toScale_ = 0.0f;
    bool endShown_ = false;
};
