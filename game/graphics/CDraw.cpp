/*
 * Sets up the display and its back buffer, presents each frame and reacts to window messages. Init
 * clears any earlier surfaces, opens the DirectDraw manager, creates the primary and back buffer,
 * registers as a listener, sets the frame rate and may switch to full screen. After that, Present
 * runs as the task's move handler: it copies the dirty part of the back buffer to the window, then
 * waits out the frame. WndProc applies the display-mode menu rule first and then handles window
 * destruction, display changes and deactivation.
 */
#include "game/graphics/CDraw.h"

#include <cstdio>

#include "game/base/CLog.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/SurfaceToDib.h"
#include "platform/Host.h"

CDraw::CDraw() : backBuffer_(*this)
{
    name = "CDraw::Flip";
    listenerName = "CDraw";
    SetHandler(TASK_MOVE, &CDraw::Present);
}

int CDraw::Init(HWND window, int width, int height, int fullScreen, uint32_t memory, int useGdi,
                CWindowListenerList* listeners)
{
    // Any surfaces a previous Init left are released before new ones are made.
    backBuffer_.Release();
    primary_.Release();
    primary_.SetPrimary(0);
    screenCopy_.Release();
    InitDisplayMode(window, width, height);

    if (g_directDrawManager.Init(window, useGdi)) g_errorLog.Format("DirectDrawManager\x82\xcc\x8f\x89\x8a\xfa\x89\xbb\x82\xc9\x8e\xb8\x94\x73");  // "DirectDrawManagerの初期化に失敗"
    if (listeners) listeners->Register(&g_directDrawManager, 1);
    if (g_directDrawManager.CreatePrimary(&primary_)) g_errorLog.Format("PrimarySurface\x82\xcc\x8d\xec\x90\xac\x82\xc9\x8e\xb8\x94\x73");  // "PrimarySurfaceの作成に失敗"

    if (int result = g_directDrawManager.CreateSurface(&backBuffer_, width, height, memory)) {
        g_errorLog.Format("SecondarySurface\x82\xcc\x8d\xec\x90\xac\x82\xc9\x8e\xb8\x94\x73");  // "SecondarySurfaceの作成に失敗"
        char text[64];
        std::snprintf(text, sizeof(text), "SecondarySurface\x82\xcc\x8d\xec\x90\xac\x82\xc9\x8e\xb8\x94\x73%d", result);  // "SecondarySurfaceの作成に失敗%d"
        MessageBoxA(nullptr, text, nullptr, MB_OK);
        // When the back buffer cannot be made in the display's format, format 0 is chosen and the
        // primary dropped before the second attempt; CopyToWindow then presents whole frames.
        g_directDrawManager.SetFormat(0);
        primary_.Release();
        primary_.SetPrimary(0);
        g_directDrawManager.CreateSurface(&backBuffer_, width, height, memory);
    }
    backBuffer_.SetBackBuffer(1);

    if (listeners) listeners->Register(this, 1);
    SetFrameRate(kDefaultFps);
    // SetFullScreen marks the whole back buffer dirty, so the first frame after Init is presented
    // in full.
    if (fullScreen) SetFullScreen(1);
    screenCopy_.CreateSection(width, height);
    return 1;
}

void CDraw::Present()
{
    if (!presentSuspended_) CopyToWindow();
    frameRate_.EndFrame();
}

void CDraw::CopyToWindow()
{
    if (!backBuffer_.HasPixels()) return;
    platform::Window& window = platform::CurrentHost().window();
    const int width = backBuffer_.GetWidth();
    const int height = backBuffer_.GetHeight();
    if (backBuffer_.GetFormat() == 0) {  // this path keeps no dirty rectangle
        window.Present(backBuffer_.View(), 0, 0, width, height);
        return;
    }
    Rect source = backBuffer_.GetDirty();
    // The picture stays in place under a shown menu bar; the rows it covers are left alone.
    if (fullScreen_ && menuShownHeight_ != 0) source = {0, menuShownHeight_, width, height};
    if (!source.IsEmpty())
        window.Present(backBuffer_.View(), source.left, source.top, source.right - source.left,
                       source.bottom - source.top);
    // The dirty rectangle is cleared even when nothing was presented.
    backBuffer_.ClearDirty();
}

void CDraw::SetFullScreen(int on)
{
    switching_ = 1;
    const bool device = backBuffer_.GetFormat() != 0;
    if (on && device) g_errorLog.Format("setdisplaymode fullscreen");
    SwitchWindow(on);
    // Only surfaces in a device format are checked for loss after the window changes mode.
    if (device) g_directDrawManager.CheckLost();
    fullScreen_ = on;
    // The window changed shape: the next frame shows the whole picture again.
    if (backBuffer_.HasPixels()) backBuffer_.AddDirty(0, 0, backBuffer_.GetWidth(), backBuffer_.GetHeight());
    switching_ = 0;
    // A screen exactly as wide as the game cannot show the window, so leaving full screen
    // re-enters it; the inner call has on set, so it goes no deeper.
    if (!on && ScreenHoldsOnlyFullScreen()) SetFullScreen(1);
}

void CDraw::SaveScreenCopy()
{
    CopySurfaceToDib(backBuffer_, screenCopy_);
}

LRESULT CDraw::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The display-mode rule sees every message first; its result is not used.
    CDisplayMode::WndProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        if (fullScreen_) SetFullScreen(0);
        g_directDrawManager.ClearRegistry();
        break;
    case WM_DISPLAYCHANGE:
        g_errorLog.Format("CDraw::WndProc\x82\xc9");  // "CDraw::WndProcに"
        g_errorLog.Format("WM_DISPLAYCHANGE");
        g_errorLog.Format("\x82\xaa\x97\x88\x82\xbd\x82\xe6");  // "が来たよ"
        // switching_ is set only while SetFullScreen runs, so a display change that arrives during
        // that call skips the reload.
        if (!switching_) {
            g_directDrawManager.Reload();
            // The picture saved on deactivation is put back after the surfaces are rebuilt.
            backBuffer_.CopyFromDib(&screenCopy_);
        }
        break;
    case WM_ACTIVATEAPP:
        if (wParam == 0) {
            // The copy is taken before full screen is left, while the back buffer still holds the
            // last frame.
            SaveScreenCopy();
            if (fullScreen_) SetFullScreen(0);
        }
        break;
    default: break;
    }
    return 0;
}
