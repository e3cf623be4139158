#include "game/engine/CMirthWindow.h"

#include "game/engine/ProductDefinition.h"
#include "platform/Host.h"

CMirthWindow::CMirthWindow()
{
    listenerName = "CMirthWindow";
}

LRESULT CMirthWindow::WndProc(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

int CMirthWindow::Create(int clientWidth, int clientHeight)
{
    platform::Window& window = platform::CurrentHost().window();
    if (!window.Create(Product().title, clientWidth, clientHeight))
        return 0;
    handle_ = window.Handle();
    listeners_.Register(this, 1);
    return 1;
}

void CMirthWindow::Destroy()
{
    if (!handle_)
        return;
    WindowProc(handle_, WM_DESTROY, 0, 0);
    platform::CurrentHost().window().Destroy();
    handle_ = nullptr;
}

void CMirthWindow::Show(int show)
{
    if (handle_ && show)
        platform::CurrentHost().window().Show();
}

LRESULT CMirthWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ignoredMessage_)
        return 0;
    LRESULT result = listeners_.Dispatch(hwnd, message, wParam, lParam);
    return forceZeroResult_ ? 0 : result;
}
