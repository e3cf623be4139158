// The movie task on the headless back end with the FFmpeg decoders: a tiny 16:9 movie of
// four coloured frames (100 ms each, a white corner top left) with a tone, played frame by
// frame under the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/base/CTaskList.h"
#include "game/base/CWindowListenerList.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/CDraw.h"
#include "game/sound/CMoviePlayer.h"
#include "game/sound/MovieFilePath.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/movies/FfmpegMovieDecoders.h"

namespace {

constexpr uint32_t kColours[] = {0xC82828, 0x28C828, 0x2828C8, 0xDCC83C};
const char kMissing[] = "ムービーファイルが見当たりません。";
const char kInitFailed[] = "ムービー再生で初期化エラーが発生しました。";

std::string DataFile(const char* name)
{
    return platform::EnginePath(std::string(MIRTH_SOUND_DATA) + "/" + name);
}

// An ordinary listener, which the movie turns off while it plays.
struct OrdinaryListener : CWindowListener {
    int messages = 0;
    LRESULT WndProc(HWND, UINT, WPARAM, LPARAM) override { return ++messages, 0; }
};

class MoviePlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.memoryWindow().Create("test", 800, 600);
        g_directDrawManager.SetOfferedFormat(DisplayPixelFormat::ForCode(8888));
        draw.Init(host.memoryWindow().Handle(), 800, 600, 0, CDirectDrawSurface::kSystemMemory, 0, &listeners);
        tasks.Add(&draw, CDraw::kPriority);
        listeners.Register(&ordinary, 0);
        host.virtualClock().Set(1000);
        CDirectDrawSurface& back = *draw.GetBackBuffer();
        back.FillRect(0, 0, 800, 600, 0x40, 0x40, 0x40);
    }
    ~MoviePlayerTest() override { g_directDrawManager.SetOfferedFormat(DisplayPixelFormat{}); }

    int Play(const char* name = "four-colours.avi")
    {
        if (!player.Open(DataFile(name))) return 0;
        player.NotifyOnEnd(&waiter);
        waiter.SetWaiting(1);
        return 1;
    }
    // One frame as the game runs it; the presentation paces it at 33 or 34 ms.
    void Frame()
    {
        tasks.RunPhase(TASK_MOVE);
        tasks.RunPhase(TASK_DRAW);
        tasks.EndFrame();
    }
    uint32_t Shown(int x, int y) { return host.memoryWindow().picture()[size_t(y) * 800 + size_t(x)]; }
    uint32_t InBackBuffer(int x, int y) { return platform::PixelToRgb(draw.GetBackBuffer()->View(), x, y); }
    LRESULT Send(UINT message, WPARAM wParam = 0)
    {
        return listeners.Dispatch(host.memoryWindow().Handle(), message, wParam, 0);
    }

    platform::HeadlessHost host;
    platform::FfmpegMovieDecoders movies;
    CTaskList tasks;
    CWindowListenerList listeners;
    CDraw draw;
    OrdinaryListener ordinary;
    CMoviePlayer player{MoviePlayerParts{tasks, listeners, draw, host.window(), movies, host.audio(), {}}};
    CTaskSignal waiter;
};

TEST_F(MoviePlayerTest, PlaysEachPictureOnTimeScaledWithItsAspectAndEndsWithTheStream)
{
    ASSERT_EQ(Play(), 1);
    EXPECT_EQ(draw.IsPresentSuspended(), 1);
    EXPECT_EQ(ordinary.disabled, 1);
    std::vector<uint32_t> seen;
    int frames = 0;
    while (!waiter.IsWake() && frames < 30) {
        Frame();
        ++frames;
        if (!waiter.IsWake() && (seen.empty() || seen.back() != Shown(400, 300))) seen.push_back(Shown(400, 300));
    }
    // 400 ms of movie: twelve or thirteen frames of the game.
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 14);
    EXPECT_EQ(seen, std::vector<uint32_t>(std::begin(kColours), std::end(kColours)));
    // 32 x 18 fills the width, 800 x 450, between black bars of 75 rows.
    EXPECT_EQ(Shown(400, 74), 0u);
    EXPECT_EQ(Shown(400, 525), 0u);
    EXPECT_EQ(Shown(0, 75), 0xFFFFFFu);      // the white corner, 8 x 6 pixels scaled by 25
    EXPECT_EQ(Shown(199, 224), 0xFFFFFFu);
    EXPECT_EQ(Shown(200, 225), kColours[3]);

    // The last picture stays in the back buffer and the window is given back.
    EXPECT_EQ(InBackBuffer(400, 300), kColours[3]);
    EXPECT_EQ(InBackBuffer(400, 10), 0u);
    EXPECT_EQ(player.IsPlaying(), 0);
    EXPECT_EQ(draw.IsPresentSuspended(), 0);
    EXPECT_EQ(ordinary.disabled, 0);
    Frame();
    EXPECT_EQ(Shown(400, 300), kColours[3]);
}

