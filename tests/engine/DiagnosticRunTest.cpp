// The automation switches: a frame limit ends the loop, the screenshot is taken while the
// window still exists.
#include <gtest/gtest.h>

#include "game/engine/CDiagnosticRun.h"
#include "game/engine/CGameApp.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine/TestInstall.h"

namespace {

// Records whether the window still existed when the screenshot was asked for.
class ScreenshotWindow : public platform::MemoryWindow {
public:
    bool SaveScreenshot(const std::string& path) override
    {
        savedPath = path;
        return created();
    }
    std::string savedPath;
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

}  // namespace
