/*
 * Passes each message to the surface base first, then presents the whole frame whenever the back
 * buffer is repainted.
 */
#include "game/graphics/CBackBuffer.h"

#include "game/graphics/CDraw.h"

LRESULT CBackBuffer::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CDirectDrawSurface::WndProc(hwnd, message, wParam, lParam);
    if (message == WM_PAINT && IsBackBuffer() && HasPixels()) draw_.Present();
    return 0;
}
