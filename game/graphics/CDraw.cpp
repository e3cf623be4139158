#include "game/graphics/CDraw.h"

#include <algorithm>

CDraw::CDraw()
{
    name = "CDraw::Flip";
    SetHandler(TASK_MOVE, &CDraw::Flip);
}

int CDraw::Init(HWND, int width, int height, int, uint32_t, int)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    ClearDirty();
    MarkDirty(0, 0, width_, height_);  // the first frame shows the cleared picture
    SetFrameRate(kDefaultFps);
    return 1;
}

void CDraw::MarkDirty(int x, int y, int w, int h)
{
    int left = std::max(x, 0), top = std::max(y, 0);
    int right = std::min(x + w, width_), bottom = std::min(y + h, height_);
    if (right <= left || bottom <= top)
        return;
    if (!IsDirty()) {
        dirtyLeft_ = left, dirtyTop_ = top, dirtyRight_ = right, dirtyBottom_ = bottom;
        return;
    }
    dirtyLeft_ = std::min(dirtyLeft_, left);
    dirtyTop_ = std::min(dirtyTop_, top);
    dirtyRight_ = std::max(dirtyRight_, right);
    dirtyBottom_ = std::max(dirtyBottom_, bottom);
}

void CDraw::ClearDirty()
{
    dirtyLeft_ = dirtyTop_ = dirtyRight_ = dirtyBottom_ = 0;
}

platform::SurfaceView CDraw::View() const
{
    platform::SurfaceView view;
    view.pixels = pixels_.data();
    view.width = width_;
    view.height = height_;
    view.pitch = GetPitch();
    view.format = 8888;
    return view;
}

void CDraw::Flip()
{
    if (IsDirty()) {
        platform::CurrentHost().window().Present(View(), dirtyLeft_, dirtyTop_, dirtyRight_ - dirtyLeft_,
                                                 dirtyBottom_ - dirtyTop_);
        ClearDirty();
    }
    frameRate_.EndFrame();
}
