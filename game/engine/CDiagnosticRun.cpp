#include "game/engine/CDiagnosticRun.h"

#include "game/engine/CMirthApp.h"
#include "platform/Host.h"

CDiagnosticRun::CDiagnosticRun(uint32_t frameLimit, std::string screenshotPath)
    : frameLimit_(frameLimit), screenshotPath_(std::move(screenshotPath))
{
    SetHandler(TASK_MOVE, &CDiagnosticRun::CountFrame);
    listenerName = "CDiagnosticRun";
}

void CDiagnosticRun::Attach(CMirthApp& app)
{
    app.GetTaskList().Add(this, kPriority);
    app.GetWindow().GetListeners().Register(this, 1);
}

void CDiagnosticRun::CountFrame()
{
    ++frames_;
    if (frameLimit_ != 0 && frames_ == frameLimit_)
        platform::CurrentHost().messages().PostQuit(0);  // this frame still completes
}

LRESULT CDiagnosticRun::WndProc(HWND, UINT message, WPARAM, LPARAM)
{
    if (message == WM_DESTROY && !screenshotPath_.empty() && !screenshotSaved_)
        screenshotSaved_ = platform::CurrentHost().window().SaveScreenshot(screenshotPath_);
    return 0;
}
