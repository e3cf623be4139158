// Pan with an overlay (a character) that stays at one screen position while the picture
// behind it moves.
#pragma once
#include "game/effects/CScrollEffect.h"
#include "game/graphics/CDirectDrawSurface.h"

class CScroll2Effect : public CScrollEffect {
public:
    using CScrollEffect::CScrollEffect;

    // The overlay is drawn colour-keyed at (overlayX, overlayY) of every frame.
    void Start(uint32_t durationMs, int x1, int y1, int x2, int y2, CDirectDrawSurface* dest,
               const CDirectDrawSurface* big, int notify, int overlayX, int overlayY,
               const CDirectDrawSurface* overlay, CDirectDrawSurface* basePicture = nullptr);

private:
    void ComposeAt(int x, int y, CDirectDrawSurface* dest) override;
    void ReleaseWork() override { work_.Release(); }

    const CDirectDrawSurface* overlay_ = nullptr;
    int overlayX_ = 0;
    int overlayY_ = 0;
    CDirectDrawSurface work_;
};
