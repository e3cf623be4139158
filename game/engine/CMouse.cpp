/*
 * Keeps the pointer position from WM_MOUSEMOVE. A press of either button captures the mouse and a
 * release of either button lets it go.
 */
#include "game/engine/CMouse.h"

#include "platform/Host.h"

CMouse g_mouse;

CMouse::CMouse() { listenerName = "CMouse"; }

LRESULT CMouse::WndProc(HWND, UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        position_.x = LOWORD(static_cast<uintptr_t>(lParam));
        position_.y = HIWORD(static_cast<uintptr_t>(lParam));
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: platform::CurrentHost().window().SetCapture(); break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: platform::CurrentHost().window().ReleaseCapture(); break;
    default: break;
    }
    return 0;
}

MousePosition GetMousePosition() { return g_mouse.GetPosition(); }
