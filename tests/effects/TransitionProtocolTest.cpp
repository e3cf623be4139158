// What every transition shares: step timing, the first frame, skipping, finishing with the
// waiter woken and the effect-busy flag cleared, and starts that have nothing to animate.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/effects/TransitionFixture.h"

namespace {

// Every kind, started the script's way from black to white with duration `d`.
struct Kind {
    // Printed with each failed check, and compared against "NoiseC" in the zero-duration test,
    // which needs one extra frame for that kind.
    const char* name;
    // Starts the effect on the given fixture with the given duration and returns it, so the caller
    // can wait on it and test IsRunning and Ended. The lambdas capture nothing, so each test's
    // fresh fixture is the one used.
    std::function<CTransitionEffect&(TransitionFixture&, uint32_t)> start;
    // Checked at the corners (0,0) and (799,599) after a full run, and at the centre (400,300)
    // after a zero-duration run.
    uint32_t end;  // the picture at the end
};

// Built once on the first call and shared by every test in this file.
const std::vector<Kind>& Kinds()
{
    using F = TransitionFixture;
    static const std::vector<Kind> kinds = {
        {"Cross", [](F& f, uint32_t d) -> CTransitionEffect& {
             // The trailing 1 asks for the waiter to be woken at the end.
             // AStartWithoutNotifyWakesNobody passes 0 and finds the waiter still asleep.
             f.transitions.cross.Start(d, &f.dest, &f.from, &f.to, 1);
             return f.transitions.cross;
         }, F::kNew},
        {"Cross2", [](F& f, uint32_t d) -> CTransitionEffect& {
             // Cross2 takes a single picture. Here that picture is `to`, refilled with 0x204060,
             // yet the end compared is 0xFFFFFF, a colour that picture does not hold.
             f.Fill(f.to, 0x204060);
             f.transitions.cross2.Start(d, &f.dest, &f.to, 1);
             return f.transitions.cross2;
         }, 0xFFFFFF},
        {"NoiseC", [](F& f, uint32_t d) -> CTransitionEffect& {
             f.transitions.noiseC.Start(d, &f.dest, &f.from, &f.to, 1);
             return f.transitions.noiseC;
         }, F::kNew},
        {"Waip", [](F& f, uint32_t d) -> CTransitionEffect& {
             f.transitions.waip.Start(d, 1, 1, &f.dest, &f.from, &f.to, 1);
             return f.transitions.waip;
         }, F::kNew},
        {"Blind", [](F& f, uint32_t d) -> CTransitionEffect& {
             // Blind is the same waip effect as Waip, started with both mode arguments 0 instead
             // of 1.
             f.transitions.waip.Start(d, 0, 0, &f.dest, &f.from, &f.to, 1);
             return f.transitions.waip;
         }, F::kNew},
        {"Scroll", [](F& f, uint32_t d) -> CTransitionEffect& {
             // Scrolls the one tall picture from (0,0) to (0,600).
             f.transitions.scroll.Start(d, 0, 0, 0, 600, &f.dest, &f.big, 1);
             return f.transitions.scroll;
         }, F::kNew},
        {"Scroll2", [](F& f, uint32_t d) -> CTransitionEffect& {
             f.transitions.scroll2.Start(d, 0, 0, 0, 600, &f.dest, &f.big, 1, 0, 0, nullptr);
             return f.transitions.scroll2;
         }, F::kNew},
        {"Zoom", [](F& f, uint32_t d) -> CTransitionEffect& {
             // The scale runs from 0 to 1024. The range test below reads 512 as half size.
             f.transitions.zoom.Start(d, 0.0f, 1024.0f, &f.dest, &f.to, 1);
             return f.transitions.zoom;
         }, F::kNew},
        {"ZoomR", [](F& f, uint32_t d) -> CTransitionEffect& {
             f.transitions.zoomR.Start(d, 0.0f, 1024.0f, &f.dest, &f.to, 1);
             return f.transitions.zoomR;
         }, F::kNew},
        // No picture archive here: rule and pattern pictures are missing, and the runs
        // still end on time with the new picture.
        {"ImageCross", [](F& f, uint32_t d) -> CTransitionEffect& {
             f.transitions.imageCross.Start(d, "rule.bmp", &f.dest, &f.from, &f.to, 1);
             return f.transitions.imageCross;
         }, F::kNew},
        {"ImageBlind", [](F& f, uint32_t d) -> CTransitionEffect& {
             f.transitions.imageBlind.Start(d, "rule.bmp", &f.dest, &f.from, &f.to, 1, 1);
             return f.transitions.imageBlind;
         }, F::kNew},
        {"ImageCross2", [](F& f, uint32_t d) -> CTransitionEffect& {
             f.transitions.imageCross2.Start(d, "rule.bmp", &f.dest, &f.from, &f.to, 3, 1);
             return f.transitions.imageCross2;
         }, F::kNew},
        {"AlphaC", [](F& f, uint32_t d) -> CTransitionEffect& {
             f.transitions.alphaC.Start(d, "rule.bmp", 0.0f, 1024.0f, &f.dest, &f.from, &f.to, 1, 1);
             return f.transitions.alphaC;
         }, F::kNew},
        {"Circle", [](F& f, uint32_t d) -> CTransitionEffect& {
             f.transitions.circle.Start(d, 0, &f.dest, &f.from, &f.to, 1);
             return f.transitions.circle;
         }, F::kNew},
        {"Pattern", [](F& f, uint32_t d) -> CTransitionEffect& {
             f.transitions.pattern.Start(d, "pattern.bmp", 10, 100, 100, &f.dest, &f.to, 1);
             return f.transitions.pattern;
         }, F::kNew},
    };
    return kinds;
}

TEST(TransitionProtocol, EveryKindEndsWithItsPictureTheWaiterWokenAndTheBusyFlagCleared)
{
    // A fresh fixture for each kind, so no state is carried from one kind to the next.
    for (const Kind& kind : Kinds()) {
        TransitionFixture f;
        CTransitionEffect& effect = kind.start(f, 500);
        // WaitFor plays the starter's part. Only after it do skips count, as the skip test shows.
        f.WaitFor(effect);
        EXPECT_EQ(f.busy, 1) << kind.name;
        EXPECT_TRUE(effect.IsRunning()) << kind.name;
        // Frames every 33 ms, up to 1100 ms, which is more than twice the 500 ms duration. The
        // loop stops early once the effect has ended.
        for (uint32_t t = 0; t <= 1100 && effect.IsRunning(); t += 33) f.FrameAt(t);
        EXPECT_TRUE(f.Ended(effect)) << kind.name;
        EXPECT_EQ(f.Pixel(0, 0), kind.end) << kind.name;
        EXPECT_EQ(f.Pixel(799, 599), kind.end) << kind.name;
        // The skip handler has left the listener list.
        f.Send(WM_USER);
        // The message is sent only to see whether anything is still registered to receive it.
        EXPECT_EQ(f.listeners.GetRegisteredCount(), 0) << kind.name;
    }
}

TEST(TransitionProtocol, ADurationOfZeroEndsAtTheFirstFrameAndNoiseCAtTheFirstFrameOfEachHalf)
{
    for (const Kind& kind : Kinds()) {
        TransitionFixture f;
        CTransitionEffect& effect = kind.start(f, 0);
        f.WaitFor(effect);
        // With a duration of 0, the first frame after the start should already finish the run.
        f.FrameAt(1);
        // NoiseC runs in two halves, and each half ends at its own first frame. So after one frame
        // it is still running, and a second frame ends it.
        if (std::string(kind.name) == "NoiseC") {
            EXPECT_TRUE(effect.IsRunning());
            f.FrameAt(2);
        }
        EXPECT_TRUE(f.Ended(effect)) << kind.name;
        EXPECT_EQ(f.Pixel(400, 300), kind.end) << kind.name;
    }
}

TEST(TransitionProtocol, CrossStepsFollowItsTimingAndTheFirstFrameShowsTheOldPicture)
{
    // 100 ms: a step every 1 ms, 2 steps at a time; 1000 ms: every 3 ms, one at a time.
    struct Case {
        // `level` is the grey step expected at `at` ms. The fixture's Grey turns that step into
        // the pixel colour.
        uint32_t duration, at, level;
    } cases[] = {{100, 0, 0}, {100, 1, 2}, {100, 10, 20}, {100, 127, 254},
                 {1000, 2, 0}, {1000, 3, 1}, {1000, 300, 100}, {1000, 302, 100}, {1000, 303, 101}};
    // Worked numbers: 100 ms moves 2 steps per ms, so 127 ms gives 254. 1000 ms moves 1 step per 3
    // ms, so 302 ms still gives 100 and 303 ms gives 101. At 0 ms the level is 0, the old picture.
    for (const Case& c : cases) {
        TransitionFixture f;
        f.transitions.cross.Start(c.duration, &f.dest, &f.from, &f.to, 1);
        f.WaitFor(f.transitions.cross);
        f.FrameAt(c.at);
        EXPECT_EQ(f.Pixel(123, 456), f.Grey(c.level)) << c.duration << " ms at " << c.at;
        EXPECT_TRUE(f.transitions.cross.IsRunning());
    }
    TransitionFixture f;
    f.transitions.cross.Start(100, &f.dest, &f.from, &f.to, 1);
    // A 100 ms run at 2 steps per ms reaches step 256 at 128 ms and stops. This run was never
    // waited for, yet it still ends.
    f.FrameAt(128);  // 256 steps
    EXPECT_FALSE(f.transitions.cross.IsRunning());
}

TEST(TransitionProtocol, EnterOrLeftButtonReleasedEndsTheRunAtTheNextFrameWithTheEndPicture)
{
    // Releasing Enter and releasing the left button are the two skips that always count once the
    // effect has been waited for.
    for (const auto& [message, key] : {std::pair<UINT, WPARAM>{WM_KEYUP, VK_RETURN}, {WM_LBUTTONUP, 0}}) {
        TransitionFixture f;
        f.transitions.cross.Start(1000, &f.dest, &f.from, &f.to, 1);
        f.WaitFor(f.transitions.cross);
        f.FrameAt(30);
        f.Send(message, key);
        // The send only sets the flags. The end picture is drawn at the following frame.
        EXPECT_EQ(f.transitions.cross.finishNow, 1);
        EXPECT_EQ(f.transitions.cross.skipped, 1);
        f.FrameAt(31);
        EXPECT_TRUE(f.Ended(f.transitions.cross));
        EXPECT_EQ(f.Pixel(10, 10), TransitionFixture::kNew);
    }
}

TEST(TransitionProtocol, SkipsAreIgnoredWhileWaitingWhenNotSkippableAndForOtherMessages)
{
    TransitionFixture f;
    CCrossEffect& cross = f.transitions.cross;
    cross.Start(1000, &f.dest, &f.from, &f.to, 1);
    f.FrameAt(30);
    f.Send(WM_LBUTTONUP);  // skippable is set by the starter, not by the start
    EXPECT_EQ(cross.finishNow, 0);

    f.WaitFor(cross);
    // While the signal is waiting, even an Enter release is ignored.
    cross.signal.SetWaiting(1);
    f.Send(WM_KEYUP, VK_RETURN);
    EXPECT_EQ(cross.finishNow, 0);
    cross.signal.SetWaiting(0);

    // A different key released, Enter pressed rather than released, and the left button pressed
    // are none of them skips.
    f.Send(WM_KEYUP, 'A');
    f.Send(WM_KEYDOWN, VK_RETURN);
    f.Send(WM_LBUTTONDOWN);
    f.Send(WM_RBUTTONUP);  // the right button only when a menu asks for it
    EXPECT_EQ(cross.finishNow, 0);
    f.FrameAt(60);
    // Ignored skips leave the run going at its own pace.
    EXPECT_TRUE(cross.IsRunning());

    // Setting this flag makes a right-button release count as a skip.
    cross.rightButton = 1;
    f.Send(WM_RBUTTONUP);
    EXPECT_EQ(cross.finishNow, 1);
    EXPECT_EQ(cross.skipped, 1);
    f.FrameAt(61);
    EXPECT_TRUE(f.Ended(cross));

    // A new start clears both flags.
    cross.Start(1000, &f.dest, &f.from, &f.to, 1);
    EXPECT_EQ(cross.rightButton, 0);
    EXPECT_EQ(cross.skipped, 0);
}

TEST(TransitionProtocol, AWaitingTransitionDrawsNothingUntilWoken)
{
    TransitionFixture f;
    CCrossEffect& cross = f.transitions.cross;
    cross.Start(100, &f.dest, &f.from, &f.to, 1);
    cross.signal.SetWaiting(1);
    f.FrameAt(10);
    // The screen keeps the colour it had before the start, because nothing has been drawn.
    EXPECT_EQ(f.Pixel(0, 0), 0x808080u);
    cross.signal.SetWake(1);
    // The same time as before: the wait did not shift the timing, so 10 ms of a 100 ms run gives
    // step 20.
    f.FrameAt(10);
    EXPECT_EQ(f.Pixel(0, 0), f.Grey(20));
    // Waking clears the waiting state during the frame.
    EXPECT_EQ(cross.signal.IsWaiting(), 0);
}

TEST(TransitionProtocol, ASkipOfCross2AndOfZoomShowsTheEndAtOnce)
{
    TransitionFixture f;
    f.transitions.cross2.Start(1000, &f.dest, &f.from, 1);
    f.WaitFor(f.transitions.cross2);
    f.FrameAt(30);
    f.Send(WM_LBUTTONUP);
    // Unlike Cross, Cross2 shows its end picture during the send itself, before any frame.
    EXPECT_EQ(f.Pixel(5, 5), 0xFFFFFFu);
    f.FrameAt(31);
    EXPECT_TRUE(f.Ended(f.transitions.cross2));

    TransitionFixture z;
    z.transitions.zoom.Start(1000, 0.0f, 1024.0f, &z.dest, &z.to, 1);
    z.WaitFor(z.transitions.zoom);
    z.FrameAt(30);
    // Before the skip, the screen still shows its earlier colour.
    EXPECT_EQ(z.Pixel(5, 5), 0x808080u);
    z.Send(WM_KEYUP, VK_RETURN);
    EXPECT_EQ(z.Pixel(5, 5), TransitionFixture::kNew);
    z.FrameAt(31);
    EXPECT_TRUE(z.Ended(z.transitions.zoom));
}

TEST(TransitionProtocol, ZoomsWithoutRangeAndScrollsWithoutDistanceShowTheirEndAtTheFirstFrame)
{
    TransitionFixture f;
    // A zoom whose start and end are both 512 has nothing to animate.
    f.transitions.zoom.Start(1000, 512.0f, 512.0f, &f.dest, &f.to, 1);
    f.WaitFor(f.transitions.zoom);
    EXPECT_EQ(f.busy, 1);
    f.FrameAt(0);
    EXPECT_TRUE(f.Ended(f.transitions.zoom));
    EXPECT_EQ(f.Pixel(400, 300), TransitionFixture::kNew);  // the new picture at half size
    EXPECT_EQ(f.Pixel(100, 100), 0x808080u);               // over the screen as it was

    TransitionFixture r;
    // Both ends at 1024 leave the whole screen covered by the new picture.
    r.transitions.zoomR.Start(1000, 1024.0f, 1024.0f, &r.dest, &r.to, 1);
    r.WaitFor(r.transitions.zoomR);
    r.FrameAt(0);
    EXPECT_TRUE(r.Ended(r.transitions.zoomR));
    EXPECT_EQ(r.Pixel(0, 0), TransitionFixture::kNew);

    TransitionFixture s;
    CDirectDrawSurface base;
    ASSERT_EQ(s.display.CreateSurface(&base, 800, 600, 0x800), 0);
    // Each pixel is x + y, so the source point (7,9) holds 7 + 9 = 16.
    s.Paint(s.to, [](int x, int y) { return uint32_t(x + y); });
    // Start and end are both (7,9), so the scroll covers no distance. The extra base surface also
    // receives the picture.
    s.transitions.scroll.Start(1000, 7, 9, 7, 9, &s.dest, &s.to, 1, &base);
    s.WaitFor(s.transitions.scroll);
    s.FrameAt(0);
    EXPECT_TRUE(s.Ended(s.transitions.scroll));
    // The dest origin shows source (7,9), which holds 16, and the base surface shows the same.
    EXPECT_EQ(s.Pixel(0, 0), 16u);
    EXPECT_EQ(s.Pixel(base, 0, 0), 16u);
}

TEST(TransitionProtocol, AStartWithoutNotifyWakesNobody)
{
    TransitionFixture f;
    // The last argument is 0, so the run ends without waking anyone. The busy flag still drops to
    // 0.
    f.transitions.cross.Start(0, &f.dest, &f.from, &f.to, 0);
    f.WaitFor(f.transitions.cross);
    f.FrameAt(1);
    EXPECT_FALSE(f.transitions.cross.IsRunning());
    EXPECT_EQ(f.waiter.IsWake(), 0);
    EXPECT_EQ(f.busy, 0);
}

}  // namespace
