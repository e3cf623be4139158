// The window-or-full-screen part of the display. Full screen never changes the display
// mode: the window covers the screen and the picture is fitted into it. There the menu bar
// stays hidden until the pointer reaches the top rows, and the next pointer move over the
// picture hides it again; while it shows it covers the picture's top rows.
#pragma once
#include "game/base/CWindowListener.h"

class CDisplayMode : public CWindowListener {
public:
    CDisplayMode();

    // The menu-bar rule on WM_MOUSEMOVE in full screen. Never claims a message.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    int IsFullScreen() const { return fullScreen_; }
    int IsSwitching() const { return switching_; }
    // Rows of the picture the shown menu bar covers in full screen; 0 otherwise.
    int GetMenuShownHeight() const { return menuShownHeight_; }

protected:
    // Remembers the game size and the size of the screen the window is on.
    void InitDisplayMode(HWND window, int gameWidth, int gameHeight);
    // Puts the platform window into the mode; the menu bar starts hidden in full screen.
    void SwitchWindow(int on);
    // A desktop no wider than the game cannot hold the window: it stays full screen.
    bool ScreenHoldsOnlyFullScreen() const { return screenWidth_ == gameWidth_; }

    HWND window_ = nullptr;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    int gameWidth_ = 0;
    int gameHeight_ = 0;
    int fullScreen_ = 0;
    int switching_ = 0;
    int menuShownHeight_ = 0;
    // Starts 0, so the first pointer move in full screen hides the (already hidden) menu.
    int menuHidden_ = 0;
};
