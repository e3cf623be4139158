// Automation switches of the game (not in the menu): end the run after a number of frames
// and keep the last presented picture as a PNG file when the window closes.
#pragma once
#include <cstdint>
#include <string>

#include "game/base/CTask.h"
#include "game/base/CWindowListener.h"

class CMirthApp;

class CDiagnosticRun : public CTask, public CWindowListener {
public:
    // Runs just before the presentation task, so it counts every frame.
    static constexpr uint32_t kPriority = 0xFFFFFFFD;

    // frameLimit 0 runs until the player ends the game; an empty path takes no screenshot.
    CDiagnosticRun(uint32_t frameLimit, std::string screenshotPath);

    // Links the counter into the application's task list and listens for the window's end.
    void Attach(CMirthApp& app);

    // Saves the picture while the window still shows it.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    uint32_t GetFrames() const { return frames_; }
    // False when a screenshot was asked for and could not be written.
    bool ScreenshotOk() const { return screenshotPath_.empty() || screenshotSaved_; }

private:
    void CountFrame();

    uint32_t frameLimit_;
    std::string screenshotPath_;
    uint32_t frames_ = 0;
    bool screenshotSaved_ = false;
};
