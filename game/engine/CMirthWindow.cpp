/*
 * Wraps the host's platform window. The calls reach the host only while Create's handle is set, so
 * they do nothing before Create or after Destroy. WindowProc drops the ignored message number and
 * passes every other message to the listeners, returning their result unless that is forced to 0.
 */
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
    // The window registers itself here, so it is listed before the listeners that CMirthApp::Init
    // adds after Create.
    listeners_.Register(this, 1);
    return 1;
}

void CMirthWindow::Destroy()
{
    if (!handle_)
        return;
    // Sent while the handle is still set, so listeners see it before the platform window closes.
    WindowProc(handle_, WM_DESTROY, 0, 0);
    platform::CurrentHost().window().Destroy();
    handle_ = nullptr;
}

void CMirthWindow::Show(int show)
{
    if (handle_ && show)
        platform::CurrentHost().window().Show();
}

void CMirthWindow::SetMenu(const std::vector<platform::MenuEntry>& menus)
{
    if (handle_)
        platform::CurrentHost().window().SetMenu(menus);
}

void CMirthWindow::SetCommandChecked(UINT id, int on)
{
    if (handle_)
        platform::CurrentHost().window().SetMenuChecked(id, on != 0);
}

void CMirthWindow::SetCommandEnabled(UINT id, int on)
{
    if (handle_)
        platform::CurrentHost().window().SetMenuEnabled(id, on != 0);
}

void CMirthWindow::Centre()
{
    if (handle_)
        platform::CurrentHost().window().Centre();
}

LRESULT CMirthWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ignoredMessage_)
        return 0;
    LRESULT result = listeners_.Dispatch(hwnd, message, wParam, lParam);
    return forceZeroResult_ ? 0 : result;
}