TEST_F(MoviePlayerTest, EnterOrALeftClickEndsItOnTheNextFrameWithThePictureOnScreen)
{
    const struct {
        UINT message;
        WPARAM key;
        bool ends;
    } cases[] = {
        {WM_LBUTTONUP, 0, true},
        {WM_KEYUP, VK_RETURN, true},
        {WM_KEYUP, VK_SPACE, false},
        {WM_LBUTTONDOWN, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        waiter.SetWake(0);
        ASSERT_EQ(Play(), 1);
        Frame();
        for (int i = 0; i < 10 && Shown(400, 300) != kColours[1]; ++i) Frame();
        ASSERT_EQ(Shown(400, 300), kColours[1]);
        EXPECT_EQ(Send(c.message, c.key), 0);
        EXPECT_EQ(ordinary.messages, 0);  // the movie owns the window
        host.virtualClock().Advance(100);  // the next picture is due, but the skip keeps this one
        Frame();
        EXPECT_EQ(waiter.IsWake(), c.ends ? 1 : 0);
        if (c.ends) {
            EXPECT_EQ(Shown(400, 300), kColours[1]);
            EXPECT_EQ(InBackBuffer(400, 300), kColours[1]);
        }
        player.Stop();
        Frame();
    }
}

TEST_F(MoviePlayerTest, AFileThatIsMissingOrNoMovieShowsItsBoxAndNothingPlays)
{
    const struct {
        const char* file;
        const char* text;
        const char* caption;
    } cases[] = {
        {"missing.avi", kMissing, "ERROR"},
        {"short.ogg", kInitFailed, "ERROR.DxShow"},  // sound without pictures
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        host.boxes().Clear();
        EXPECT_EQ(player.Open(DataFile(c.file)), 0);
        ASSERT_EQ(host.boxes().shown().size(), 1u);
        EXPECT_EQ(host.boxes().shown()[0].text, c.text);
        EXPECT_EQ(host.boxes().shown()[0].caption, c.caption);
        EXPECT_EQ(host.boxes().shown()[0].type & MB_ICONMASK, MB_ICONERROR);
        EXPECT_FALSE(tasks.Contains(&player));
        EXPECT_EQ(draw.IsPresentSuspended(), 0);
        EXPECT_EQ(ordinary.disabled, 0);
    }
}

TEST_F(MoviePlayerTest, ItsSoundGoesThroughTheMixerAtTheVolumeGiven)
{
    const auto loudest = [&](int32_t attenuation) {
        host.clockedAudio().TakeOutput();
        player.SetVolume(attenuation);
        EXPECT_EQ(Play(), 1);
        int16_t peak = 0;
        for (int i = 0; i < 8; ++i) {
            Frame();
            for (int16_t s : host.clockedAudio().TakeOutput()) peak = std::max<int16_t>(peak, int16_t(std::abs(s)));
        }
        player.Stop();
        Frame();
        return peak;
    };
    const int16_t full = loudest(0);
    EXPECT_GT(full, 5000);  // the mono tone's 8000, 3 dB down on each side of the stereo
    const int16_t quieter = loudest(-2000);
    EXPECT_GT(quieter, 0);
    EXPECT_LT(quieter, full / 5);
    EXPECT_EQ(loudest(platform::kSilentAttenuation), 0);
}

TEST(MovieFilePathTest, NamesStayInTheMovieFolder)
{
    EXPECT_EQ(MovieFilePath("C:\\game\\", "op.avi"), "C:\\game\\Movie\\op.avi");
    EXPECT_EQ(MovieFilePath("C:\\game\\", "sub\\op.avi"), "C:\\game\\Movie\\sub\\op.avi");
    for (const char* refused : {"", "..\\Script.arc", "../Script.arc", "sub\\..\\..\\x.avi", "\\etc\\passwd",
                                "/etc/passwd", "C:\\x.avi"})
        EXPECT_EQ(MovieFilePath("C:\\game\\", refused), "") << refused;
}

}  // namespace
