// Automation switches of the game (not in the menu): end the run after a number of frames,
// feed the window messages of an input file at their frames, write the presented picture
// at chosen frames, and keep the last one as a PNG file when the window closes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/base/CTask.h"
#include "game/base/CWindowListener.h"
#include "game/engine/InputScript.h"

class CMirthApp;

class CDiagnosticRun : public CTask, public CWindowListener {
public:
    // Runs just before the presentation task, so it counts every frame.
    static constexpr uint32_t kPriority = 0xFFFFFFFD;

    // frameLimit 0 runs until the player ends the game; an empty path takes no screenshot.
    CDiagnosticRun(uint32_t frameLimit, std::string screenshotPath);

    // Messages for frame F (from 1) enter the queue at its start: those of frame 1 when
    // attached, the others when frame F-1 has been presented. Sorted by frame.
    void SetInput(std::vector<ScriptedInput> input) { input_ = std::move(input); }
    // Writes folder/frame-F.png (native path) of the picture presented in each frame F.
    void SetShots(std::vector<uint32_t> frames, std::string folder);
    // Runs in every frame F once the game has drawn it, before it is presented.
    void SetFrameCheck(std::function<void(uint32_t frame)> check) { frameCheck_ = std::move(check); }

    // Links the counter into the application's task list and listens for the window's end.
    void Attach(CMirthApp& app);

    // Saves the picture while the window still shows it.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    uint32_t GetFrames() const { return frames_; }
    // False when a screenshot was asked for and could not be written.
    bool ScreenshotOk() const { return screenshotPath_.empty() || screenshotSaved_; }
    // One line for each picture asked for with SetShots that was not written, naming its
    // native path and why: its frame came and the picture could not be written, or the run
    // ended before its frame.
    std::vector<std::string> MissingShotReports() const;

private:
    void CountFrame();
    void AfterPresent();
    void PostInputUpTo(uint32_t frame);
    std::string ShotPath(uint32_t frame) const;

    uint32_t frameLimit_;
    std::string screenshotPath_;
    uint32_t frames_ = 0;
    bool screenshotSaved_ = false;
    std::vector<ScriptedInput> input_;
    size_t nextInput_ = 0;
    std::vector<uint32_t> shotFrames_;
    std::vector<bool> shotSaved_;
    std::vector<bool> shotTried_;
    std::string shotFolder_;
    std::function<void(uint32_t)> frameCheck_;
};
