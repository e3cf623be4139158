/*
 * Start and Stop only set flags. DrawFrame, called once a frame, turns those flags into blits,
 * plus one restoring frame after a stop.
 */
#include "game/script/CClickWaitIcon.h"

#include "game/graphics/CDirectDrawSurface.h"

void CClickWaitIcon::Start()
{
    on_ = true;
    frame_ = 0;
}

void CClickWaitIcon::Stop()
{
    if (on_) restore_ = true;
    on_ = false;
}

void CClickWaitIcon::DrawFrame(CDirectDrawSurface& backBuffer, const CDirectDrawSurface& systemWindow,
                               const CDirectDrawSurface& composite)
{
    if (!on_ && !restore_) return;
    restore_ = false;
    if (composite.HasPixels()) backBuffer.Blt(kX, kY, kWidth, kHeight, &composite, kX, kY, 0);
    if (IsVisible() && systemWindow.HasPixels())
        backBuffer.Blt(kX, kY, kWidth, kHeight, &systemWindow, kSourceX, kSourceY, 1);
    backBuffer.AddDirty(kX, kY, kX + kWidth, kY + kHeight);
    // frame_ counts 0 to 39 and wraps. IsVisible holds for 0 to 19.
    if (on_) frame_ = (frame_ + 1) % (2 * kBlinkFrames);
}
