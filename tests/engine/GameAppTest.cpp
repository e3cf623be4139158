// Start-up and frame loop of the application on the headless host.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/engine/CGameApp.h"
#include "game/base/CLog.h"
#include "game/engine/ProductDefinition.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/CEffectTables.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine/ProbeTask.h"
#include "tests/engine/TestInstall.h"

namespace {

// Keeps every message id it is handed, in arrival order, and returns 0 for each.
class MessageRecorder : public CWindowListener {
public:
    LRESULT WndProc(HWND, UINT message, WPARAM, LPARAM) override
    {
        messages.push_back(message);
        return 0;
    }
    std::vector<UINT> messages;
};

// Fills in only the message and wParam fields that the tests post.
MSG Message(UINT message, WPARAM wParam = 0)
{
    MSG msg;
    msg.message = message;
    msg.wParam = wParam;
    return msg;
}

// host and install are declared before app, so they are built before it and destroyed after it.
class GameAppTest : public ::testing::Test {
protected:
    // The probe posts the quit during frame `last`, so that frame is the last one the loop runs.
    void QuitAtFrame(int last)
    {
        probe.onFrame = [this, last](int frame) {
            if (frame == last)
                host.queue().PostQuit(0);
        };
    }
    // The probe and the recorder must be in place before Init, because Init runs the whole frame
    // loop and returns only when it ends.
    void Start()
    {
        ASSERT_TRUE(app.ReadInstallInfo());
        app.GetTaskList().Add(&probe, 0x80000000);
        app.GetWindow().GetListeners().Register(&recorder, 0);
        app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    }

