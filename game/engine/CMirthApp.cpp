/*
 * Starts the application. Init records the start folder, builds the effect tables for the game
 * size, and creates the main window, then the display, then the sound manager. Along the way it
 * registers the app, the back buffer, the sound manager and the mouse as listeners of the window.
 * It then shows the window and hands control to the virtual Run, whose base version pumps platform
 * messages into the window until WM_QUIT. When Run returns, the window is destroyed.
 */
#include "game/engine/CMirthApp.h"

#include "game/base/CLog.h"
#include "game/engine/CMouse.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/CEffectTables.h"
#include "platform/Files.h"
#include "platform/Host.h"

CMirthApp* g_app = nullptr;

CMirthApp::CMirthApp()
{
    listenerName = "CMirthApp";  // the surfaces' blend tables are constant data, nothing to fill
}

CMirthApp::~CMirthApp()
{
    if (g_app == this)
        g_app = nullptr;
}

LRESULT CMirthApp::WndProc(HWND, UINT message, WPARAM, LPARAM)
{
    if (message == WM_DESTROY)
        platform::CurrentHost().messages().PostQuit(0);
    return 0;
}

void CMirthApp::DispatchWindowMessage(const MSG& msg)
{
    window_.WindowProc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

int CMirthApp::Run()
{
    platform::MessageQueue& messages = platform::CurrentHost().messages();
    MSG msg;
    for (;;) {
        // Polls until a message is available. WM_QUIT ends the loop before it reaches the window;
        // every other message goes to the window's listeners.
        if (!messages.Peek(msg) || !messages.Get(msg))
            continue;
        if (msg.message == WM_QUIT)
            return 0;
        DispatchWindowMessage(msg);
    }
}

int CMirthApp::InitSoundManager()
{
    platform::Host& host = platform::CurrentHost();
    const int result = soundManager_.Init(host.audio(), host.timers());
    window_.GetListeners().Register(&soundManager_, 1);
    return result;
}

int CMirthApp::Init(int width, int height, uint32_t surfaceMemory, int useDib)
{
    startDirectory_ = platform::CurrentDirectory();  // ends with a backslash
    g_effectTables.Build(width, height);
    clientWidth_ = width;
    clientHeight_ = height;

    g_errorLog.Format("CreateWindow");
    // On failure g_app stays unset and StartFailed reports 1.
    if (!window_.Create(width, height)) {
        MessageBoxA(nullptr, "Create Window error.", "err", MB_OK);
        MarkStartFailed();
        return 0;
    }
    g_errorLog.Format("CreateWindow done");
    g_app = this;
    window_.GetListeners().Register(this, 1);

    g_errorLog.Format("CDraw Initializing");
    // The format is offered before draw_.Init so it is in place when the display starts.
    g_directDrawManager.SetOfferedFormat(DisplayPixelFormat::ForCode(displayFormat_));
    draw_.Init(window_.GetHandle(), width, height, 0, surfaceMemory, useDib, &window_.GetListeners());
    g_errorLog.Format("CDraw Initalized");

    // The back buffer presents the whole frame at once on WM_PAINT.
    window_.GetListeners().Register(draw_.GetBackBuffer(), 1);
    InitSoundManager();
    window_.GetListeners().Register(&g_mouse, 1);

    // The platform window keeps a fixed client area of the game size under its menu bar.
    window_.Centre();
    window_.Show(1);
    // Returns only when Run ends. Destroy then sends WM_DESTROY through the listeners before the
    // window closes.
    Run();
    window_.Destroy();
    return 0;
}
