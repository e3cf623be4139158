// The game's one top-level window: it owns the list of message receivers and its window
// procedure hands every message of the window to them.
#pragma once
#include <cstdint>
#include <vector>

#include "game/base/CWindowListener.h"
#include "game/base/CWindowListenerList.h"
#include "platform/Host.h"

class CMirthWindow : public CWindowListener {
public:
    CMirthWindow();

    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Creates the platform window with the product title and registers this object as a
    // system listener. 1 on success, 0 on failure.
    int Create(int clientWidth, int clientHeight);
    // Sends WM_DESTROY to the listeners, then closes the platform window. Nothing when no
    // window exists.
    void Destroy();
    void Show(int show);
    // Attaches the menu bar; the platform window keeps the client area at the game size.
    void SetMenu(const std::vector<platform::MenuEntry>& menus);
    void SetCommandChecked(UINT id, int on);
    void SetCommandEnabled(UINT id, int on);
    // Centres the window on the desktop.
    void Centre();
    HWND GetHandle() const { return handle_; }
    CWindowListenerList& GetListeners() { return listeners_; }
    // A message number swallowed before any listener sees it (0 swallows only WM_NULL).
    void SetIgnoredMessage(UINT message) { ignoredMessage_ = message; }
    void SetForceZeroResult(int on) { forceZeroResult_ = on; }

    // The window procedure: every message of this window goes through here.
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    UINT ignoredMessage_ = 0;
    CWindowListenerList listeners_;
    int forceZeroResult_ = 0;
    HWND handle_ = nullptr;
};
