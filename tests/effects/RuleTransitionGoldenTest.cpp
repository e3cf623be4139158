// The rule-picture, circle and pattern kinds part-way through, on a small screen, compared
// with golden frames in 8888 and 565.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/effects/RulePictureFixture.h"

namespace {

constexpr int kW = 200, kH = 150;
constexpr uint32_t kDuration = 1000;
constexpr uint32_t kKey = 0x00FF00;

uint32_t Rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

std::vector<NamedPicture> RulePictures()
{
    return {
        // A diagonal sweep from the top left with a wavy front.
        {"wipe.bmp", kW, kH, GreyRule([](int x, int y) {
             const double t = x * 0.6 / kW + y * 0.4 / kH + 0.03 * std::sin(y / 7.0);
             return int(255 * (1.0 - t / 1.03));
         })},
        // Slats of 15 lines, each opening from its top, the upper ones first.
        {"blinds.bmp", kW, kH, GreyRule([](int, int y) { return 255 - (y % 15) * 12 - y / 15 * 6; })},
        // Dark on the left, bright on the right.
        {"slide.bmp", kW, kH, GreyRule([](int x, int) { return x * 255 / (kW - 1); })},
        // A five-petalled flower, 60 x 60, so its turn shows.
        {"flower.bmp", 60, 60, GreyRule([](int x, int y) {
             const double dx = x - 30, dy = y - 30;
             const double edge = 18 + 9 * std::cos(5 * std::atan2(dy, dx));
             return std::hypot(dx, dy) < edge ? 255 : 0;
         })},
        // Ten frames of 50 x 50: a petal-pink disc in each cell that shrinks frame by frame.
        {"petals.bmp", 500, 50, [](int x, int y) {
             const int k = x / 50;
             const double radius = 24.0 * (9 - k) / 9;
             return std::hypot(x % 50 - 25, y - 25) < radius ? Rgb(250, 186, 206) : kKey;
         }},
    };
}

struct Kind {
    const char* name;
    uint32_t at;  // well inside the run
    std::function<CTransitionEffect&(RulePictureFixture&)> start;
};

TEST(RuleTransitionGolden, EveryKindPartWayMatchesItsGoldenFrame)
{
    using F = RulePictureFixture;
    const Kind kinds[] = {
        // 512 steps of 1 ms each: the first half of the rule fade ends at 256 ms.
        {"imagecross", 250, [](F& f) -> CTransitionEffect& {
             f.transitions.imageCross.Start(kDuration, "wipe.bmp", &f.dest, &f.from, &f.to, 1);
             return f.transitions.imageCross;
         }},
        {"imageblind", 300, [](F& f) -> CTransitionEffect& {
             f.transitions.imageBlind.Start(kDuration, "blinds.bmp", &f.dest, &f.from, &f.to, 1, 1);
             return f.transitions.imageBlind;
         }},
        {"imagecross2", 500, [](F& f) -> CTransitionEffect& {
             f.transitions.imageCross2.Start(kDuration, "slide.bmp", &f.dest, &f.from, &f.to,
                                             CImageCross2Effect::kFromRight, 1);
             return f.transitions.imageCross2;
         }},
        {"alphac", 500, [](F& f) -> CTransitionEffect& {
             f.transitions.alphaC.Start(kDuration, "flower.bmp", 0.0f, 3072.0f, &f.dest, &f.from, &f.to, 1, 1);
             return f.transitions.alphaC;
         }},
        {"circle", 500, [](F& f) -> CTransitionEffect& {
             f.transitions.circle.Start(kDuration, CCircleEffect::kOpeningCircle, &f.dest, &f.from, &f.to, 1);
             return f.transitions.circle;
         }},
        {"circle-sweep", 500, [](F& f) -> CTransitionEffect& {
             f.transitions.circle.Start(kDuration, CCircleEffect::kAngularSweep, &f.dest, &f.from, &f.to, 1);
             return f.transitions.circle;
         }},
        {"pattern", 500, [](F& f) -> CTransitionEffect& {
             f.transitions.pattern.Start(kDuration, "petals.bmp", 10, 50, 50, &f.dest, &f.to, 1);
             return f.transitions.pattern;
         }},
    };
    for (const int format : {8888, 565})
        for (const Kind& kind : kinds) {
            F f(RulePictures(), format, kW, kH);
            f.PaintSceneChange();
            f.dest.Blt(0, 0, kW, kH, &f.from, 0, 0, 0);  // the old picture is on the screen
            CTransitionEffect& effect = kind.start(f);
            for (uint32_t t = 0; t <= kind.at; t += 50) f.FrameAt(t);
            EXPECT_TRUE(effect.IsRunning()) << kind.name;
            EXPECT_TRUE(f.MatchesGolden(kind.name, format));
        }
}

}  // namespace
