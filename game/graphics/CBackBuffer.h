// The surface every task draws the frame into. Besides marking itself wholly dirty on
// WM_PAINT, as any back buffer does, it has the frame presented at once, because the
// window's picture was just exposed and cannot wait for the next frame.
#pragma once
#include "game/graphics/CDirectDrawSurface.h"

class CDraw;

class CBackBuffer : public CDirectDrawSurface {
public:
    explicit CBackBuffer(CDraw& draw) : draw_(draw) {}

    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CDraw& draw_;
};
