// UpDate's transition kinds and arguments reach the right transition, the script's way:
// the waiting task waits, the run may be skipped, and kinds without one here are refused.
#include <gtest/gtest.h>

#include "game/script/CSceneTransitions.h"
#include "tests/script/SceneStarterFixture.h"

namespace {

// kOld is the colour of `from` (filled black) and kNew the colour of `to` (filled white), so a
// pixel read shows which side of a transition has reached that spot.
constexpr uint32_t kOld = 0x000000, kNew = 0xFFFFFF;

// Builds on the 800 x 600 scene starter fixture; `transitions` is only another name for its `set`,
// so the tests can look inside a running transition, such as `waip.skippable`.
struct TransitionsFixture : SceneStarterFixture {
    TransitionSet& transitions = set;
    // Members start in the order they are declared, so `transitions` is already bound when
    // `starter` takes it.
    CSceneTransitions starter{transitions, *scene.state, scene.display};
    // `big` is 800 x 1200, twice the screen's height, and is the source the Scroll kinds move
    // over.
    CDirectDrawSurface from, to, big;

    TransitionsFixture() : SceneStarterFixture(800, 600)
    {
        // The surfaces must be created before the fills below can paint them.
        for (CDirectDrawSurface* s : {&from, &to}) scene.display.CreateSurface(s, 800, 600, 0x800);
        scene.display.CreateSurface(&big, 800, 1200, 0x800);
        from.FillRect(0, 0, 800, 600, 0, 0, 0);
        to.FillRect(0, 0, 800, 600, 255, 255, 255);
        big.FillRect(0, 0, 800, 1200, 0, 0, 255);
    }

