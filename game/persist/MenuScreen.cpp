/*
 * Shared base of the menu screens: Link puts the task and its listener in their lists, WndProc
 * records the mouse and the last button release, and the screen's logic reads that with TakeClick.
 * FadeToTarget and Pan start an effect whose signal is linked to this screen's signal and set it
 * waiting, so input is dropped until the effect wakes it. End marks the screen finished, asks for
 * removal and wakes the waiting task.
 */
#include "game/persist/MenuScreen.h"

#include "game/base/CTaskList.h"
#include "game/base/CWindowListenerList.h"
#include "game/effects/CCrossEffect.h"
#include "game/effects/CScrollEffect.h"
#include "game/graphics/CDirectDrawManager.h"

MenuScreen::MenuScreen(const MenuScreenEnvironment& environment) : env_(environment) {}

int MenuScreen::IsRunning() const
{
    // finished makes the screen report stopped from End onwards, whether or not RequestRemoval has
    // taken it out of the list yet.
    return env_.tasks.Contains(this) && !finished;
}

void MenuScreen::Link()
{
    finished = 0;
    // The Contains check keeps a relinked screen from being added to the task list twice.
    if (!env_.tasks.Contains(this)) env_.tasks.Add(this, kPriority);
    env_.listeners.Register(this, 0);
    click_ = Click::None;
}

void MenuScreen::End(bool notify)
{
    finished = 1;
    RequestRemoval();
    signal_.SetWaiting(0);
    if (notify) signal_.Notify();
}

LRESULT MenuScreen::WndProc(HWND, UINT message, WPARAM, LPARAM lParam)
{
    if (signal_.IsWaiting() == 1 || finished) return 0;
    // The casts keep the sign of the 16-bit coordinates, so a position of 0xFFFF reads as -1
    // rather than 65535.
    const int x = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
    const int y = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)));
    if (message == WM_MOUSEMOVE || message == WM_LBUTTONUP || message == WM_RBUTTONUP) {
        mouseX_ = x;
        mouseY_ = y;
    }
    if (message == WM_LBUTTONUP || message == WM_RBUTTONUP) {
        click_ = message == WM_LBUTTONUP ? Click::Left : Click::Right;
        clickX_ = x;
        clickY_ = y;
    }
    return 0;
}

MenuScreen::Click MenuScreen::TakeClick(int& x, int& y)
{
    const Click click = click_;
    click_ = Click::None;
    x = clickX_;
    y = clickY_;
    return click;
}

void MenuScreen::LoadPicture(CDirectDrawSurface& surface, const char* name)
{
    surface.Release();
    env_.display.LoadSurface(&surface, name, CDirectDrawSurface::kSystemMemory);
}

void MenuScreen::ReleaseAll(std::initializer_list<CDirectDrawSurface*> surfaces)
{
    for (CDirectDrawSurface* surface : surfaces) surface->Release();
}

void MenuScreen::Put(CDirectDrawSurface& to, int x, int y, int w, int h, const CDirectDrawSurface& from, int sx, int sy,
                     bool keyed)
{
    if (from.HasPixels()) to.Blt(x, y, w, h, &from, sx, sy, keyed ? 1 : 0);
}

CDirectDrawSurface& MenuScreen::FadeTarget()
{
    env_.fadeTo.FillRect(0, 0, kWidth, kHeight, 0, 0, 0);
    return env_.fadeTo;
}

void MenuScreen::FadeToTarget(uint32_t ms, bool skippable, bool rightButton)
{
    // The screen is copied first because the cross effect draws into the back buffer it fades
    // from.
    env_.fadeFrom.Blt(0, 0, kWidth, kHeight, &env_.backBuffer, 0, 0, 0);
    env_.cross.Start(ms, &env_.backBuffer, &env_.fadeFrom, &env_.fadeTo, 1);
    env_.cross.signal.SetLink(&signal_);
    env_.cross.skippable = skippable ? 1 : 0;
    env_.cross.rightButton = rightButton ? 1 : 0;
    // While waiting, WndProc ignores input, and the click is cleared so one made before the fade
    // does not act after it.
    signal_.SetWaiting(1);
    click_ = Click::None;
}

void MenuScreen::Pan(uint32_t ms, const CDirectDrawSurface& big, int x1, int y1, int x2, int y2, bool rightButton)
{
    env_.scroll.Start(ms, x1, y1, x2, y2, &env_.backBuffer, &big, 1);
    env_.scroll.signal.SetLink(&signal_);
    env_.scroll.skippable = 1;
    env_.scroll.rightButton = rightButton ? 1 : 0;
    signal_.SetWaiting(1);
    click_ = Click::None;
}
