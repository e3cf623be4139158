// The engine's one door to the machine: a back end (desktop or headless) implements these
// services and is installed with SetCurrentHost before the engine starts. Texts crossing
// this boundary are Shift-JIS bytes, as everywhere in the engine.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Fonts.h"
#include "platform/AudioDevice.h"
#include "platform/MovieDecoder.h"
#include "platform/OneShotTimers.h"
#include "platform/OptionForm.h"
#include "platform/PixelFormats.h"
#include "platform/SaveLoadForm.h"
#include "platform/Win32.h"

namespace platform {

// A rectangle of pixels in one of the engine's formats (a pixel::FormatCode), rows `pitch`
// bytes apart, top row first.
struct SurfaceView {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    int format = pixel::kFormat8888;
};

// One pixel of `view` as 0xRRGGBB; 5- and 6-bit channels are widened by repeating their
// top bits, so full intensity stays 255. 0 for an unknown format.
uint32_t PixelToRgb(const SurfaceView& view, int x, int y);

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, wrapping at 2^32.
    virtual uint32_t NowMs() = 0;
    virtual void SleepMs(uint32_t ms) = 0;
};

class MessageQueue {
public:
    virtual ~MessageQueue() = default;
    // Lets the toolkit deliver what is pending, then reports whether a message waits,
    // copying it without removing it.
    virtual bool Peek(MSG& out) = 0;
    // Removes and returns the first waiting message; false when none waits.
    virtual bool Get(MSG& out) = 0;
    virtual void Post(const MSG& msg) = 0;
    // Queues WM_QUIT with the exit code in wParam.
    virtual void PostQuit(int exitCode) = 0;
};

// One entry of the window's menu bar: a command (id not 0), a submenu (children), or a
// separator. Captions are Shift-JIS with '&' before the mnemonic letter.
struct MenuEntry {
    UINT id = 0;
    std::string caption;
    bool checked = false;
    bool enabled = true;
    bool separator = false;
    std::vector<MenuEntry> children;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box; `type` combines MB_* button set, icon and default button.
    // Returns the IDOK/IDCANCEL/IDYES/... answer.
    virtual int Show(HWND owner, std::string_view text, std::string_view caption, UINT type) = 0;
    // The answer of a box closed without a choice: its first button, or the second with
    // MB_DEFBUTTON2.
    static int DefaultAnswer(UINT type);
    // The About box: `title` and `text` (Shift-JIS) beside the application's icon.
    virtual void ShowAbout(HWND owner, std::string_view title, std::string_view text) = 0;
};

class Window {
public:
    virtual ~Window() = default;
    virtual bool Create(std::string_view title, int clientWidth, int clientHeight) = 0;
    virtual void Destroy() = 0;
    virtual HWND Handle() const = 0;
    virtual void Show() = 0;
    // Copies the rectangle (x, y, w, h) of `frame` to the same place of the client area.
    virtual void Present(const SurfaceView& frame, int x, int y, int w, int h) = 0;
    virtual void SetFullScreen(bool on) = 0;
    virtual bool IsFullScreen() const = 0;
    // While captured, pointer moves and button releases outside the window keep arriving.
    virtual void SetCapture() = 0;
    virtual void ReleaseCapture() = 0;
    // Writes what the window shows now (the last presented picture, 800 x 600) as a PNG.
    virtual bool SaveScreenshot(const std::string& nativePath) = 0;
    // Size of the screen the window is on.
    virtual void GetScreenSize(int& width, int& height) const = 0;
    // Height of the menu bar; 0 while it holds no menus.
    virtual int MenuBarHeight() const = 0;
    // In full screen the menu bar stays hidden until shown here; it then covers the top
    // rows of the picture. In window mode it is always shown.
    virtual void SetMenuBarShown(bool shown) = 0;
    // Replaces the menu bar. Choosing an enabled command posts WM_COMMAND with its id in
    // the low word of wParam.
    virtual void SetMenu(const std::vector<MenuEntry>& menus) = 0;
    virtual void SetMenuChecked(UINT id, bool checked) = 0;
    virtual void SetMenuEnabled(UINT id, bool enabled) = 0;
    // Keeps the screen saver from starting while on, through the desktop's inhibit service;
    // nothing where the desktop has none.
    virtual void InhibitScreenSaver(bool on) = 0;
    // Places the window in the middle of its screen.
    virtual void Centre() = 0;
    // Raises the window above the others and gives it the keyboard.
    virtual void BringToForeground() = 0;
    // The mouse pointer in client coordinates; false when the desktop does not tell.
    virtual bool GetPointerPosition(int& x, int& y) const = 0;
    // Moves the pointer to a client point; false when the desktop does not let programs
    // move it.
    virtual bool SetPointerPosition(int x, int y) = 0;
};

class Host {
public:
    virtual ~Host() = default;
    virtual Clock& clock() = 0;
    virtual MessageQueue& messages() = 0;
    virtual MessageBoxes& messageBoxes() = 0;
    // The game's options dialog.
    virtual OptionForm& optionForm() = 0;
    virtual Window& window() = 0;
    virtual FileSystem& files() = 0;
    virtual FontEngine& fonts() = 0;
    // Never fails: without sound hardware a silent device stands in.
    virtual AudioDevice& audio() = 0;
    // The sound refills' timers.
    virtual OneShotTimers& timers() = 0;
    // The save/load dialog's form.
    virtual SaveLoadForm& saveLoadForm() = 0;
    virtual MovieDecoders& movies() = 0;
};

// The installed back end. Calling CurrentHost before SetCurrentHost is a programming error.
Host& CurrentHost();
void SetCurrentHost(Host* host);

// The files of the installed back end; the disk's while none is installed, as in the content
// tools, which run without one.
FileSystem& CurrentFiles();

}  // namespace platform

// The message box call with its familiar name, routed to the current host.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
