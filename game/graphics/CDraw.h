// The presentation task, last in every move phase: it hands the back buffer to the window
// and then waits for the next frame time. In window mode only the part drawn since the
// last frame (the back buffer's dirty rectangle) is copied; the device-independent path
// copies the whole frame every time. As a listener it switches between window and full
// screen and keeps a copy of the picture while the program is inactive.
#pragma once
#include <cstdint>

#include "game/base/CFrameRate.h"
#include "game/base/CTask.h"
#include "game/base/CWindowListenerList.h"
#include "game/graphics/CBackBuffer.h"
#include "game/graphics/CDIB.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/CDisplayMode.h"

class CDraw : public CTask, public CDisplayMode {
public:
    static constexpr uint32_t kPriority = 0xFFFFFFFE;
    static constexpr uint32_t kDefaultFps = 30;

    CDraw();

    // Opens the display, creates the back buffer in the display's format (falling back to
    // the device-independent path when it cannot) and starts pacing at 30 fps. The display
    // and the presentation task join `listeners` as system listeners; without a list (a
    // display driven alone) they stay unregistered. Always 1.
    int Init(HWND window, int width, int height, int fullScreen, uint32_t memory, int useGdi,
             CWindowListenerList* listeners = nullptr);
    void SetFullScreen(int on);
    void SetFrameRate(uint32_t fps) { frameRate_.SetFrameRate(fps); }
    CFrameRate& GetFrameRate() { return frameRate_; }
    // While on, frames are still paced but the window keeps its last picture.
    void SetPresentSuspended(int on) { presentSuspended_ = on; }
    int IsPresentSuspended() const { return presentSuspended_; }
    CDirectDrawSurface* GetBackBuffer() { return &backBuffer_; }
    const CDIB& GetScreenCopy() const { return screenCopy_; }

    // The presentation step: copy to the window, then wait for the frame time.
    void Present();

    // Leaves full screen when the window goes or the program loses activation, and
    // rebuilds the surfaces after a display change. Never claims a message.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CopyToWindow();
    void SaveScreenCopy();

    int presentSuspended_ = 0;
    CFrameRate frameRate_;
    CDirectDrawSurface primary_;
    CBackBuffer backBuffer_;
    CDIB screenCopy_;
};
