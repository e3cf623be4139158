// Effect's kinds and arguments reach the right screen effect, the script's way: the
// waiting task waits, the effect may be skipped, and kinds without one are refused.
#include <gtest/gtest.h>

#include "game/script/CSceneEffects.h"
#include "tests/script/SceneStarterFixture.h"

namespace {

constexpr int kW = 200, kH = 150;

struct EffectsFixture : SceneStarterFixture {
    TransitionSet& effects = set;
    CSceneEffects starter{effects, *scene.state};
    CDirectDrawSurface picture;

    EffectsFixture() : SceneStarterFixture(kW, kH)
    {
        scene.display.CreateSurface(&picture, kW, kH, 0x800);
        screen.FillRect(0, 0, kW, kH, 0, 0, 0);
        // A white picture with a red bar along its top middle.
        picture.FillRect(0, 0, kW, kH, 255, 255, 255);
        picture.FillRect(90, 5, 20, 20, 255, 0, 0);
    }

    bool Start(const std::string& line)
    {
        TokenizeCommand(line, command);
        EffectRequest request;
        request.kind = command.Arg(0);
        request.command = &command;
        request.picture = &picture;
        return starter.Start(request, screen, waiter);
    }
    // Frames every 33 ms from `from` up to `to` or until the effect has woken the waiter.
    void FramesUntil(uint32_t from, uint32_t to)
    {
        for (uint32_t t = from; t <= to && waiter.IsWake() == 0; t += 33) FrameAt(t);
    }
};

TEST(SceneEffects, EachKindReadsItsArgumentsAndTheStoryWaitsForItsEnd)
{
    struct Case {
        const char* line;
        uint32_t at;     // a frame while it runs
        int x, y;
        uint32_t rgb;    // the screen's pixel then
        uint32_t until;  // it has ended by then
    } cases[] = {
        {"<Effect Water,0,500>", 250, 100, 10, 0xFF0000, 540},
        {"<Effect Water,-40,500>", 250, 100, 10, 0xFF0000, 540},  // taken as 0
        {"<Effect Rotate,other,1024>", 256, 160, 75, 0xFF0000, 1100},  // a quarter turn
        {"<Effect Rotate,WATCHR,1024>", 256, 40, 75, 0xFF0000, 1100},  // the other way
        // Frames 33 ms apart meet the 45 ms steps every other frame: 17 steps take 1122 ms.
        {"<Effect Shake,x,1>", 0, 19, 75, 0x000000, 1122},
        {"<Effect Shake,Y,1>", 0, 100, 19, 0x000000, 1122},
        {"<Effect Shake,,2>", 0, 100, 19, 0x000000, 2244},  // both axes, twice
        {"<Effect Blur,on,1024,2048,255,1024>", 512, 100, 75, 0xFFFFFF, 1100},
        {"<Effect Blur,off,1024,1024,128,1000>", 0, 0, 0, 0x000000, 0},  // no range: over at once
        {"<Effect Blur2,x,64,500>", 0, 100, 5, 0xFF0000, 540},
        {"<Effect Blur2,y,300,500>", 0, 100, 5, 0xFF0000, 540},
    };
    for (const Case& c : cases) {
        EffectsFixture f;
        ASSERT_TRUE(f.Start(c.line)) << c.line;
        EXPECT_EQ(f.waiter.IsWaiting(), 1) << c.line;
        EXPECT_EQ(f.busy, 1) << c.line;
        f.FrameAt(c.at);
        EXPECT_EQ(f.Pixel(c.x, c.y), c.rgb) << c.line;
        f.FramesUntil(c.at, c.until);
        EXPECT_EQ(f.waiter.IsWake(), 1) << c.line;
        EXPECT_EQ(f.busy, 0) << c.line;
    }
}

TEST(SceneEffects, AClickEndsTheEffectAndKindsWithoutOneAreRefused)
{
    EffectsFixture f;
    ASSERT_TRUE(f.Start("<Effect Shake,X,5>"));
    f.FrameAt(100);
    f.listeners.Dispatch(nullptr, WM_LBUTTONUP, 0, 0);
    f.FrameAt(133);
    EXPECT_EQ(f.waiter.IsWake(), 1);

    for (const char* line : {"<Effect Sideways,500>", "<Effect>"}) {
        EffectsFixture g;
        EXPECT_FALSE(g.Start(line)) << line;
        EXPECT_EQ(g.waiter.IsWaiting(), 0) << line;
        EXPECT_EQ(g.busy, 0) << line;
    }
}

}  // namespace