    platform::HeadlessHost host;
    TestInstall install;
    CGameApp app;
    ProbeTask probe;
    MessageRecorder recorder;
};

TEST_F(GameAppTest, StartsUpWithThePresentationTaskLastAndShutsTheWindow)
{
    bool checked = false;
    probe.onFrame = [&](int) {
        checked = true;
        EXPECT_EQ(g_app, &app);
        EXPECT_EQ(g_errorLog.GetLastMessage(), "CDraw Initalized");
        EXPECT_TRUE(host.memoryWindow().created());
        EXPECT_TRUE(host.memoryWindow().shown());
        EXPECT_EQ(host.memoryWindow().title(), Product().title);
        // Walks to the task just before the last one; that place must hold the flip task at
        // priority 0xFFFFFFFE.
        const CTask* last = app.GetTaskList().Last();
        const CTask* t = app.GetTaskList().First();
        while (t->GetNext() != last)
            t = t->GetNext();
        EXPECT_EQ(t->name, "CDraw::Flip");
        EXPECT_EQ(t->GetPriority(), 0xFFFFFFFEu);
        EXPECT_EQ(app.GetDraw().GetFrameRate().GetFps(), 30u);
        host.queue().PostQuit(0);
    };
    Start();
    EXPECT_TRUE(checked);
    EXPECT_EQ(probe.frames, 1);
    EXPECT_FALSE(host.memoryWindow().created());
    // Nothing was posted, so the only message the recorder sees is the window's own WM_DESTROY at
    // shutdown.
    EXPECT_EQ(recorder.messages, std::vector<UINT>{WM_DESTROY});
    EXPECT_EQ(app.GetStartDirectory().back(), '\\');
}

TEST_F(GameAppTest, StartUpPreparesTheDisplaySideForTheGame)
{
    probe.onFrame = [&](int) {
        EXPECT_EQ(g_directDrawManager.GetArchive(), &app.GetPictArchive());
        EXPECT_TRUE(g_effectTables.IsBuilt());
        EXPECT_EQ(g_effectTables.Width(), 800);
        EXPECT_EQ(g_effectTables.Height(), 600);
        // Both work surfaces are screen-sized, have the back buffer's pixel format and are
        // distinct objects.
        for (int i = 0; i < 2; ++i) {
            CDirectDrawSurface& work = app.GetWorkSurface(i);
            EXPECT_EQ(work.GetWidth(), 800);
            EXPECT_EQ(work.GetHeight(), 600);
            EXPECT_EQ(work.GetFormat(), app.GetDraw().GetBackBuffer()->GetFormat());
        }
        EXPECT_NE(&app.GetWorkSurface(0), &app.GetWorkSurface(1));
        host.queue().PostQuit(0);
    };
    Start();
    EXPECT_EQ(probe.frames, 1);
}

TEST(GameAppStartTest, MissingContentIsShownInStartUpOrderAndEndsBeforeTheFirstFrame)
{
    const struct {
        const char* removed;
        bool damaged;                    // the file stays, with bytes no archive has
        std::vector<std::string> texts;  // "<path>" stands for the archive's own path
    } cases[] = {
        {"Script.arc", false, {"Script.arcファイルがありません"}},
        {"Pict.arc", false, {"<path>ファイルが見当たりません\n", "画像のアーカイブがありません"}},
        {"Bgm.arc", false, {"<path>ファイルが見当たりません\n", "ＢＧＭのアーカイブがありません"}},
        {"Se.arc", false, {"<path>ファイルが見当たりません\n", "ＳＥのアーカイブがありません"}},
        {"Voice.arc", false, {"<path>ファイルが見当たりません\n", "ＶＯＩＣＥのアーカイブがありません"}},
        {"Pict.arc", true, {"画像のアーカイブが壊れています"}},
        {"Se.arc", true, {"ＳＥのアーカイブが壊れています"}},
    };
    // Each case gets its own host and install with one archive removed, or replaced by eight
    // bytes, so the message boxes of one case cannot mix with another's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        platform::HeadlessHost host;
        TestInstall install;
        std::filesystem::remove(install.folder().Native(c.removed));
        if (c.damaged)
            install.folder().WriteText(c.removed, std::string("\xff\xff\xff\xff\0\0\0\0", 8));
        ProbeTask probe;
        {
            CGameApp app;
            ASSERT_TRUE(app.ReadInstallInfo());
            app.GetTaskList().Add(&probe, 0x80000000);
            app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
        }
        EXPECT_EQ(probe.frames, 0);
        std::vector<std::string> shown;
        // The archive's full path at the start of a text is replaced by "<path>", so the expected
        // texts do not depend on where the install folder is.
        for (const platform::ShownMessageBox& box : host.boxes().shown()) {
            std::string text = box.text;
            // Shown as the system writes it: slashes, never the engine's backslashes.
            const std::string path = platform::ShownPath(install.folder().Engine(c.removed));
            if (text.compare(0, path.size(), path) == 0)
                text = "<path>" + text.substr(path.size());
            shown.push_back(text);
        }
        EXPECT_EQ(shown, c.texts);
        EXPECT_EQ(host.boxes().shown().back().caption, "ERROR");
        EXPECT_EQ(g_directDrawManager.GetArchive(), nullptr);  // not left pointing at a gone archive
    }
}

TEST(GameAppStartTest, ArchiveThatIsAFifoEndsStartUpInsteadOfWaiting)
{
    platform::HeadlessHost host;
    TestInstall install;
    std::filesystem::remove(install.folder().Native("Pict.arc"));
    // A FIFO in place of the archive: opening it for reading blocks until a writer appears, and
    // none ever does.
    ASSERT_EQ(::mkfifo(install.folder().Native("Pict.arc").c_str(), 0600), 0);
    // In a child that is killed if it waits, so a hang fails the test.
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(10);
        CGameApp app;
        const bool ok = app.ReadInstallInfo() && app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0) == 0 &&
                        app.StartFailed() == 1 && host.boxes().shown().back().text == "画像のアーカイブがありません";
        ::_exit(ok ? 0 : 1);
    }
    // A child ended by the alarm is not WIFEXITED, so a hang shows up here as a failure.
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(GameAppTest, StartFailedOnlyWhenStartUpFailed)
{
    QuitAtFrame(1);
    Start();
    EXPECT_EQ(app.StartFailed(), 0);

    // A second, separate host and install missing Voice.arc, so the failing start-up does not
    // share state with the first run.
    platform::HeadlessHost otherHost;
    TestInstall broken;
    std::filesystem::remove(broken.folder().Native("Voice.arc"));
    CGameApp failing;
    ASSERT_TRUE(failing.ReadInstallInfo());
    failing.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    EXPECT_EQ(failing.StartFailed(), 1);
}

