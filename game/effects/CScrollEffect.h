// Pan: the screen-sized window onto a large picture moves in a straight line from
// (x1, y1) to (x2, y2), one pixel per step. At the end the last window is also copied to
// the starter's base picture, so its scene stays scrolled.
#pragma once
#include "game/effects/CMenuTransition.h"

class CScrollEffect : public CMenuTransition {
public:
    using CMenuTransition::CMenuTransition;

    // `basePicture` may be null. Equal start and end points draw the end at the first frame.
    void Start(uint32_t durationMs, int x1, int y1, int x2, int y2, CDirectDrawSurface* dest,
               const CDirectDrawSurface* big, int notify, CDirectDrawSurface* basePicture = nullptr);

protected:
    // The picture of the window at (x, y) onto `dest`.
    virtual void ComposeAt(int x, int y, CDirectDrawSurface* dest);
    // Work surfaces of a derived kind are released here.
    virtual void ReleaseWork() {}

    const CDirectDrawSurface* big_ = nullptr;

private:
    void DrawFrame() override;
    void DrawEnd() override;

    CDirectDrawSurface* dest_ = nullptr;
    CDirectDrawSurface* basePicture_ = nullptr;
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    uint32_t distance_ = 0;
    double stepX_ = 0.0;  // movement per step, signed
    double stepY_ = 0.0;
};
