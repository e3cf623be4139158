// The distortion transitions under the virtual clock: Raster's three phases and the wrap of
// its rows, Water's ripple strength and its 2 x 2 blocks, the Water screen effect, Whirl's
// first and last frames and its turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>

#include "tests/effects/TransitionFixture.h"

namespace {

using F = TransitionFixture;

// Raster's pictures name their column in the low 16 bits; red tells old (0) from new (255).
constexpr int kRasterW = 600, kRasterH = 256;

int Mod(int v, int m) { return (v % m + m) % m; }

// Every pixel of row y shows the source column s places to its left, wrapping round, and
// a red level that passes `red`.
void ExpectRowShift(const F& f, int y, int s, const std::function<bool(uint32_t)>& red, const std::string& where)
{
    for (int x = 0; x < f.width; ++x) {
        const uint32_t rgb = f.Pixel(x, y);
        ASSERT_EQ(int(rgb & 0xFFFF), Mod(x - s, f.width)) << where << ": row " << y << ", column " << x;
        ASSERT_TRUE(red(rgb >> 16)) << where << ": row " << y << ", red " << (rgb >> 16);
    }
}

// Rows whose phase (c + y) mod 256 is a quarter, none and three quarters of the wave swing
// fully right, not at all and fully left.
void ExpectWave(const F& f, uint32_t c, int amplitude, const std::function<bool(uint32_t)>& red,
                const std::string& where)
{
    const int quarter = Mod(64 - int(c), 256), none = Mod(-int(c), 256), threeQuarters = Mod(192 - int(c), 256);
    ExpectRowShift(f, quarter, amplitude, red, where);
    ExpectRowShift(f, none, 0, red, where);
    ExpectRowShift(f, threeQuarters, -amplitude, red, where);
}

TEST(RasterEffect, WavesTheOldPictureBlendsAtFullSwingAndCalmsTheNewOne)
{
    F f(8888, kRasterW, kRasterH);
    f.Paint(f.from, [](int x, int) { return uint32_t(x); });
    f.Paint(f.to, [](int x, int) { return 0xFF0000u | uint32_t(x); });
    // 3000 ms: three phases of 1000 ms, each a step every 3 ms; 255 steps take 765 ms.
    f.transitions.raster.Start(3000, &f.dest, &f.from, &f.to, 1);
    f.WaitFor(f.transitions.raster);
    const auto old = [](uint32_t r) { return r == 0; };
    const auto fresh = [](uint32_t r) { return r == 255; };
    const auto between = [](uint32_t r) { return r > 0 && r < 255; };

    f.FrameAt(2);  // no step yet: the old picture without any shift
    for (int y : {0, 64, 200}) ExpectRowShift(f, y, 0, old, "first frame");
    f.FrameAt(300);  // c = 100: the old picture swings by up to 100
    ExpectWave(f, 100, 100, old, "old waving");
    f.FrameAt(765);  // c = 255: up to 255 pixels, and the blend phase begins
    ExpectWave(f, 255, 255, old, "old at full swing");
    f.FrameAt(766);  // the new phase has made no step yet: the last frame stays
    ExpectWave(f, 255, 255, old, "between phases");
    f.FrameAt(765 + 300);  // c = 100 of the blend, at full swing
    ExpectWave(f, 100, 255, between, "blending");
    f.FrameAt(2 * 765);  // the blend ends on the new picture
    ExpectWave(f, 255, 255, fresh, "blend done");
    f.FrameAt(2 * 765 + 300);  // c = 100: the new picture calms down to 155
    ExpectWave(f, 100, 155, fresh, "new calming");
    EXPECT_TRUE(f.transitions.raster.IsRunning());
    f.FrameAt(3 * 765);
    EXPECT_TRUE(f.Ended(f.transitions.raster));
    for (int y : {0, 64, 200}) ExpectRowShift(f, y, 0, fresh, "end");
}

TEST(RasterEffect, ShiftsWiderThanANarrowScreenWrapRoundAgain)
{
    F f(565, 100, 256);  // swings of up to 255 on 100 columns
    // The column in 565's six bits of green and five of blue.
    f.Paint(f.from, [](int x, int) { return uint32_t(x >> 5) << 10 | uint32_t(x & 31) << 3; });
    const auto column = [&](int x, int y) {
        const uint32_t rgb = f.Pixel(x, y);
        return int((rgb >> 8 & 0xFF) >> 2) << 5 | int((rgb & 0xFF) >> 3);
    };
    f.transitions.raster.Start(3, &f.dest, &f.from, &f.to, 1);  // a third of it: every step at once
    f.FrameAt(1);
    for (const auto& [y, s] : {std::pair{63, 255}, std::pair{191, -255}, std::pair{255, 0}})
        for (int x = 0; x < 100; ++x) ASSERT_EQ(column(x, y), Mod(x - s, 100)) << "row " << y << ", column " << x;
}

TEST(WaterEffect, RipplesSwellToTheirHeightHalfWayAndDieAwayAtBothEnds)
{
    const struct {
        int t, amplitude;
    } cases[] = {{0, 0}, {1, 2}, {64, 128}, {127, 254}, {128, 254}, {200, 110}, {254, 2}, {255, 0}};
    for (const auto& c : cases) EXPECT_EQ(CWaterEffect::TransitionAmplitude(c.t), c.amplitude) << c.t;
}

// A pixel colour naming its position: x in bits 11 to 22, y below.
uint32_t Tag(int x, int y) { return 0x800000u | uint32_t(x) << 11 | uint32_t(y); }
int TagX(uint32_t rgb) { return int(rgb >> 11) & 0xFFF; }

// Every 2 x 2 block of dest holds a pair of neighbouring source pixels from its own rows,
// the same pair in both rows, at most `reach` columns away; returns the farthest shift.
int ExpectHorizontalBlocks(const F& f, int reach)
{
    int farthest = 0;
    for (int y = 0; y < f.height; y += 2)
        for (int x = 0; x < f.width; x += 2) {
            const int g = TagX(f.Pixel(x, y));
            EXPECT_EQ(f.Pixel(x, y), Tag(g, y)) << x << "," << y;
            EXPECT_EQ(f.Pixel(x + 1, y), Tag(g + 1, y)) << x << "," << y;
            EXPECT_EQ(f.Pixel(x, y + 1), Tag(g, y + 1)) << x << "," << y;
            EXPECT_EQ(f.Pixel(x + 1, y + 1), Tag(g + 1, y + 1)) << x << "," << y;
            EXPECT_LE(std::abs(g - x), reach) << x << "," << y;
            farthest = std::max(farthest, std::abs(g - x));
        }
    return farthest;
}

TEST(WaterEffect, MovesTwoByTwoBlocksSidewaysWhileFadingAndEndsOnTheNewPicture)
{
    F f(8888, 200, 150);
    f.Paint(f.from, Tag);
    f.Paint(f.to, Tag);  // the same picture, so only the ripples show
    f.transitions.water.Start(256, &f.dest, &f.from, &f.to, 1);  // a step every ms
    f.WaitFor(f.transitions.water);
    f.FrameAt(0);
    EXPECT_EQ(f.Pixel(100, 75), 0x808080u);  // nothing drawn before the first step
    f.FrameAt(127);  // the strongest ripple, 254: up to 254 x 128 / 255 pixels
    EXPECT_GT(ExpectHorizontalBlocks(f, 127), 60);
    f.FrameAt(250);  // amplitude 10
    EXPECT_LE(ExpectHorizontalBlocks(f, 5), 5);
    f.Paint(f.to, [](int, int) { return F::kNew; });
    f.FrameAt(255);
    EXPECT_TRUE(f.Ended(f.transitions.water));
    EXPECT_EQ(f.Pixel(0, 0), F::kNew);
    EXPECT_EQ(f.Pixel(199, 149), F::kNew);
}

TEST(WaterEffect, TheScreenEffectRipplesItsPictureForItsDurationAtAClampedStrength)
{
    const struct {
        int amplitude, reach;
    } cases[] = {{0, 0}, {-20, 0}, {64, 32}, {300, 128}};
    for (const auto& c : cases) {
        F f(8888, 200, 150);
        f.Paint(f.from, Tag);
        f.transitions.water.EffectStart(500, c.amplitude, &f.dest, &f.from, 1);
        f.WaitFor(f.transitions.water);
        for (uint32_t t : {0u, 120u, 260u, 500u}) {
            f.FrameAt(t);
            const int farthest = ExpectHorizontalBlocks(f, c.reach);
            if (c.reach == 0) {
                EXPECT_EQ(farthest, 0) << c.amplitude << " at " << t;
            }
        }
        EXPECT_TRUE(f.transitions.water.IsRunning()) << c.amplitude;
        f.Paint(f.dest, [](int, int) { return 0x123456u; });
        f.FrameAt(501);
        EXPECT_TRUE(f.Ended(f.transitions.water)) << c.amplitude;
        EXPECT_EQ(f.Pixel(0, 0), 0x123456u) << "the end draws nothing";
    }
}

// Eight sectors of 45 degrees around (100, 75), starting at the positive x axis and going
// round with y: sector k has red, green and blue full or off by bits 0, 1 and 2 of k, so
// each survives a blend toward black.
int SectorAt(int x, int y)
{
    const double angle = std::atan2(y - 75, x - 100);
    return int(std::floor((angle < 0 ? angle + 2 * std::numbers::pi : angle) / (std::numbers::pi / 4))) % 8;
}
uint32_t SectorColour(int k) { return (k & 1 ? 0xFF0000u : 0) | (k & 2 ? 0xFF00u : 0) | (k & 4 ? 0xFFu : 0); }
int SectorOf(uint32_t rgb) { return (rgb >> 16 ? 1 : 0) | (rgb >> 8 & 0xFF ? 2 : 0) | (rgb & 0xFF ? 4 : 0); }

TEST(WhirlEffect, StartsUntwistedTurnsWithDistanceAndEndsOnTheNewPicture)
{
    F f(8888, 200, 150);
    f.Paint(f.from, Tag);
    f.transitions.whirl.Start(1024, &f.dest, &f.from, &f.to, 1);
    f.WaitFor(f.transitions.whirl);
    f.FrameAt(0);
    // Untwisted but for the outermost blocks, which wrap round.
    for (int y = 2; y < 148; ++y)
        for (int x = 2; x < 198; ++x) ASSERT_EQ(f.Pixel(x, y), Tag(x, y)) << x << "," << y;

    // Half-way, fading toward black: a block r pixels out shows the old picture turned by
    // 2r/1024 of a turn, so at 60 pixels (42 degrees) the sector before, at 20 (14 degrees)
    // still its own, taken at each sector's middle.
    f.Paint(f.from, [](int x, int y) { return SectorColour(SectorAt(x, y)); });
    f.Fill(f.to, 0x000000);
    f.FrameAt(512);
    for (int k = 0; k < 8; ++k)
        for (const auto& [r, back] : {std::pair{60.0, 1}, std::pair{20.0, 0}}) {
            const double middle = (k + 0.5) * std::numbers::pi / 4;
            const int x = 2 * int(std::lround((100 + r * std::cos(middle)) / 2));
            const int y = 2 * int(std::lround((75 + r * std::sin(middle)) / 2));
            EXPECT_EQ(SectorOf(f.Pixel(x, y)), (k + 8 - back) % 8) << "sector " << k << ", " << r << " out";
        }

    f.Fill(f.to, F::kNew);
    f.FrameAt(1019);  // the blend has reached 254
    EXPECT_TRUE(f.transitions.whirl.IsRunning());
    f.FrameAt(1020);
    EXPECT_TRUE(f.Ended(f.transitions.whirl));
    EXPECT_EQ(f.Pixel(0, 0), F::kNew);
    EXPECT_EQ(f.Pixel(199, 149), F::kNew);
}

TEST(DistortionEffects, ASkipOrADurationOfZeroEndsOnTheNewPictureUndistorted)
{
    const std::pair<const char*, std::function<CTransitionEffect&(F&, uint32_t)>> kinds[] = {
        {"Raster", [](F& f, uint32_t d) -> CTransitionEffect& {
             f.transitions.raster.Start(d, &f.dest, &f.from, &f.to, 1);
             return f.transitions.raster;
         }},
        {"Water", [](F& f, uint32_t d) -> CTransitionEffect& {
             f.transitions.water.Start(d, &f.dest, &f.from, &f.to, 1);
             return f.transitions.water;
         }},
        {"Whirl", [](F& f, uint32_t d) -> CTransitionEffect& {
             f.transitions.whirl.Start(d, &f.dest, &f.from, &f.to, 1);
             return f.transitions.whirl;
         }},
    };
    for (const auto& [name, start] : kinds) {
        F skipped(8888, 200, 150);
        skipped.Paint(skipped.from, Tag);
        skipped.Paint(skipped.to, [](int x, int y) { return Tag(199 - x, y); });
        CTransitionEffect& effect = start(skipped, 3000);
        skipped.WaitFor(effect);
        skipped.FrameAt(600);
        skipped.Send(WM_LBUTTONUP);
        skipped.FrameAt(633);
        EXPECT_TRUE(skipped.Ended(effect)) << name;
        EXPECT_EQ(skipped.Pixel(0, 0), Tag(199, 0)) << name;
        EXPECT_EQ(skipped.Pixel(150, 100), Tag(49, 100)) << name;

        // Raster runs its three phases on three frames.
        F instant(8888, 200, 150);
        CTransitionEffect& run = start(instant, 0);
        instant.WaitFor(run);
        for (uint32_t t = 1; t <= 3 && run.IsRunning(); ++t) instant.FrameAt(t);
        EXPECT_TRUE(instant.Ended(run)) << name;
        EXPECT_EQ(instant.Pixel(100, 75), F::kNew) << name;
    }
}

}  // namespace