TEST_F(GameAppTest, OneMessagePerFrame)
{
    // Three messages are queued before start-up; the running counts 1, 2, 3 show that each frame
    // dispatches one of them.
    for (UINT i = 1; i <= 3; ++i)
        host.queue().Post(Message(WM_USER + i));
    std::vector<size_t> seenPerFrame;
    probe.onFrame = [&](int frame) {
        seenPerFrame.push_back(recorder.messages.size());
        if (frame == 5)
            host.queue().PostQuit(0);
    };
    Start();
    EXPECT_EQ(seenPerFrame, (std::vector<size_t>{1, 2, 3, 3, 3}));
    EXPECT_EQ(probe.frames, 5);
}

TEST_F(GameAppTest, FramesArePacedAtThirtyPerSecondWithTheOneMillisecondSleep)
{
    QuitAtFrame(30);
    Start();
    // 30 budgets of the rounded-down period make 999 ms; the last frame's own 1 ms sleep
    // follows them.
    EXPECT_EQ(host.virtualClock().NowMs(), 1000u);
    const std::vector<uint32_t>& sleeps = host.virtualClock().sleeps();
    ASSERT_GE(sleeps.size(), 4u);
    // 33 is 1000 / 30 rounded down; each frame's budget sleep is followed by the 1 ms sleep.
    EXPECT_EQ(sleeps[0], 33u);
    EXPECT_EQ(sleeps[1], 1u);
    EXPECT_EQ(sleeps[2], 32u);  // the frame's own 1 ms sleep counts towards the next budget
}

TEST_F(GameAppTest, PresentsOnlyWhatWasDrawn)
{
    // Only frame 2 draws, as two rectangles: (10, 20) to (40, 60) and (100, 100) to (110, 110);
    // their union runs x 10 to 110 and y 20 to 110, giving w 100 and h 90.
    probe.onDraw = [&](int frame) {
        if (frame != 2)
            return;
        CDirectDrawSurface* backBuffer = app.GetDraw().GetBackBuffer();
        backBuffer->FillRect(10, 20, 30, 40, 0x10, 0x20, 0x30);
        backBuffer->FillRect(100, 100, 10, 10, 0x10, 0x20, 0x30);
    };
    QuitAtFrame(4);
    Start();
    const std::vector<platform::PresentedRect>& presents = host.memoryWindow().presents();
    ASSERT_EQ(presents.size(), 1u);  // the union drawn in frame 2; idle frames present nothing
    EXPECT_EQ(presents[0].x, 10);
    EXPECT_EQ(presents[0].y, 20);
    EXPECT_EQ(presents[0].w, 100);
    EXPECT_EQ(presents[0].h, 90);
    // The pixel at (10, 20) has the fill's r, g and b packed as 0x102030.
    EXPECT_EQ(host.memoryWindow().picture()[20 * 800 + 10], 0x102030u);
}

TEST_F(GameAppTest, CloseBoxAnsweredOkEndsTheLoop)
{
    // The answer is queued before the close request, so the exit question is answered OK at once
    // and the loop ends after frame 1, well before the quit arranged for frame 10.
    host.boxes().QueueAnswer(IDOK);
    host.queue().Post(Message(WM_SYSCOMMAND, SC_CLOSE));
    QuitAtFrame(10);
    Start();
    EXPECT_EQ(probe.frames, 1);
    ASSERT_EQ(host.boxes().shown().size(), 1u);
    const platform::ShownMessageBox& box = host.boxes().shown()[0];
    EXPECT_EQ(box.text, "ゲームを終了します、宜しいですか？");
    EXPECT_EQ(box.caption, Product().title);
    EXPECT_EQ(box.type, MB_OKCANCEL | MB_ICONINFORMATION);
    EXPECT_EQ(app.GetConfirmBox().GetAnswer(), CConfirmBox::kOk);
    EXPECT_EQ(recorder.messages, (std::vector<UINT>{WM_SYSCOMMAND, WM_DESTROY}));
    EXPECT_FALSE(host.memoryWindow().created());
}

