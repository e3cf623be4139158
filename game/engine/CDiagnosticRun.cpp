/*
 * Counts frames in its move handler. After each frame's presentation it saves the requested
 * pictures and posts the next frame's scripted input to the host queue, with the game window's
 * handle put into each message. It tracks each requested screenshot so that a missing one can be
 * reported with its cause.
 */
#include "game/engine/CDiagnosticRun.h"

#include "game/engine/CMirthApp.h"
#include "platform/Host.h"

CDiagnosticRun::CDiagnosticRun(uint32_t frameLimit, std::string screenshotPath)
    : frameLimit_(frameLimit), screenshotPath_(std::move(screenshotPath))
{
    SetHandler(TASK_MOVE, &CDiagnosticRun::CountFrame);
    SetHandler(TASK_DRAW, &CDiagnosticRun::AfterPresent);
    listenerName = "CDiagnosticRun";
}

void CDiagnosticRun::SetShots(std::vector<uint32_t> frames, std::string folder)
{
    shotFrames_ = std::move(frames);
    // Both flag vectors are sized to match the frame list, so index i always refers to the same
    // request. shotTried_ tells a failed write apart from a frame that never came.
    shotSaved_.assign(shotFrames_.size(), false);
    shotTried_.assign(shotFrames_.size(), false);
    shotFolder_ = std::move(folder);
}

void CDiagnosticRun::Attach(CMirthApp& app)
{
    app.GetTaskList().Add(this, kPriority);
    app.GetWindow().GetListeners().Register(this, 1);
    PostInputUpTo(1);
}

void CDiagnosticRun::PostInputUpTo(uint32_t frame)
{
    platform::Host& host = platform::CurrentHost();
    // nextInput_ only moves forward, so each scripted message is posted once. The loop relies on
    // input_ being sorted and stops at the first message for a later frame.
    for (; nextInput_ < input_.size() && input_[nextInput_].frame <= frame; ++nextInput_) {
        MSG msg = input_[nextInput_].msg;
        msg.hwnd = host.window().Handle();
        host.messages().Post(msg);
    }
}

void CDiagnosticRun::CountFrame()
{
    ++frames_;
    if (frameCheck_) frameCheck_(frames_);
    // The test comes after the increment, so the quit is posted once, on frame frameLimit_ itself.
    if (frameLimit_ != 0 && frames_ == frameLimit_)
        platform::CurrentHost().messages().PostQuit(0);  // this frame still completes
}

// The presentation task has shown this frame's picture by now (its move handler runs
// after this task's, and every draw handler after every move handler).
void CDiagnosticRun::AfterPresent()
{
    for (size_t i = 0; i < shotFrames_.size(); ++i)
        if (shotFrames_[i] == frames_ && !shotSaved_[i]) {
            shotTried_[i] = true;
            shotSaved_[i] = platform::CurrentHost().window().SaveScreenshot(ShotPath(frames_));
        }
    // The input for frame frames_ + 1 is posted before that frame's message check.
    PostInputUpTo(frames_ + 1);
}

std::string CDiagnosticRun::ShotPath(uint32_t frame) const
{
    return shotFolder_ + "/frame-" + std::to_string(frame) + ".png";
}

std::vector<std::string> CDiagnosticRun::MissingShotReports() const
{
    std::vector<std::string> reports;
    for (size_t i = 0; i < shotFrames_.size(); ++i) {
        if (shotSaved_[i]) continue;
        const std::string path = ShotPath(shotFrames_[i]);
        if (shotTried_[i]) reports.push_back(path + " could not be written");
        else reports.push_back(path + " was not written: the run ended at frame " + std::to_string(frames_));
    }
    return reports;
}

LRESULT CDiagnosticRun::WndProc(HWND, UINT message, WPARAM, LPARAM)
{
    // A failed save leaves the flag false, so ScreenshotOk reports it, and a later WM_DESTROY
    // tries again.
    if (message == WM_DESTROY && !screenshotPath_.empty() && !screenshotSaved_)
        screenshotSaved_ = platform::CurrentHost().window().SaveScreenshot(screenshotPath_);
    return 0;
}