    // Tokenizes `line` into the fixture's command and passes argument 0 on as the kind, so
    // "<UpDate Waip,x,66>" gives kind "Waip". It hands over the black, white and blue surfaces and
    // returns whether the starter began a transition.
    bool Start(const std::string& line)
    {
        TokenizeCommand(line, command);
        TransitionRequest request;
        request.kind = command.Arg(0);
        request.command = &command;
        request.from = &from;
        request.to = &to;
        request.scrollSource = &big;
        return starter.Start(request, screen, waiter);
    }
};

// Kind and axis are matched without regard to case, and Blind runs the same transition as Waip. An
// axis of x sweeps from the left, while y or an empty axis sweeps from the top. The third argument
// is the run's length in ms.
TEST(SceneTransitions, WaipWithXSweepsFromTheLeftAndAnyOtherWordFromTheTop)
{
    struct Case {
        const char* line;
        bool fromLeft;
    } cases[] = {{"<UpDate Waip,x,66>", true}, {"<UpDate WAIP,X,66>", true}, {"<UpDate Waip,y,53>", false},
                 {"<UpDate Waip,,53>", false}, {"<UpDate Blind,x,66>", true}};
    for (const Case& c : cases) {
        // A new fixture for each case, so the waiter, the clock and busy start over.
        TransitionsFixture f;
        ASSERT_TRUE(f.Start(c.line)) << c.line;
        EXPECT_EQ(f.waiter.IsWaiting(), 1) << c.line;
        EXPECT_EQ(f.transitions.waip.skippable, 1) << c.line;
        f.FrameAt(20);
        EXPECT_EQ(f.Pixel(0, 0), kNew) << c.line;
        // At 20 ms a left sweep has reached (0,599) but not (799,0); a top sweep has reached
        // (799,0) but not (0,599).
        EXPECT_EQ(f.Pixel(799, 0), c.fromLeft ? kOld : kNew) << c.line;
        EXPECT_EQ(f.Pixel(0, 599), c.fromLeft ? kNew : kOld) << c.line;
        // Exactly at the run's length the waiter wakes and busy drops back to 0.
        f.FrameAt(c.fromLeft ? 66 : 53);
        EXPECT_EQ(f.waiter.IsWake(), 1) << c.line;
        EXPECT_EQ(f.busy, 0) << c.line;
    }
}

TEST(SceneTransitions, EachKindReadsItsArguments)
{
    struct Case {
        const char* line;
        uint32_t at;            // a frame before the end
        int x, y;
        uint32_t rgb;           // the screen's pixel then
    } cases[] = {
        {"<UpDate Cross,1000>", 300, 0, 0, 0x646464},
        {"<UpDate Cross2,256>", 16, 0, 0, 0xFFFFFF},
        {"<UpDate NoiseC,1024>", 0, 0, 0, kOld},
        {"<UpDate Zoom,0,1024,1024>", 512, 100, 100, 0x000000},  // the screen was black
        {"<UpDate ZoomR,1024,1024,1000>", 0, 0, 0, kNew},         // no range: the end at once
        {"<UpDate Raster,3000>", 0, 0, 0, kOld},
        {"<UpDate Water,256>", 255, 0, 0, kNew},
        {"<UpDate Whirl,1024>", 512, 0, 0, 0x808080},  // half-way through the fade
        {"<UpDate Scroll,0,0,0,600,1200>", 10, 0, 0, 0x0000FF},
        {"<UpDate Scroll2,0,0,0,600,1200,2,300,200,red.bmp>", 10, 310, 210, 0xFF0000},
    };
    for (const Case& c : cases) {
        TransitionsFixture f;
        ASSERT_TRUE(f.Start(c.line)) << c.line;
        f.FrameAt(c.at);
        EXPECT_EQ(f.Pixel(c.x, c.y), c.rgb) << c.line;
        // Frames of 33 ms until the waiter wakes; the 3000 ms cap makes a run that never ends fail
        // the next check instead of looping forever.
        for (uint32_t t = c.at; t <= 3000 && f.waiter.IsWake() == 0; t += 33) f.FrameAt(t);
        EXPECT_EQ(f.waiter.IsWake(), 1) << c.line;
        EXPECT_EQ(f.busy, 0) << c.line;
    }
}

// A negative length still starts a transition, but it ends on the first frame with `to` shown.
// Sideways has no transition here, and InstantChange is refused in a fixture that never loaded its
// table. A refused kind leaves nothing waiting and busy at 0.
TEST(SceneTransitions, ANegativeDurationIsNoneAndKindsWithoutATransitionHereAreRefused)
{
    TransitionsFixture f;
    ASSERT_TRUE(f.Start("<UpDate Cross,-500>"));
    f.FrameAt(1);
    EXPECT_EQ(f.waiter.IsWake(), 1);
    EXPECT_EQ(f.Pixel(0, 0), kNew);

    for (const char* line : {"<UpDate InstantChange,a,1>", "<UpDate Sideways,500>"}) {
        TransitionsFixture g;
        EXPECT_FALSE(g.Start(line)) << line;
        EXPECT_EQ(g.waiter.IsWaiting(), 0) << line;
        EXPECT_EQ(g.busy, 0) << line;
    }
}

// The table must be loaded from a keyed archive before Start. Its rows give sequence s a count of
// 2, then each picture with its time in ms.
TEST(SceneTransitions, InstantChangeRunsTheNamedSequenceForItsLoopsAndReportsItsPictures)
{
    TransitionsFixture f;
    f.scene.folder.Write("Script.arc", BuildStoredArchive({{"InstantChange.csv",
                                                            "s_枚数=2\r\ns_0=red.bmp,100\r\ns_1=blue.bmp,200\r\n"}},
                                                          SceneFixture::kKey));
    CArchive scripts;
    scripts.SetKey(SceneFixture::kKey);
    ASSERT_EQ(scripts.Open(f.scene.folder.Engine("Script.arc").c_str()), 1);
    ASSERT_EQ(f.transitions.instantChange.LoadTable(scripts), 1);

    // The arguments name sequence s and ask for 2 loops.
    TokenizeCommand("<UpDate InstantChange,s,2>", f.command);
    TransitionRequest request;
    request.kind = f.command.Arg(0);
    request.command = &f.command;
    std::vector<std::string> pictures;
    // Start fills this with the sequence's picture names in table order.
    request.sequencePictures = &pictures;
    ASSERT_TRUE(f.starter.Start(request, f.screen, f.waiter));
    EXPECT_EQ(pictures, (std::vector<std::string>{"red.bmp", "blue.bmp"}));
    EXPECT_EQ(f.waiter.IsWaiting(), 1);
    // The first picture is drawn at once, before any frame runs.
    EXPECT_EQ(f.Pixel(0, 0), 0xFF0000u);
    // Two rounds: red, then blue after 100 ms; after 200 ms blue stays, the second round
    // has nothing left to wait for, and it ends one frame later.
    for (uint32_t t : {101u, 201u, 234u}) f.FrameAt(t);
    // At 234 ms the second round has not ended yet.
    EXPECT_EQ(f.waiter.IsWake(), 0);
    f.FrameAt(267);
    EXPECT_EQ(f.waiter.IsWake(), 1);
    EXPECT_EQ(f.Pixel(0, 0), 0x0000FFu);
}

TEST(SceneTransitions, RuleCircleAndPatternKindsReadTheirArguments)
{
    // blue.bmp (100 x 50, blue 255) is a white rule in the top left corner, black beyond it;
    // red.bmp a pattern of one opaque 100 x 50 frame.
    struct Case {
        const char* line;
        uint32_t at;
        int x, y;
        uint32_t rgb;
    } cases[] = {
        {"<UpDate ImageCross,512,blue.bmp>", 128, 10, 10, 0x7F7F7F},
        {"<UpDate ImageCross,512,blue.bmp>", 128, 400, 300, kOld},
        {"<UpDate ImageBlind,256,blue.bmp,ON>", 240, 400, 300, 0x5A5A5A},  // on the soft edge
        {"<UpDate ImageBlind,256,blue.bmp,off>", 240, 400, 300, kOld},
        {"<UpDate ImageCross2,300,blue.bmp,RIGHT>", 10, 750, 10, kNew},  // entering from the right
        {"<UpDate ImageCross2,300,blue.bmp,up>", 10, 750, 10, kOld},     // from the left: not there yet
        {"<UpDate AlphaC,blue.bmp,0,2048,ON,2048>", 1024, 400, 300, kNew},
        {"<UpDate AlphaC,blue.bmp,0,2048,ON,2048>", 1024, 10, 10, kOld},
        {"<UpDate Circle,inside,1000>", 0, 400, 300, 0xAEAEAE},
        {"<UpDate Circle,Outside,1000>", 0, 400, 300, kOld},
        {"<UpDate Pattern,1000,red.bmp,10,100,50>", 99, 110, 60, 0xFF0000},
        {"<UpDate Pattern,1000,red.bmp,10,100,50>", 100, 110, 60, kNew},
    };
    TransitionsFixture f;  // each run ends before the next starts on a clock set back to 0
    for (const Case& c : cases) {
        // Setting the clock back to 0 and clearing the wake keeps the last case's wake from
        // counting for this one.
        f.FrameAt(0);
        f.waiter.SetWake(0);
        ASSERT_TRUE(f.Start(c.line)) << c.line;
        EXPECT_EQ(f.waiter.IsWaiting(), 1) << c.line;
        f.FrameAt(c.at);
        EXPECT_EQ(f.Pixel(c.x, c.y), c.rgb) << c.line;
        // 3000 ms lies past the end of every case.
        f.FrameAt(3000);
        EXPECT_EQ(f.waiter.IsWake(), 1) << c.line;
        EXPECT_EQ(f.busy, 0) << c.line;
    }
}

// A Pattern whose fourth argument is 0, and an AlphaC whose two levels are both 1024, would change
// nothing. Start refuses them, so the waiter is never set waiting.
TEST(SceneTransitions, RuleKindsThatHaveNothingToDoAreRefusedSoTheSceneShowsAtOnce)
{
    for (const char* line : {"<UpDate Pattern,1000,red.bmp,0,100,50>", "<UpDate AlphaC,blue.bmp,1024,1024,ON,500>"}) {
        TransitionsFixture f;
        EXPECT_FALSE(f.Start(line)) << line;
        EXPECT_EQ(f.waiter.IsWaiting(), 0) << line;
        EXPECT_EQ(f.busy, 0) << line;
    }
}

}  // namespace
