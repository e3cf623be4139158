// The pointer position and capture, alone and as the application wires them.
#include <gtest/gtest.h>

#include <functional>

#include "game/engine/CGameApp.h"
#include "game/engine/CMouse.h"
#include "game/engine/CommandLine.h"
#include "game/graphics/CDirectDrawManager.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine/TestInstall.h"

namespace {

// Packs x and y as 16-bit values, so negative coordinates wrap: -3 becomes 0xFFFD, which is 65533.
LPARAM Point(int x, int y) { return MAKELPARAM(uint16_t(x), uint16_t(y)); }

// A new mouse starts at (0, 0). Each button-down captures the host window and the matching
// button-up releases it. Positions are kept unsigned, so a drag past the left edge reads as 65533,
// and button messages return 0.
TEST(MouseTest, PositionIsUnsignedSixteenBitAndCaptureFollowsTheButtons)
{
    platform::HeadlessHost host;
    CMouse mouse;
    EXPECT_EQ(mouse.GetPosition().x, 0u);
    EXPECT_EQ(mouse.GetPosition().y, 0u);

    EXPECT_EQ(mouse.WndProc(nullptr, WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 10)), 0);
    EXPECT_TRUE(host.memoryWindow().captured());
    mouse.WndProc(nullptr, WM_MOUSEMOVE, MK_LBUTTON, Point(-3, 700));  // dragged out to the left
    EXPECT_EQ(mouse.GetPosition().x, 65533u);
    EXPECT_EQ(mouse.GetPosition().y, 700u);
    mouse.WndProc(nullptr, WM_LBUTTONUP, 0, Point(-3, 700));
    EXPECT_FALSE(host.memoryWindow().captured());

    mouse.WndProc(nullptr, WM_RBUTTONDOWN, MK_RBUTTON, Point(1, 1));
    EXPECT_TRUE(host.memoryWindow().captured());
    mouse.WndProc(nullptr, WM_RBUTTONUP, 0, Point(1, 1));
    EXPECT_FALSE(host.memoryWindow().captured());
    EXPECT_EQ(mouse.GetPosition().x, 65533u);  // only moves change the position
}

// Only the exact texts 565, 555, 888 and 8888 are accepted. Anything else, including an empty
// string and "5650", gives -1.
TEST(MouseTest, DisplayFormatOption)
{
    const struct {
        const char* text;
        int code;
    } cases[] = {{"565", 565}, {"555", 555}, {"888", 888}, {"8888", 8888},
                 {"0", -1},    {"16", -1},   {"", -1},     {"5650", -1}};
    for (const auto& c : cases) EXPECT_EQ(ParseDisplayFormat(c.text), c.code) << c.text;
}

// Runs the game for a few frames with `inspect` called in the second frame.
class MouseAppTest : public ::testing::Test {
protected:
    // The move handler counts frames, runs `inspect` in frame 2 and posts a quit in frame 3, so a
    // run lasts exactly three frames.
    class Probe : public CTask {
    public:
        Probe() { SetHandler(TASK_MOVE, &Probe::Move); }
        std::function<void()> inspect;
        int frames = 0;

    private:
        void Move()
        {
            if (++frames == 2 && inspect) inspect();
            if (frames == 3) platform::CurrentHost().messages().PostQuit(0);
        }
    };

    // Install information comes from the TestInstall registry, and the probe goes in at priority
    // 0x80000000. Init runs the game loop and returns only after the quit, so the frame count can
    // be checked right after it.
    void Run(int useDib)
    {
        ASSERT_TRUE(app.ReadInstallInfo());
        app.GetTaskList().Add(&probe, 0x80000000);
        app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, useDib);
        EXPECT_EQ(probe.frames, 3);
    }

    platform::HeadlessHost host;
    TestInstall install;
    CGameApp app;
    Probe probe;
};

// The move is posted before Init, so by frame 2 the window has passed it to the global mouse. The
// 565 format is also set before Init so it reaches the back buffer. Each of the four listeners
// must be registered with system set to 1.
TEST_F(MouseAppTest, TheGlobalMouseHearsTheWindowAndTheChosenFormatReachesTheBackBuffer)
{
    MSG move;
    move.message = WM_MOUSEMOVE;
    move.lParam = Point(123, 456);
    host.queue().Post(move);
    app.SetDisplayFormat(565);
    probe.inspect = [&] {
        EXPECT_EQ(GetMousePosition().x, 123u);
        EXPECT_EQ(GetMousePosition().y, 456u);
        EXPECT_EQ(app.GetDraw().GetBackBuffer()->GetFormat(), 565);
        CWindowListenerList& listeners = app.GetWindow().GetListeners();
        for (CWindowListener* l : {static_cast<CWindowListener*>(&g_directDrawManager),
                                   static_cast<CWindowListener*>(&app.GetDraw()),
                                   static_cast<CWindowListener*>(app.GetDraw().GetBackBuffer()),
                                   static_cast<CWindowListener*>(&g_mouse)}) {
            EXPECT_TRUE(listeners.Contains(l)) << l->listenerName;
            EXPECT_EQ(l->system, 1) << l->listenerName;
        }
    };
    Run(0);
}

// With useDib set to 1, the back buffer reports format 0 even though 565 was asked for.
TEST_F(MouseAppTest, UseDibGivesTheWholeFramePathWhateverTheFormat)
{
    app.SetDisplayFormat(565);
    probe.inspect = [&] { EXPECT_EQ(app.GetDraw().GetBackBuffer()->GetFormat(), 0); };
    Run(1);
}

}  // namespace
