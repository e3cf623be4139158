// The pointer position for tasks that need it outside message handling (hover tests in
// their move handlers), and the capture that keeps mouse messages coming while a button is
// held outside the window. Coordinates are the client position as two unsigned 16-bit
// values: left of or above the window (seen while captured) reads as a large number.
#pragma once
#include <cstdint>

#include "game/base/CWindowListener.h"

struct MousePosition {
    uint32_t x = 0;
    uint32_t y = 0;
};

class CMouse : public CWindowListener {
public:
    CMouse();

    // Records moves and captures between a button's press and release. Always 0, so every
    // other listener sees the message too.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The position of the last WM_MOUSEMOVE; (0, 0) before the first.
    MousePosition GetPosition() const { return position_; }

private:
    MousePosition position_;
};

// The one mouse of the program; the application registers it as a system listener.
extern CMouse g_mouse;

// g_mouse's position.
MousePosition GetMousePosition();
