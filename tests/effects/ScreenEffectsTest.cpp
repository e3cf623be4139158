// The screen effects under the virtual clock: Shake's steps and edges, Rotate's turn and
// its direction, Blur's zoom trail and its empty range, Blur2's smear and its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "tests/effects/TransitionFixture.h"

namespace {

using F = TransitionFixture;

// A pixel colour naming its position: x in bits 11 to 22, y below, never black.
uint32_t Tag(int x, int y) { return 0x800000u | uint32_t(x) << 11 | uint32_t(y); }

// Every pixel of dest is the picture moved by (dx, dy) or, where that leaves it open, black.
::testing::AssertionResult ShowsShifted(const F& f, int dx, int dy)
{
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const int sx = x - dx, sy = y - dy;
            const bool open = sx < 0 || sy < 0 || sx >= f.width || sy >= f.height;
            const uint32_t expected = open ? 0 : Tag(sx, sy);
            if (f.Pixel(x, y) != expected)
                return ::testing::AssertionFailure() << "shift " << dx << "," << dy << ": pixel " << x << "," << y
                                                     << " is " << std::hex << f.Pixel(x, y) << ", not " << expected;
        }
    return ::testing::AssertionSuccess();
}

TEST(ShakeEffect, XTwiceTakesSeventeenStepsOf45MsEachTimeDyingDownFrom20Pixels)
{
    const int amplitudes[17] = {20, 20, 15, 15, 10, 10, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0};
    F f(8888, 120, 40);
    f.Paint(f.from, Tag);
    f.transitions.shake.Start(CShakeEffect::kX, 2, &f.dest, &f.from, 1);
    f.WaitFor(f.transitions.shake);
    for (int frame = 0; frame < 34; ++frame) {
        ASSERT_TRUE(f.transitions.shake.IsRunning()) << frame;
        f.FrameAt(uint32_t(frame) * 45);
        const int k = frame % 17;
        EXPECT_TRUE(ShowsShifted(f, k % 2 == 0 ? amplitudes[k] : -amplitudes[k], 0)) << "frame " << frame;
    }
    EXPECT_TRUE(f.Ended(f.transitions.shake));  // 33 x 45 = 1485 ms
    EXPECT_TRUE(ShowsShifted(f, 0, 0));
}

TEST(ShakeEffect, StepsWaitFor45MsAndTheOtherAxesMoveTheirWay)
{
    F f(8888, 120, 40);
    f.Paint(f.from, Tag);
    f.transitions.shake.Start(CShakeEffect::kY, 0, &f.dest, &f.from, 1);  // 0 repeats count as 1
    const struct {
        uint32_t at;
        int dy;
    } frames[] = {{0, 20}, {30, -20}, {44, -20}, {45, -20}, {46, 15}, {89, 15}, {90, 15}, {91, -15}};
    for (const auto& frame : frames) {
        f.FrameAt(frame.at);
        EXPECT_TRUE(ShowsShifted(f, 0, frame.dy)) << frame.at;
    }
    for (uint32_t t = 135; t <= 20 * 45 && f.transitions.shake.IsRunning(); t += 45) f.FrameAt(t);
    EXPECT_FALSE(f.transitions.shake.IsRunning());

    // Both axes: down on even steps and up on odd ones, sideways to a random side, with
    // every open edge black.
    F both(8888, 120, 40);
    both.Paint(both.from, Tag);
    both.transitions.shake.Start(CShakeEffect::kBoth, 1, &both.dest, &both.from, 1);
    std::set<int> sides;
    for (uint32_t t = 0; t < 12; ++t) {
        both.FrameAt(t);  // step 0 then step 1, with a fresh side each frame
        const int dy = t == 0 ? 20 : -20;
        const bool right = ShowsShifted(both, dy, dy), left = ShowsShifted(both, -dy, dy);
        EXPECT_TRUE(right || left) << t;
        sides.insert(right ? 1 : -1);
    }
    EXPECT_EQ(sides.size(), 2u);
}

// The picture with a white bar along its top middle, on a grey screen.
void PaintBar(F& f)
{
    f.Fill(f.from, 0x204080);
    f.from.FillRect(f.width / 2 - 10, 5, 20, 20, 255, 255, 255);
}

TEST(RotateEffect, TurnsOnceAndWatchRTurnsTheOtherWay)
{
    const struct {
        const char* name;
        int reverse;
        int barX;  // where the bar is after a quarter turn, at the middle height
    } cases[] = {{"Rotate", 0, 160}, {"WatchR", 1, 40}};
    for (const auto& c : cases) {
        F f(8888, 200, 150);
        PaintBar(f);
        // 2048 ms: a 1/1024 turn every 2 ms.
        f.transitions.rotate.Start(2048, c.reverse, &f.dest, &f.from, 1);
        f.WaitFor(f.transitions.rotate);
        f.FrameAt(1);
        EXPECT_EQ(f.Pixel(100, 10), 0xFFFFFFu) << c.name;
        f.FrameAt(512);  // a quarter turn
        EXPECT_EQ(f.Pixel(c.barX, 75), 0xFFFFFFu) << c.name;
        EXPECT_EQ(f.Pixel(200 - c.barX, 75), 0x204080u) << c.name;
        EXPECT_EQ(f.Pixel(100, 10), 0x204080u) << c.name;
        EXPECT_EQ(f.Pixel(0, 0), 0x808080u) << c.name << ": the corners keep the screen as it was";
        f.FrameAt(2044);
        EXPECT_TRUE(f.transitions.rotate.IsRunning()) << c.name;
        f.FrameAt(2046);  // 1023/1024 of a turn
        EXPECT_TRUE(f.Ended(f.transitions.rotate)) << c.name;
        EXPECT_EQ(f.Pixel(100, 10), 0xFFFFFFu) << c.name;
        EXPECT_EQ(f.Pixel(0, 0), 0x204080u) << c.name;
    }
}

