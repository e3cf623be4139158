// The automation switches: a frame limit ends the loop, the screenshot is taken while the
// window still exists.
#include <gtest/gtest.h>

#include "game/engine/CDiagnosticRun.h"
#include "game/engine/InputScript.h"
#include "game/engine/CGameApp.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine/TestInstall.h"

namespace {

// Records whether the window still existed when the screenshot was asked for, and every
// path asked for with the frame the picture was presented in.
class ScreenshotWindow : public platform::MemoryWindow {
public:
    bool SaveScreenshot(const std::string& path) override
    {
        savedPath = path;
        saved.emplace_back(run ? run->GetFrames() : 0, path);
        return created() && !(run && run->GetFrames() == failingFrame);
    }
    // The picture of this frame cannot be written.
    uint32_t failingFrame = 0;
    std::string savedPath;
    const CDiagnosticRun* run = nullptr;
    std::vector<std::pair<uint32_t, std::string>> saved;
};

// Notes the frame each message arrives in (messages come before the frame's tasks run).
class ArrivalRecorder : public CWindowListener {
public:
    explicit ArrivalRecorder(const CDiagnosticRun& run) : run_(run) {}
    LRESULT WndProc(HWND, UINT message, WPARAM, LPARAM) override
    {
        if (message != WM_DESTROY) arrivals.emplace_back(run_.GetFrames() + 1, message);
        return 0;
    }
    std::vector<std::pair<uint32_t, UINT>> arrivals;

private:
    const CDiagnosticRun& run_;
};

class WindowHost : public platform::HeadlessHost {
public:
    platform::Window& window() override { return screenshotWindow; }
    ScreenshotWindow screenshotWindow;
};

TEST(DiagnosticRunTest, FrameLimitRunsExactlyThatManyFramesAndSavesTheLastPicture)
{
    WindowHost host;
    TestInstall install;
    CDiagnosticRun diagnostics(90, "shot.png");
    {
        CGameApp app;
        ASSERT_TRUE(app.ReadInstallInfo());
        diagnostics.Attach(app);
        app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    }
    EXPECT_EQ(diagnostics.GetFrames(), 90u);
    EXPECT_EQ(host.screenshotWindow.savedPath, "shot.png");
    EXPECT_TRUE(diagnostics.ScreenshotOk());
    EXPECT_FALSE(host.screenshotWindow.created());
    // Three seconds of frames at 30 per second.
    EXPECT_GE(host.virtualClock().NowMs(), 2999u);
    EXPECT_LE(host.virtualClock().NowMs(), 3090u);
}

TEST(DiagnosticRunTest, NoScreenshotAskedIsNoFailure)
{
    WindowHost host;
    TestInstall install;
    CDiagnosticRun diagnostics(2, "");
    {
        CGameApp app;
        ASSERT_TRUE(app.ReadInstallInfo());
        diagnostics.Attach(app);
        app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    }
    EXPECT_EQ(diagnostics.GetFrames(), 2u);
    EXPECT_TRUE(host.screenshotWindow.savedPath.empty());
    EXPECT_TRUE(diagnostics.ScreenshotOk());
}

TEST(DiagnosticRunTest, InputArrivesAtItsFramesAndPicturesAreTakenAfterTheirFramesPresent)
{
    WindowHost host;
    TestInstall install;
    CDiagnosticRun diagnostics(8, "");
    std::vector<ScriptedInput> input;
    std::string error;
    ASSERT_TRUE(ParseInputScript("in", "1 move 5 5\n3 click 5 5\n3 key A\n", input, error));
    diagnostics.SetInput(input);
    diagnostics.SetShots({2, 5, 6, 20}, "shots");
    ArrivalRecorder recorder(diagnostics);
    host.screenshotWindow.run = &diagnostics;
    host.screenshotWindow.failingFrame = 6;
    {
        CGameApp app;
        ASSERT_TRUE(app.ReadInstallInfo());
        diagnostics.Attach(app);
        app.GetWindow().GetListeners().Register(&recorder, 0);
        app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    }
    // One message a frame, in the order the frames queued them.
    EXPECT_EQ(recorder.arrivals, (std::vector<std::pair<uint32_t, UINT>>{
                                     {1, WM_MOUSEMOVE}, {3, WM_LBUTTONDOWN}, {4, WM_KEYDOWN},
                                     {5, WM_LBUTTONUP}, {6, WM_KEYUP}}));
    EXPECT_EQ(host.screenshotWindow.saved,
              (std::vector<std::pair<uint32_t, std::string>>{
                  {2, "shots/frame-2.png"}, {5, "shots/frame-5.png"}, {6, "shots/frame-6.png"}}));
    // Every picture asked for is written or reported, with the reason.
    EXPECT_EQ(diagnostics.MissingShotReports(),
              (std::vector<std::string>{"shots/frame-6.png could not be written",
                                        "shots/frame-20.png was not written: the run ended at frame 8"}));
}

}  // namespace
