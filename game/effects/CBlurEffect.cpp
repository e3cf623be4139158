/*
 * Runs a zoom blur with a trail. Start stores the surfaces and scales, allocates two trail
 * pictures plus a zoomed and an original picture in memory, and copies the source into the first
 * trail and the original. Each frame rotates and zooms the original to the scale reached, blends
 * that copy over the current trail into the other one, shows the result and swaps the two. DrawEnd
 * releases all four pictures.
 */
#include "game/effects/CBlurEffect.h"

#include <algorithm>
#include <cmath>

#include "game/effects/BlendPictures.h"
#include "game/graphics/PixelFormat.h"
#include "game/graphics/SurfaceToDib.h"

void CBlurEffect::Start(uint32_t durationMs, float fromScale, float toScale, CDirectDrawSurface* dest,
                        const CDirectDrawSurface* source, uint8_t alpha, int rotate, int notify)
{
    dest_ = dest;
    source_ = source;
    fromScale_ = fromScale;
    toScale_ = toScale;
    alpha_ = alpha;
    rotate_ = rotate;
    current_ = 0;
    // Frees the pictures of any earlier run, so the equal-scale path below leaves none allocated.
    ReleasePictures();
    if (fromScale == toScale) {
        Begin(notify);
        FinishAtFirstFrame();
        return;
    }
    timing_ = StepTiming::ForScales(durationMs, fromScale, toScale);
    for (CDirectDrawSurface* picture : {&trails_[0], &trails_[1], &zoomed_, &original_})
        picture->Allocate(Width(), Height(), pixel::kFormatDib, CDirectDrawSurface::kSystemMemory);
    if (source) {
        CopySurfaceToDib(*source, trails_[0]);
        CopySurfaceToDib(*source, original_);
    }
    Begin(notify);
}

void CBlurEffect::DrawFrame()
{
    const uint64_t steps = Steps();
    // Step 0 shows the source unchanged.
    if (steps == 0) {
        CopyScreen(dest_, source_);
        return;
    }
    const float scale = StepTiming::ScaleAfter(fromScale_, toScale_, steps);
    if (scale == toScale_) {
        Finish();
        return;
    }
    // The angle is the whole part of the scale kept to 0..1023; a scale of 1500.7 gives 1500 &
    // 1023 = 476.
    const int angle = rotate_ ? int(int64_t(scale) & 1023) : 0;
    zoomed_.RotateZoom(0, 0, Width() / 2, Height() / 2, &original_, angle, scale);
    const CDirectDrawSurface& trail = trails_[current_];
    CDirectDrawSurface& next = trails_[1 - current_];
    // Each frame writes into the trail that was not read last, so `next` holds the newest blend.
    if (next.HasPixels() && trail.HasPixels())
        BlendPictures(next, trail, 0, 0, Width(), Height(), zoomed_, 0, 0, alpha_);
    if (dest_) dest_->CopyFromDib(&next);
    // Swapping makes this frame's result the next frame's trail.
    current_ = 1 - current_;
}

void CBlurEffect::ReleasePictures()
{
    for (CDirectDrawSurface* picture : {&trails_[0], &trails_[1], &zoomed_, &original_}) picture->Release();
}

void CBlurEffect::DrawEnd()
{
    ReleasePictures();
}