TEST(BlurEffect, BlendsEachZoomedCopyOverTheTrailAndAnEmptyRangeEndsAtOnce)
{
    for (const int format : {8888, 565}) {
        F f(format, 200, 150);
        f.Paint(f.from, Tag);
        // 1024 to 2048 over 1024 ms: one scale step every ms; each copy replaces the trail.
        f.transitions.blur.Start(1024, 1024.0f, 2048.0f, &f.dest, &f.from, 255, 0, 1);
        f.WaitFor(f.transitions.blur);
        f.FrameAt(0);
        EXPECT_EQ(f.Pixel(3, 3), f.Pixel(f.from, 3, 3));
        f.FrameAt(512);
        CDirectDrawSurface zoomed;
        ASSERT_EQ(f.display.CreateSurface(&zoomed, 200, 150, 0x800), 0);
        zoomed.RotateZoom(0, 0, 100, 75, &f.from, 0, 1536.0f);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{37, 120}, std::pair{199, 149}})
            EXPECT_EQ(f.Pixel(x, y), f.Pixel(zoomed, x, y)) << format << ": " << x << "," << y;
        f.Paint(f.dest, [](int, int) { return 0x123456u; });
        const uint32_t painted = f.Pixel(0, 0);
        f.FrameAt(1024);
        EXPECT_TRUE(f.Ended(f.transitions.blur)) << format;
        EXPECT_EQ(f.Pixel(0, 0), painted) << format << ": the end draws nothing";
    }

    // Half the weight: the trail holds the copies before.
    F trail(8888, 200, 150);
    trail.Fill(trail.from, 0x000000);
    trail.from.FillRect(90, 65, 20, 20, 255, 255, 255);
    // 204 steps a ms: the square grows to 24 and then to 28 pixels.
    trail.transitions.blur.Start(10, 1024.0f, 3072.0f, &trail.dest, &trail.from, 128, 0, 1);
    trail.FrameAt(1);
    trail.FrameAt(2);
    const uint32_t centre = trail.Pixel(100, 75), edge = trail.Pixel(88, 75);
    EXPECT_EQ(centre, 0xFFFFFFu);
    EXPECT_GT(edge & 0xFF, 0u);
    EXPECT_LT(edge & 0xFF, 0xFFu);

    F empty;
    empty.transitions.blur.Start(1000, 1024.0f, 1024.0f, &empty.dest, &empty.from, 128, 1, 1);
    empty.WaitFor(empty.transitions.blur);
    empty.FrameAt(0);
    EXPECT_TRUE(empty.Ended(empty.transitions.blur));
    EXPECT_EQ(empty.Pixel(0, 0), 0x808080u);
}

TEST(Blur2Effect, SmearsAlongItsAxisByAShiftThatGrowsToATenthOfTheScreenInAboutItsDuration)
{
    const struct {
        const char* name;
        int vertical;
        int w, h;
    } cases[] = {{"x", 0, 800, 40}, {"y", 1, 40, 800}};
    for (const auto& c : cases) {
        F f(8888, c.w, c.h);
        // Position i along the smear's axis, in the first and the last row (or column) across it.
        const auto along = [&](int i, bool last) {
            return c.vertical ? f.Pixel(last ? c.w - 1 : 0, i) : f.Pixel(i, last ? c.h - 1 : 0);
        };
        f.Fill(f.from, 0x000000);
        // A white line across the smear's way, 100 pixels in.
        if (c.vertical)
            f.from.FillRect(0, 100, c.w, 1, 255, 255, 255);
        else
            f.from.FillRect(100, 0, 1, c.h, 255, 255, 255);
        // 500 ms: 5000 ms for all 800 pixels, one more every 6 ms, 80 after 480 ms.
        f.transitions.blur2.Start(500, &f.dest, &f.from, c.vertical, 64, 1);
        f.WaitFor(f.transitions.blur2);
        f.FrameAt(5);
        EXPECT_EQ(along(99, false), 0u) << c.name;
        // A shift of 1: the copy pulled back blended over the picture, then the picture
        // pushed on blended over that, each at a quarter.
        f.FrameAt(6);
        const uint32_t first[] = {0, 48, 144, 64, 0};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(along(98 + i, false), F::Grey(first[i])) << c.name << " at " << 98 + i;
        for (uint32_t t = 39; t < 480; t += 33) f.FrameAt(t);
        EXPECT_TRUE(f.transitions.blur2.IsRunning()) << c.name;
        f.FrameAt(480);
        EXPECT_TRUE(f.Ended(f.transitions.blur2)) << c.name;
        int lowest = 800, highest = 0;
        for (int i = 0; i < 800; ++i) {
            EXPECT_EQ(along(i, false), along(i, true)) << c.name << " at " << i;
            if (along(i, false) != 0) lowest = std::min(lowest, i), highest = std::max(highest, i);
        }
        EXPECT_LE(lowest, 100 - 80) << c.name;
        EXPECT_GE(highest, 100 + 80) << c.name;
    }
}

}  // namespace
