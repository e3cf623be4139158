// The presentation task: last in every move phase, it hands the part of the back buffer
// drawn since the previous frame to the window and then waits for the next frame time.
// For now the back buffer is a plain 800 x 600 8888 pixel buffer with a dirty rectangle.
#pragma once
#include <cstdint>
#include <vector>

#include "game/engine/CFrameRate.h"
#include "game/engine/CTask.h"
#include "platform/Host.h"

class CDraw : public CTask {
public:
    static constexpr uint32_t kPriority = 0xFFFFFFFE;
    static constexpr uint32_t kDefaultFps = 30;

    CDraw();

    // Allocates the back buffer and starts pacing at 30 fps. Always 1.
    int Init(HWND window, int width, int height, int fullScreen, uint32_t memory, int useGdi);
    void SetFrameRate(uint32_t fps) { frameRate_.SetFrameRate(fps); }
    CFrameRate& GetFrameRate() { return frameRate_; }

    uint8_t* GetPixels() { return pixels_.data(); }
    int GetPitch() const { return width_ * 4; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    // Grows the dirty rectangle by (x, y, w, h), clipped to the buffer.
    void MarkDirty(int x, int y, int w, int h);
    bool IsDirty() const { return dirtyRight_ > dirtyLeft_ && dirtyBottom_ > dirtyTop_; }

private:
    void Flip();
    void ClearDirty();
    platform::SurfaceView View() const;

    CFrameRate frameRate_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    int dirtyLeft_ = 0;
    int dirtyTop_ = 0;
    int dirtyRight_ = 0;
    int dirtyBottom_ = 0;
};
