/*
 * Extends the pan by composing each window in a work surface and drawing the fixed overlay on it
 * colour-keyed. The result is then copied to the destination. The overlay and the work surface are
 * set up before the base Start, since that call begins the run.
 */
#include "game/effects/CScroll2Effect.h"

void CScroll2Effect::Start(uint32_t durationMs, int x1, int y1, int x2, int y2, CDirectDrawSurface* dest,
                           const CDirectDrawSurface* big, int notify, int overlayX, int overlayY,
                           const CDirectDrawSurface* overlay, CDirectDrawSurface* basePicture)
{
    overlay_ = overlay;
    overlayX_ = overlayX;
    overlayY_ = overlayY;
    CreateWorkSurface(work_);
    CScrollEffect::Start(durationMs, x1, y1, x2, y2, dest, big, notify, basePicture);
}

void CScroll2Effect::ComposeAt(int x, int y, CDirectDrawSurface* dest)
{
    // Without a work surface nothing is drawn, so the screen keeps its last frame.
    if (!work_.HasPixels()) return;
    CScrollEffect::ComposeAt(x, y, &work_);
    if (overlay_ && overlay_->HasPixels())
        work_.Blt(overlayX_, overlayY_, overlay_->GetWidth(), overlay_->GetHeight(), overlay_, 0, 0, 1);
    CopyScreen(dest, &work_);
}
