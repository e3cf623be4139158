/*
 * Smears the picture by repeatedly blending shifted copies among three memory pictures. Start
 * copies the source into all three and sets the timing; each frame grows the shift and blends;
 * DrawEnd frees the pictures.
 */
#include "game/effects/CBlur2Effect.h"

#include <algorithm>

#include "game/effects/BlendPictures.h"
#include "game/graphics/PixelFormat.h"
#include "game/graphics/SurfaceToDib.h"

namespace {
// Per state (0, 1, 2, then round again): which picture takes the part of X, Y and Z.
struct Roles {
    int x, y, z;
};
// Each row is a rotation of the previous one, so every picture takes each role once per three
// frames.
constexpr Roles kRoles[3] = {{1, 0, 2}, {0, 2, 1}, {2, 1, 0}};
}  // namespace

void CBlur2Effect::Start(uint32_t durationMs, CDirectDrawSurface* dest, const CDirectDrawSurface* source,
                         int vertical, uint8_t alpha, int notify)
{
    dest_ = dest;
    source_ = source;
    vertical_ = vertical;
    alpha_ = alpha;
    state_ = 0;
    length_ = vertical ? Height() : Width();
    // Example: a 640-wide screen over 500 ms gives 5000 ms for 640 steps, so the 64-pixel limit
    // arrives near 500 ms; a zero duration or length is raised to 1.
    timing_ = StepTiming::For(10 * (durationMs ? durationMs : 1), uint32_t(std::max(length_, 1)));
    ReleasePictures();
    for (CDirectDrawSurface& picture : pictures_) {
        picture.Allocate(Width(), Height(), pixel::kFormatDib, CDirectDrawSurface::kSystemMemory);
        if (source) CopySurfaceToDib(*source, picture);
    }
    Begin(notify);
}

void CBlur2Effect::DrawFrame()
{
    const uint64_t steps = Steps();
    if (steps == 0) {
        CopyScreen(dest_, source_);
        return;
    }
    const int shift = int(std::min<uint64_t>(steps, uint64_t(MaxShift())));
    const int dx = vertical_ ? 0 : shift;
    const int dy = vertical_ ? shift : 0;
    // Shrinking the area by the shift keeps the offset reads inside the pictures.
    const int w = Width() - dx, h = Height() - dy;
    const Roles& roles = kRoles[state_];
    CDirectDrawSurface& x = pictures_[roles.x];
    const CDirectDrawSurface& y = pictures_[roles.y];
    CDirectDrawSurface& z = pictures_[roles.z];
    if (x.HasPixels() && y.HasPixels() && z.HasPixels()) {
        BlendPictures(x, y, 0, 0, w, h, z, dx, dy, alpha_);
        BlendPictures(z, x, dx, dy, w, h, y, 0, 0, alpha_);
        if (dest_) dest_->CopyFromDib(&z);
    }
    state_ = (state_ + 1) % 3;
    if (shift == MaxShift()) Finish();
}

void CBlur2Effect::ReleasePictures()
{
    for (CDirectDrawSurface& picture : pictures_) picture.Release();
}

void CBlur2Effect::DrawEnd()
{
    ReleasePictures();
}
