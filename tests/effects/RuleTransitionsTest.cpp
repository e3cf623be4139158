// The rule-picture, circle and pattern transitions: their masks at chosen times under the
// virtual clock, from black (old) to white (new), so a pixel's grey level is its mask level.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/effects/RulePictureFixture.h"

namespace {

using F = RulePictureFixture;

TEST(ImageCrossEffect, MaskFollowsTheTwoHalvesForEveryRuleLevelAndStep)
{
    // Every rule level once, a step every millisecond.
    F f({{"levels.bmp", 16, 16, GreyRule([](int x, int y) { return y * 16 + x; })}}, 8888, 16, 16);
    f.transitions.imageCross.Start(512, "levels.bmp", &f.dest, &f.from, &f.to, 1);
    f.WaitFor(f.transitions.imageCross);
    f.FrameAt(0);
    EXPECT_EQ(f.Pixel(15, 15), F::kOld);
    for (uint32_t p = 1; p <= 510; ++p) {
        f.FrameAt(p);
        int wrong = 0;
        for (uint32_t g = 0; g < 256; ++g) {
            // A black rule (g = 0) keeps the old picture over the first half, then fades.
            const uint32_t m = p <= 255 ? (g * p) >> 8 : (255 * (p - 256) + g * (512 - p)) >> 8;
            if (f.Pixel(int(g % 16), int(g / 16)) != F::Grey(m)) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "step " << p;
    }
    EXPECT_TRUE(f.transitions.imageCross.IsRunning());
    f.FrameAt(511);
    EXPECT_TRUE(f.Ended(f.transitions.imageCross));
    EXPECT_EQ(f.Pixel(0, 0), F::kNew);
}

TEST(ImageBlindEffect, AnEdgeSweepsFromTheBrightSideOfTheRuleToTheDarkSide)
{
    // Bright on the left; a level every millisecond.
    struct Case {
        uint32_t at;
        int x;
        uint32_t level;
    };
    const struct {
        int softEdge;
        std::vector<Case> cases;
    } runs[] = {
        {0, {{100, 0, 255}, {100, 100, 255}, {100, 101, 0}, {200, 200, 255}, {200, 201, 0}, {200, 255, 0}}},
        // The soft edge: 20 levels of ramp ahead of the switched pixels.
        {1, {{100, 99, 255}, {100, 100, 255}, {100, 101, 244}, {100, 119, 46}, {100, 120, 0}, {200, 219, 46}}},
    };
    for (const auto& run : runs) {
        F f({{"gradient.bmp", 256, 2, GreyRule([](int x, int) { return 255 - x; })}}, 8888, 256, 2);
        f.transitions.imageBlind.Start(256, "gradient.bmp", &f.dest, &f.from, &f.to, 1, run.softEdge);
        f.WaitFor(f.transitions.imageBlind);
        for (const Case& c : run.cases) {
            f.FrameAt(c.at);
            EXPECT_EQ(f.Pixel(c.x, 1), F::Grey(c.level)) << "soft " << run.softEdge << " at " << c.at << " x " << c.x;
        }
        f.FrameAt(255);
        EXPECT_TRUE(f.Ended(f.transitions.imageBlind));
        EXPECT_EQ(f.Pixel(255, 0), F::kNew);
    }
}

TEST(ImageCross2Effect, TheRuleSlidesInFromItsEdgeWithNewBehindItAndOldAheadOfIt)
{
    // 64 x 48: 24 steps across, 18 down, a step (8 pixels) every millisecond. The rule's
    // level x + 2y tells which of its pixels lies under a screen pixel.
    const auto rule = GreyRule([](int x, int y) { return x + 2 * y; });
    const struct {
        const char* word;
        uint32_t at;
        int x, y;
        uint32_t level;
    } cases[] = {
        {"left", 3, 10, 5, 60},  {"left", 3, 30, 5, 0},     {"left", 10, 10, 5, 255},  {"left", 10, 20, 5, 14},
        {"right", 3, 50, 5, 20}, {"right", 3, 30, 5, 0},    {"right", 10, 50, 5, 255}, {"right", 10, 10, 5, 36},
        {"top", 3, 5, 10, 73},   {"top", 3, 5, 30, 0},      {"top", 10, 5, 10, 255},   {"top", 10, 5, 40, 21},
        {"bottom", 3, 5, 30, 17}, {"bottom", 3, 5, 10, 0},  {"bottom", 10, 5, 20, 255}, {"bottom", 10, 5, 10, 89},
        {"sideways", 10, 10, 5, 255},  // any other word slides from the left
    };
    for (const auto& c : cases) {
        F f({{"rule.bmp", 64, 48, rule}}, 8888, 64, 48);
        const int direction = CImageCross2Effect::DirectionFromWord(c.word);
        const uint32_t steps = direction == CImageCross2Effect::kFromTop || direction == CImageCross2Effect::kFromBottom
                                   ? 18 : 24;
        ASSERT_EQ(f.transitions.imageCross2.Start(steps, "rule.bmp", &f.dest, &f.from, &f.to, direction, 1), 1);
        f.WaitFor(f.transitions.imageCross2);
        f.FrameAt(c.at);
        EXPECT_EQ(f.Pixel(c.x, c.y), F::Grey(c.level)) << c.word << " at " << c.at;
        // Two thirds of the way the rule has passed; the run goes on to its end.
        f.FrameAt(steps * 2 / 3 + 1);
        EXPECT_EQ(f.Pixel(c.x, c.y), F::kNew) << c.word;
        EXPECT_TRUE(f.transitions.imageCross2.IsRunning()) << c.word;
        f.FrameAt(steps);
        EXPECT_TRUE(f.Ended(f.transitions.imageCross2)) << c.word;
    }
}

TEST(RuleTransitions, RulePicturesOfAnotherSizeAreCutToTheScreenOrPaddedWithBlack)
{
    // A 16 x 16 rule of level 200 on a 64 x 48 screen: outside it the rule is black.
    const NamedPicture small{"small.bmp", 16, 16, GreyRule([](int, int) { return 200; })};
    const NamedPicture big{"big.bmp", 100, 80, GreyRule([](int x, int) { return x; })};
    {
        F f({small}, 8888, 64, 48);
        f.transitions.imageCross.Start(512, "small.bmp", &f.dest, &f.from, &f.to, 1);
        f.FrameAt(256);
        EXPECT_EQ(f.Pixel(15, 15), F::Grey(200));
        EXPECT_EQ(f.Pixel(16, 15), F::kOld);
        EXPECT_EQ(f.Pixel(15, 16), F::kOld);
    }
    {
        F f({big}, 8888, 64, 48);
        f.transitions.imageBlind.Start(256, "big.bmp", &f.dest, &f.from, &f.to, 1, 0);
        f.FrameAt(200);
        EXPECT_EQ(f.Pixel(55, 47), F::kNew);
        EXPECT_EQ(f.Pixel(54, 47), F::kOld);
    }
    {
        // Sliding from the left: beside the short rule the band it has not left is old.
        F f({small}, 8888, 64, 48);
        f.transitions.imageCross2.Start(24, "small.bmp", &f.dest, &f.from, &f.to, 0, 1);
        f.FrameAt(10);  // the rule's left edge at x = 16
        EXPECT_EQ(f.Pixel(15, 40), F::kNew);
        EXPECT_EQ(f.Pixel(16, 15), F::Grey(200));
        EXPECT_EQ(f.Pixel(16, 16), F::kOld);
        EXPECT_EQ(f.Pixel(32, 0), F::kOld);
    }
}

TEST(AlphaCEffect, TheRuleShapeGrowsFromTheCentreOrShrinksLeavingTheNewPictureOutside)
{
    // A 16 x 16 white square on a 64 x 48 screen, one scale unit a millisecond. At scale s
    // the square is 16 s / 1024 pixels wide around (32, 24).
    const NamedPicture square{"square.bmp", 16, 16, GreyRule([](int, int) { return 255; })};
    const struct {
        float from, to;
        uint32_t at;
        int x;
        uint32_t rgb;
    } cases[] = {
        {0, 2048, 0, 32, F::kOld},     // the first frame shows the old picture
        {0, 2048, 512, 32, F::kNew},   {0, 2048, 512, 38, F::kOld},   {0, 2048, 1024, 38, F::kNew},
        {0, 2048, 1024, 41, F::kOld},  {0, 2048, 2047, 47, F::kNew},  {0, 2048, 2047, 49, F::kOld},
        {2048, 0, 0, 32, F::kNew},     // shrinking, the first frame shows the new picture
        {2048, 0, 1024, 32, F::kOld},  {2048, 0, 1024, 41, F::kNew},  {2048, 0, 1024, 0, F::kNew},
        {2048, 0, 2047, 32, F::kOld},  {2048, 0, 2047, 33, F::kNew},
    };
    for (const auto& c : cases) {
        F f({square}, 8888, 64, 48);
        ASSERT_EQ(f.transitions.alphaC.Start(2048, "square.bmp", c.from, c.to, &f.dest, &f.from, &f.to, 0, 1), 1);
        f.WaitFor(f.transitions.alphaC);
        f.FrameAt(c.at);
        EXPECT_EQ(f.Pixel(c.x, 24), c.rgb) << c.from << " to " << c.to << " at " << c.at << " x " << c.x;
        f.FrameAt(2048);
        EXPECT_TRUE(f.Ended(f.transitions.alphaC));
        EXPECT_EQ(f.Pixel(32, 24), F::kNew);
        EXPECT_EQ(f.Pixel(0, 0), F::kNew);
    }
}

TEST(AlphaCEffect, WithRotationTheRuleTurnsOnceEvery1024Milliseconds)
{
    // Bright on the left half. A quarter of a turn after 256 ms stands the edge on its side.
    const NamedPicture half{"half.bmp", 16, 16, GreyRule([](int x, int) { return x < 8 ? 255 : 0; })};
    for (const int rotate : {0, 1}) {
        F f({half}, 8888, 64, 48);
        f.transitions.alphaC.Start(1024, "half.bmp", 1024, 2048, &f.dest, &f.from, &f.to, rotate, 1);
        f.FrameAt(256);
        const uint32_t left = f.Pixel(28, 24), right = f.Pixel(36, 24);
        const uint32_t above = f.Pixel(32, 20), below = f.Pixel(32, 28);
        if (rotate) {
            EXPECT_EQ(left, right);
            EXPECT_NE(above, below);
        } else {
            EXPECT_EQ(left, F::kNew);
            EXPECT_EQ(right, F::kOld);
            EXPECT_EQ(above, below);
        }
    }
}

TEST(CircleEffect, InsideOpensFromTheCentreAndTheCornersChangeLast)
{
    // 200 x 152: the centre is (100, 76). A corner is 125 pixels from it.
    F f({}, 8888, 200, 152);
    ASSERT_EQ(f.transitions.circle.Start(1000, CCircleEffect::kOpeningCircle, &f.dest, &f.from, &f.to, 1), 1);
    f.WaitFor(f.transitions.circle);
    f.FrameAt(0);
    EXPECT_EQ(f.Pixel(100, 76), F::Grey(174));  // two thirds new at once
    EXPECT_EQ(f.Pixel(120, 76), F::kOld);
    EXPECT_EQ(f.Pixel(0, 0), F::kOld);
    f.FrameAt(400);
    EXPECT_EQ(f.Pixel(100, 76), F::kNew);
    EXPECT_EQ(f.Pixel(0, 0), F::kOld);
    f.FrameAt(500);
    EXPECT_EQ(f.Pixel(0, 0), F::Grey(40));
    EXPECT_EQ(f.Pixel(3, 3), F::Grey(40));  // one level per 4 x 4 block
    EXPECT_EQ(f.Pixel(199, 151), F::Grey(42));  // its block's corner is 120 pixels out
    EXPECT_GT(f.Pixel(50, 38) & 0xFF, 40u);
    f.FrameAt(999);
    EXPECT_TRUE(f.transitions.circle.IsRunning());
    f.FrameAt(1000);
    EXPECT_TRUE(f.Ended(f.transitions.circle));
    EXPECT_EQ(f.Pixel(0, 0), F::kNew);
}

TEST(CircleEffect, TheSweepComesInBySectorsAndTakesHalfAsLongAgain)
{
    {
        // Any shape but the two is the opening circle.
        F g({}, 8888, 200, 152);
        ASSERT_EQ(g.transitions.circle.Start(1000, 7, &g.dest, &g.from, &g.to, 1), 1);
        g.FrameAt(0);
        EXPECT_EQ(g.Pixel(100, 76), F::Grey(174));
    }
    F f({}, 8888, 200, 152);
    ASSERT_EQ(f.transitions.circle.Start(1000, CCircleEffect::kAngularSweep, &f.dest, &f.from, &f.to, 1), 1);
    f.WaitFor(f.transitions.circle);
    f.FrameAt(0);
    EXPECT_EQ(f.Pixel(100, 76), F::kOld);
    EXPECT_EQ(f.Pixel(0, 0), F::kOld);
    f.FrameAt(1000);
    // Along a ray from the centre one level; around it another.
    EXPECT_EQ(f.Pixel(140, 76), f.Pixel(196, 76));
    EXPECT_EQ(f.Pixel(100, 36), f.Pixel(100, 4));
    EXPECT_NE(f.Pixel(140, 76), f.Pixel(100, 36));
    f.FrameAt(1499);
    EXPECT_TRUE(f.transitions.circle.IsRunning());
    f.FrameAt(1500);
    EXPECT_TRUE(f.Ended(f.transitions.circle));
    EXPECT_EQ(f.Pixel(199, 151), F::kNew);
}

// Frames of 8 x 8: frame k has one grey pixel of level 20 k + 10 at its top left; the rest is key.
NamedPicture Frames(int frames, int cellWidth, int cellHeight)
{
    return {"frames.bmp", frames * cellWidth, cellHeight, [cellWidth](int x, int y) {
                return x % cellWidth == 0 && y == 0 ? F::Grey(uint32_t(20 * (x / cellWidth) + 10)) : 0x00FF00u;
            }};
}

TEST(PatternEffect, TenFramesOverOneSecondShowFrameKFrom100KMilliseconds)
{
    F f({Frames(10, 8, 8)}, 8888, 24, 16);
    ASSERT_EQ(f.transitions.pattern.Start(1000, "frames.bmp", 10, 8, 8, &f.dest, &f.to, 1), 1);
    f.WaitFor(f.transitions.pattern);
    for (const uint32_t at : {0u, 99u, 100u, 250u, 899u}) {
        f.FrameAt(at);
        const uint32_t frame = F::Grey(20 * (at / 100) + 10);
        EXPECT_EQ(f.Pixel(0, 0), frame) << at;
        EXPECT_EQ(f.Pixel(16, 8), frame) << at;  // every cell
        EXPECT_EQ(f.Pixel(1, 0), F::kNew) << at;  // under the key, the new picture
    }
    f.FrameAt(900);
    EXPECT_TRUE(f.Ended(f.transitions.pattern));
    EXPECT_EQ(f.Pixel(8, 0), F::Grey(190));
    EXPECT_EQ(f.Pixel(9, 1), F::kNew);
}

TEST(PatternEffect, CellsCoverTheWholeScreenWhenTheirCountRoundsDown)
{
    // 20 / 9 rounds to 2 columns, which would leave the last two columns of pixels bare.
    F f({Frames(2, 9, 12)}, 8888, 20, 12);
    f.transitions.pattern.Start(1000, "frames.bmp", 2, 9, 12, &f.dest, &f.to, 1);
    f.FrameAt(0);
    EXPECT_EQ(f.Pixel(18, 0), F::Grey(10));
    EXPECT_EQ(f.Pixel(19, 0), F::kNew);
}

TEST(RuleTransitions, StartsWithNothingToDoStartNothing)
{
    const struct {
        const char* what;
        std::function<int(F&)> start;
    } cases[] = {
        {"Pattern without frames", [](F& f) { return f.transitions.pattern.Start(500, "frames.bmp", 0, 8, 8, &f.dest, &f.to, 1); }},
        {"Pattern of negative frames", [](F& f) { return f.transitions.pattern.Start(500, "frames.bmp", -3, 8, 8, &f.dest, &f.to, 1); }},
        {"Pattern of empty cells", [](F& f) { return f.transitions.pattern.Start(500, "frames.bmp", 10, 0, 8, &f.dest, &f.to, 1); }},
        {"AlphaC of equal scales", [](F& f) {
             return f.transitions.alphaC.Start(500, "rule.bmp", 1024, 1024, &f.dest, &f.from, &f.to, 1, 1);
         }},
        {"ImageCross2 of direction 4", [](F& f) {
             return f.transitions.imageCross2.Start(500, "rule.bmp", &f.dest, &f.from, &f.to, 4, 1);
         }},
        {"ImageCross2 of direction -1", [](F& f) {
             return f.transitions.imageCross2.Start(500, "rule.bmp", &f.dest, &f.from, &f.to, -1, 1);
         }},
    };
    for (const auto& c : cases) {
        F f({Frames(10, 8, 8), {"rule.bmp", 64, 48, GreyRule([](int x, int) { return x; })}}, 8888, 64, 48);
        EXPECT_EQ(c.start(f), 0) << c.what;
        EXPECT_EQ(f.busy, 0) << c.what;
        EXPECT_FALSE(f.transitions.pattern.IsRunning() || f.transitions.alphaC.IsRunning() ||
                     f.transitions.imageCross2.IsRunning()) << c.what;
        EXPECT_EQ(f.listeners.GetRegisteredCount(), 0) << c.what;
        f.FrameAt(10);
        EXPECT_EQ(f.Pixel(0, 0), 0x808080u) << c.what;
    }
}

TEST(RuleTransitions, ASkipEndsEveryKindAtTheNextFrameWithTheNewPicture)
{
    const struct {
        const char* name;
        std::function<CTransitionEffect&(F&)> start;
    } kinds[] = {
        {"ImageCross", [](F& f) -> CTransitionEffect& {
             f.transitions.imageCross.Start(1000, "rule.bmp", &f.dest, &f.from, &f.to, 1);
             return f.transitions.imageCross;
         }},
        {"ImageBlind", [](F& f) -> CTransitionEffect& {
             f.transitions.imageBlind.Start(1000, "rule.bmp", &f.dest, &f.from, &f.to, 1, 1);
             return f.transitions.imageBlind;
         }},
        {"ImageCross2", [](F& f) -> CTransitionEffect& {
             f.transitions.imageCross2.Start(1000, "rule.bmp", &f.dest, &f.from, &f.to, 2, 1);
             return f.transitions.imageCross2;
         }},
        {"AlphaC", [](F& f) -> CTransitionEffect& {
             f.transitions.alphaC.Start(1000, "rule.bmp", 2048, 0, &f.dest, &f.from, &f.to, 1, 1);
             return f.transitions.alphaC;
         }},
        {"Circle", [](F& f) -> CTransitionEffect& {
             f.transitions.circle.Start(1000, 1, &f.dest, &f.from, &f.to, 1);
             return f.transitions.circle;
         }},
        {"Pattern", [](F& f) -> CTransitionEffect& {
             f.transitions.pattern.Start(1000, "frames.bmp", 10, 8, 8, &f.dest, &f.to, 1);
             return f.transitions.pattern;
         }},
    };
    for (const auto& kind : kinds) {
        F f({Frames(10, 8, 8), {"rule.bmp", 64, 48, GreyRule([](int x, int) { return x * 4; })}}, 8888, 64, 48);
        CTransitionEffect& effect = kind.start(f);
        f.WaitFor(effect);
        f.FrameAt(400);
        f.Send(WM_KEYUP, VK_RETURN);
        f.FrameAt(401);
        EXPECT_TRUE(f.Ended(effect)) << kind.name;
        // The pattern's last frame still lies over the new picture.
        const uint32_t topLeft = std::string(kind.name) == "Pattern" ? F::Grey(190) : F::kNew;
        EXPECT_EQ(f.Pixel(0, 0), topLeft) << kind.name;
        EXPECT_EQ(f.Pixel(37, 21), F::kNew) << kind.name;
    }
}

}  // namespace
