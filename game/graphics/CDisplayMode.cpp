#include "game/graphics/CDisplayMode.h"

#include "game/base/CLog.h"
#include "platform/Host.h"

CDisplayMode::CDisplayMode() { listenerName = "CDisplayMode"; }

void CDisplayMode::InitDisplayMode(HWND window, int gameWidth, int gameHeight)
{
    window_ = window;
    gameWidth_ = gameWidth;
    gameHeight_ = gameHeight;
    platform::CurrentHost().window().GetScreenSize(screenWidth_, screenHeight_);
}

void CDisplayMode::SwitchWindow(int on)
{
    platform::Window& window = platform::CurrentHost().window();
    window.SetFullScreen(on != 0);
    // The window leaves and enters full screen with the bar out of the picture.
    window.SetMenuBarShown(false);
    menuShownHeight_ = 0;
}

LRESULT CDisplayMode::WndProc(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The picture fills the screen only in full screen here, so that is where the rule applies.
    constexpr WPARAM kButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;
    if (message != WM_MOUSEMOVE || (wParam & kButtons) || !fullScreen_) return 0;

    platform::Window& window = platform::CurrentHost().window();
    const int menuHeight = window.MenuBarHeight();
    if (menuHidden_) {
        if (HIWORD(lParam) < menuHeight) {
            g_errorLog.Format("menu on");
            menuShownHeight_ = menuHeight;
            menuHidden_ = 0;
            window.SetMenuBarShown(true);
        }
    } else {
        g_errorLog.Format("menu off");
        menuShownHeight_ = 0;
        menuHidden_ = 1;
        window.SetMenuBarShown(false);
    }
    return 0;
}
