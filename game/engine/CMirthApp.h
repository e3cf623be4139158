// The application base: owns the presentation task, the top-level task list and the main
// window, and creates them in a fixed order in Init, which then runs the whole program
// through the virtual Run.
#pragma once
#include <cstdint>
#include <string>

#include "game/engine/CMirthWindow.h"
#include "game/base/CTaskList.h"
#include "game/base/CWindowListener.h"
#include "game/graphics/CDraw.h"
#include "game/sound/CSoundManager.h"
#include "platform/PixelFormats.h"

class CMirthApp : public CWindowListener {
public:
    static constexpr uint32_t kSystemMemorySurfaces = 0x800;

    CMirthApp();
    ~CMirthApp() override;

    // Handles WM_DESTROY by ending the message loop; 0 for every message.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // A plain message loop without tasks; 0 once WM_QUIT arrives.
    virtual int Run();
    // Creates the window and the display, registers the system listeners, shows the
    // window, runs the program and destroys the window. Returns 0.
    virtual int Init(int width, int height, uint32_t surfaceMemory, int useDib);

    // The pixel format the display offers for this run (555, 565, 888 or 8888; 8888 unless
    // set before Init).
    void SetDisplayFormat(int code) { displayFormat_ = code; }

    CDraw& GetDraw() { return draw_; }
    CTaskList& GetTaskList() { return taskList_; }
    CMirthWindow& GetWindow() { return window_; }
    CSoundManager& GetSoundManager() { return soundManager_; }
    int GetClientWidth() const { return clientWidth_; }
    int GetClientHeight() const { return clientHeight_; }
    // The folder the program started in, ending with a backslash.
    const std::string& GetStartDirectory() const { return startDirectory_; }
    // 1 once start-up has failed (after its message), else 0: the process's exit status.
    int StartFailed() const { return startFailed_; }

protected:
    void MarkStartFailed() { startFailed_ = 1; }
    // Hands one message to the main window's procedure. Keyboard messages arrive already
    // translated by the platform, so there is nothing to translate here.
    void DispatchWindowMessage(const MSG& msg);

private:
    // The sound manager takes the platform's device (a silent one when there is none) and
    // listens for re-activation.
    int InitSoundManager();

    CDraw draw_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    CTaskList taskList_;
    CMirthWindow window_;
    CSoundManager soundManager_;
    std::string startDirectory_;
    int displayFormat_ = pixel::kFormat8888;
    int startFailed_ = 0;
};

// The running application, set in Init and cleared when it is destroyed.
extern CMirthApp* g_app;