// The system ending the program (the platform turns SIGTERM into WM_CLOSE) closes as an OK
// would, without asking.
TEST_F(GameAppTest, CloseFromOutsideEndsTheLoopWithoutTheQuestion)
{
    host.queue().Post(Message(WM_CLOSE, 0));
    QuitAtFrame(10);
    Start();
    EXPECT_EQ(probe.frames, 1);
    EXPECT_TRUE(host.boxes().shown().empty());
    EXPECT_EQ(recorder.messages, (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(host.memoryWindow().created());
}

TEST_F(GameAppTest, ExitQuestionAnsweredCancelKeepsRunning)
{
    host.boxes().QueueAnswer(IDCANCEL);
    // Releasing 'E' also raises the exit question; the queued Cancel answer keeps the window and
    // loop alive until the quit posted at frame 4.
    host.queue().Post(Message(WM_KEYUP, 'E'));
    probe.onFrame = [&](int frame) {
        if (frame == 2) {
            EXPECT_EQ(app.IsExitRequested(), 0);
            EXPECT_TRUE(host.memoryWindow().created());
        }
        if (frame == 4)
            host.queue().PostQuit(0);
    };
    Start();
    EXPECT_EQ(probe.frames, 4);
    EXPECT_EQ(host.boxes().shown().size(), 1u);
    EXPECT_EQ(app.GetConfirmBox().GetAnswer(), CConfirmBox::kCancel);
}

TEST_F(GameAppTest, ScreenSaverAndCloseAreKeptFromTheDefaultHandling)
{
    MessageRecorder later;
    // The app, registered at 1, is reached before `later` at 0: the screen saver and background
    // erase are answered with 1 and go no further, while the minimize returns 0 and does reach
    // `later`.
    app.GetWindow().GetListeners().Register(&app, 1);
    app.GetWindow().GetListeners().Register(&later, 0);
    CWindowListenerList& listeners = app.GetWindow().GetListeners();
    EXPECT_EQ(listeners.Dispatch(nullptr, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 1);
    EXPECT_EQ(listeners.Dispatch(nullptr, WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(listeners.Dispatch(nullptr, WM_SYSCOMMAND, SC_MINIMIZE, 0), 0);
    EXPECT_EQ(later.messages, std::vector<UINT>{WM_SYSCOMMAND});
}

class NoWindowHost : public platform::HeadlessHost {
public:
    // A window whose creation always fails, to test the start-up error path.
    class RefusingWindow : public platform::MemoryWindow {
        bool Create(std::string_view, int, int) override { return false; }
    };
    platform::Window& window() override { return refusing; }
    RefusingWindow refusing;
};

TEST(MirthAppTest, WindowCreationFailureIsShownAndEndsInit)
{
    NoWindowHost host;
    CGameApp app;
    ProbeTask probe;
    app.GetTaskList().Add(&probe, 0x80000000);
    // Without a window, Init returns before any frame: one OK box, no g_app and a failed start.
    EXPECT_EQ(app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0), 0);
    ASSERT_EQ(host.boxes().shown().size(), 1u);
    EXPECT_EQ(host.boxes().shown()[0].text, "Create Window error.");
    EXPECT_EQ(host.boxes().shown()[0].caption, "err");
    EXPECT_EQ(host.boxes().shown()[0].type, MB_OK);
    EXPECT_EQ(probe.frames, 0);
    EXPECT_EQ(g_app, nullptr);
    EXPECT_EQ(app.StartFailed(), 1);
}

TEST(MirthAppTest, PlainRunDispatchesUntilQuitAndDestroyEndsTheLoop)
{
    platform::HeadlessHost host;
    MessageRecorder recorder;
    {
        // A plain CMirthApp with no game: the posted WM_USER is dispatched, the quit ends the
        // loop, and g_app points at the app only while the app exists.
        CMirthApp app;
        app.GetWindow().GetListeners().Register(&recorder, 0);
        host.queue().Post(Message(WM_USER));
        host.queue().PostQuit(0);
        EXPECT_EQ(app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0), 0);
        EXPECT_EQ(g_app, &app);
        EXPECT_EQ(recorder.messages, (std::vector<UINT>{WM_USER, WM_DESTROY}));
        // The application's own answer to WM_DESTROY.
        MSG quit;
        ASSERT_TRUE(host.queue().Get(quit));
        EXPECT_EQ(quit.message, WM_QUIT);
    }
    EXPECT_EQ(g_app, nullptr);
}

}  // namespace
