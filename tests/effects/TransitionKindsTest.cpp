// Each kind's pictures at chosen steps under the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "game/graphics/NoiseGenerator.h"
#include "tests/effects/TransitionFixture.h"

namespace {

using F = TransitionFixture;

// A colour that names its position.
uint32_t At(int x, int y) { return uint32_t(x) << 12 | uint32_t(y); }

TEST(CrossEffect, FadesOnlyInsideItsRectangle)
{
    F f;
    f.transitions.cross.Start(256, &f.dest, &f.from, &f.to, 1, Rect{100, 50, 300, 200});
    f.WaitFor(f.transitions.cross);
    f.FrameAt(0);
    EXPECT_EQ(f.Pixel(100, 50), F::kOld);
    EXPECT_EQ(f.Pixel(299, 199), F::kOld);
    EXPECT_EQ(f.Pixel(99, 50), 0x808080u);
    EXPECT_EQ(f.Pixel(300, 199), 0x808080u);
    f.FrameAt(128);
    EXPECT_EQ(f.Pixel(150, 100), F::Grey(128));
    EXPECT_EQ(f.Pixel(150, 200), 0x808080u);
    f.FrameAt(255);
    EXPECT_TRUE(f.Ended(f.transitions.cross));
    EXPECT_EQ(f.Pixel(299, 199), F::kNew);
    EXPECT_EQ(f.Pixel(300, 200), 0x808080u);
}

TEST(Cross2Effect, BrightensTheNewPictureToWhite)
{
    F f;
    f.Fill(f.to, 0x204060);
    f.transitions.cross2.Start(256, &f.dest, &f.to, 1);
    f.WaitFor(f.transitions.cross2);
    const struct {
        uint32_t at, rgb;
    } frames[] = {{0, 0x204060}, {16, 0x305070}, {200, 0xE8FFFF}, {220, 0xFCFFFF}};
    for (const auto& frame : frames) {
        f.FrameAt(frame.at);
        EXPECT_EQ(f.Pixel(321, 123), frame.rgb) << frame.at;
    }
    EXPECT_TRUE(f.transitions.cross2.IsRunning());
    f.FrameAt(255);
    EXPECT_TRUE(f.Ended(f.transitions.cross2));
    EXPECT_EQ(f.Pixel(0, 0), 0xFFFFFFu);
}

// Grey pixel pairs, all at least `floor`, of more than one level.
void ExpectNoise(const F& f, uint32_t floor)
{
    std::set<uint32_t> levels;
    for (int x = 0; x < 200; x += 2) {
        const uint32_t left = f.Pixel(x, 77), right = f.Pixel(x + 1, 77);
        EXPECT_EQ(left, right) << x;
        EXPECT_EQ(left, F::Grey(left & 0xFF)) << x;
        EXPECT_GE(left & 0xFF, floor) << x;
        levels.insert(left);
    }
    EXPECT_GT(levels.size(), 10u);
}

TEST(NoiseCEffect, FadesIntoNoiseOverHalfTheDurationAndOutOverTheOtherHalf)
{
    F f;
    g_noiseGenerator.Seed(1);
    f.transitions.noiseC.Start(1024, &f.dest, &f.from, &f.to, 1);  // a step every 2 ms
    f.WaitFor(f.transitions.noiseC);
    f.FrameAt(0);
    EXPECT_EQ(f.Pixel(5, 5), F::kOld);
    f.FrameAt(509);  // 254 steps: old (black) into noise
    ExpectNoise(f, 0);
    f.FrameAt(510);  // 255 steps: pure noise; the clock starts again
    ExpectNoise(f, 0);
    f.FrameAt(510);  // the second half starts from noise
    ExpectNoise(f, 0);
    f.FrameAt(510 + 200);  // 100 steps: noise into new (white), every pixel at least 100
    ExpectNoise(f, 100);
    EXPECT_TRUE(f.transitions.noiseC.IsRunning());
    f.FrameAt(510 + 510);
    EXPECT_TRUE(f.Ended(f.transitions.noiseC));
    EXPECT_EQ(f.Pixel(5, 5), F::kNew);
}

// Whether line `i` of a hard-edged sweep is new after step s: block b of 16 lines has
// s - b + 1 of them, once s reaches b.
bool HardNew(int i, int s)
{
    const int b = i / 16, lines = s - b + 1;
    return lines > 0 && i % 16 < std::min(lines, 16);
}

// The blend level of line `i` of a soft-edged sweep after step s.
uint32_t SoftLevel(int i, int s)
{
    const int j = s - i / 16;
    return j < 0 ? 0 : j >= 15 ? 255 : uint32_t(16 * j + 15);
}

TEST(WaipEffect, SweepsLeftToRightIn66StepsDrawingTheBandsThatBecameDue)
{
    F f;
    f.transitions.waip.Start(66, 0, 1, &f.dest, &f.from, &f.to, 1);  // one step per ms
    f.WaitFor(f.transitions.waip);
    f.FrameAt(0);
    EXPECT_EQ(f.Pixel(0, 0), F::kOld);
    f.FrameAt(3);
    for (int s : {20, 40}) {  // steps 4 to 20 come due at once, then 21 to 40
        f.FrameAt(uint32_t(s));
        for (int x = 0; x < 800; ++x) {
            const uint32_t expected = HardNew(x, s) ? F::kNew : F::kOld;
            ASSERT_EQ(f.Pixel(x, 0), expected) << "step " << s << ", column " << x;
            ASSERT_EQ(f.Pixel(x, 599), expected) << "step " << s << ", column " << x;
        }
    }
    f.FrameAt(63);
    EXPECT_EQ(f.Pixel(798, 300), F::kNew);
    EXPECT_EQ(f.Pixel(799, 300), F::kOld);  // the last block's last line comes at step 64
    f.FrameAt(65);
    EXPECT_TRUE(f.transitions.waip.IsRunning());
    EXPECT_EQ(f.Pixel(799, 300), F::kNew);
    f.FrameAt(66);
    EXPECT_TRUE(f.Ended(f.transitions.waip));
}

TEST(WaipEffect, SweepsTopToBottomIn53StepsAndBlindsFadeTheirBands)
{
    for (const int hard : {1, 0}) {
        F f;
        f.transitions.waip.Start(53, 1, hard, &f.dest, &f.from, &f.to, 1);
        f.WaitFor(f.transitions.waip);
        f.FrameAt(30);
        for (int y = 0; y < 600; ++y) {
            const uint32_t expected = hard ? (HardNew(y, 30) ? F::kNew : F::kOld) : F::Grey(SoftLevel(y, 30));
            ASSERT_EQ(f.Pixel(0, y), expected) << "hard " << hard << ", row " << y;
            ASSERT_EQ(f.Pixel(799, y), expected) << "hard " << hard << ", row " << y;
        }
        f.FrameAt(52);
        EXPECT_TRUE(f.transitions.waip.IsRunning());
        f.FrameAt(53);
        EXPECT_TRUE(f.Ended(f.transitions.waip));
        EXPECT_EQ(f.Pixel(400, 599), F::kNew);
    }
}

TEST(ScrollEffect, MovesOnePixelEveryTwoMsOverItsDuration)
{
    F f;
    CDirectDrawSurface base;
    ASSERT_EQ(f.display.CreateSurface(&base, 800, 600, 0x800), 0);
    f.Paint(f.big, At);
    f.transitions.scroll.Start(1200, 0, 0, 0, 600, &f.dest, &f.big, 1, &base);
    f.WaitFor(f.transitions.scroll);
    const struct {
        uint32_t at;
        int row;
    } frames[] = {{0, 0}, {1, 0}, {10, 5}, {11, 5}, {12, 6}, {1199, 599}};
    for (const auto& frame : frames) {
        f.FrameAt(frame.at);
        EXPECT_EQ(f.Pixel(7, 0), At(7, frame.row)) << frame.at;
        EXPECT_EQ(f.Pixel(7, 599), At(7, frame.row + 599)) << frame.at;
    }
    f.FrameAt(1200);
    EXPECT_TRUE(f.Ended(f.transitions.scroll));
    EXPECT_EQ(f.Pixel(7, 0), At(7, 600));
    EXPECT_EQ(f.Pixel(base, 7, 0), At(7, 600));  // the scene stays scrolled
}

TEST(ScrollEffect, MovesAlongTheLineInEitherDirection)
{
    // 500 pixels over 500 ms: x moves 3/5 and y 4/5 of a pixel per step.
    struct Case {
        int x1, y1, x2, y2, x250, y250;
    } cases[] = {{0, 0, 300, 400, 150, 200}, {300, 0, 0, 400, 150, 200}, {300, 400, 0, 0, 150, 200}};
    for (const Case& c : cases) {
        F f;
        CDirectDrawSurface wide;
        ASSERT_EQ(f.display.CreateSurface(&wide, 1200, 1200, 0x800), 0);
        f.Paint(wide, At);
        f.transitions.scroll.Start(500, c.x1, c.y1, c.x2, c.y2, &f.dest, &wide, 1);
        f.FrameAt(250);
        EXPECT_EQ(f.Pixel(0, 0), At(c.x250, c.y250)) << c.x1 << "," << c.y1;
        f.FrameAt(500);
        EXPECT_EQ(f.Pixel(0, 0), At(c.x2, c.y2));
    }
}

TEST(Scroll2Effect, KeepsItsOverlayInPlaceOverThePan)
{
    F f;
    CDirectDrawSurface base, overlay;
    ASSERT_EQ(f.display.CreateSurface(&base, 800, 600, 0x800), 0);
    ASSERT_EQ(f.display.CreateSurface(&overlay, 40, 30, 0x800), 0);
    f.Paint(f.big, At);
    f.Fill(overlay, 0xFF0000);
    overlay.FillRect(0, 0, 20, 30, 0, 255, 0);  // the left half is the colour key
    f.transitions.scroll2.Start(600, 0, 0, 0, 600, &f.dest, &f.big, 1, 100, 50, &overlay, &base);
    f.WaitFor(f.transitions.scroll2);
    for (uint32_t at : {0u, 300u}) {
        f.FrameAt(at);
        EXPECT_EQ(f.Pixel(130, 60), 0xFF0000u) << at;
        EXPECT_EQ(f.Pixel(110, 60), At(110, 60 + int(at))) << at;
        EXPECT_EQ(f.Pixel(0, 0), At(0, int(at))) << at;
    }
    f.FrameAt(600);
    EXPECT_TRUE(f.Ended(f.transitions.scroll2));
    EXPECT_EQ(f.Pixel(base, 130, 60), 0xFF0000u);
    EXPECT_EQ(f.Pixel(base, 110, 60), At(110, 660));
}

TEST(ZoomEffect, GrowsTheNewPictureFromTheCentreOverTheOldScreen)
{
    F f;
    f.Paint(f.to, At);
    f.transitions.zoom.Start(1024, 0.0f, 1024.0f, &f.dest, &f.to, 1);  // one step per ms
    f.WaitFor(f.transitions.zoom);
    f.FrameAt(0);
    EXPECT_EQ(f.Pixel(400, 300), 0x808080u);  // nothing drawn before the first step
    f.FrameAt(512);
    EXPECT_EQ(f.Pixel(400, 300), At(400, 300));
    EXPECT_EQ(f.Pixel(210, 160), At(20, 20));
    EXPECT_EQ(f.Pixel(598, 448), At(796, 596));
    EXPECT_EQ(f.Pixel(199, 149), 0x808080u);
    EXPECT_EQ(f.Pixel(600, 450), 0x808080u);
    f.FrameAt(1024);
    EXPECT_TRUE(f.Ended(f.transitions.zoom));
    for (const auto& [x, y] : {std::pair{0, 0}, {799, 599}, {123, 456}}) EXPECT_EQ(f.Pixel(x, y), At(x, y));
}

TEST(ZoomEffect, ShrinksADoubledPictureToItsNaturalSize)
{
    F f;
    f.Paint(f.to, At);
    f.transitions.zoom.Start(1024, 2048.0f, 1024.0f, &f.dest, &f.to, 1);
    f.WaitFor(f.transitions.zoom);
    // Scale 1536 at 512 ms: the centre stays, the corner shows the picture's point a third
    // of the way in (within the resampling's rounding).
    f.FrameAt(512);
    const auto near = [&](int x, int y, int sx, int sy) {
        const uint32_t p = f.Pixel(x, y);
        return std::abs(int(p >> 12) - sx) <= 1 && std::abs(int(p & 0xFFF) - sy) <= 1;
    };
    EXPECT_TRUE(near(400, 300, 400, 300));
    EXPECT_TRUE(near(0, 0, 133, 100));
    EXPECT_TRUE(near(799, 599, 666, 499));
    f.FrameAt(1024);
    EXPECT_TRUE(f.Ended(f.transitions.zoom));
    EXPECT_EQ(f.Pixel(0, 0), At(0, 0));
    EXPECT_EQ(f.Pixel(799, 599), At(799, 599));
}

TEST(ZoomREffect, ShowsTheNewPictureFirstAndTurnsWithItsScale)
{
    F f;
    f.Paint(f.to, At);
    f.transitions.zoomR.Start(1024, 0.0f, 1024.0f, &f.dest, &f.to, 1);
    f.WaitFor(f.transitions.zoomR);
    f.FrameAt(0);
    EXPECT_EQ(f.Pixel(5, 5), At(5, 5));
    f.FrameAt(512);  // half size, half a turn: upside down
    EXPECT_EQ(f.Pixel(400, 300), At(400, 300));
    EXPECT_EQ(f.Pixel(410, 310), At(380, 280));
    f.FrameAt(1024);
    EXPECT_TRUE(f.Ended(f.transitions.zoomR));
    EXPECT_EQ(f.Pixel(5, 5), At(5, 5));
    EXPECT_EQ(f.Pixel(799, 599), At(799, 599));
}

}  // namespace
