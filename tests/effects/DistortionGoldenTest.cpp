// The distortions and screen effects part-way through, on a small screen, compared with
// golden frames in 8888 and 565.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/effects/TransitionFixture.h"

namespace {

// A small screen keeps the golden frames small; PaintPictures centres its ring on (kW / 2, kH / 2)
// = (100, 75).
constexpr int kW = 200, kH = 150;

// Packs 0xRRGGBB with no alpha, so each component must stay within 0 to 255 or it spills into the
// next one.
uint32_t Rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// Old: a checkerboard with a ring, where bends show. New: a warm gradient with stripes.
void PaintPictures(TransitionFixture& f)
{
    f.Paint(f.from, [](int x, int y) {
        // The integer halves make the centre exactly (100, 75), and the ring covers the distances
        // strictly between 40 and 50.
        const double r = std::hypot(x - kW / 2, y - kH / 2);
        if (r > 40 && r < 50) return Rgb(250, 220, 60);
        // The squares are 16 pixels wide. A square whose column and row indices sum to an odd
        // number is dark blue, and one whose sum is even is pale.
        return (x / 16 + y / 16) % 2 ? Rgb(30, 60, 150) : Rgb(220, 230, 240);
    });
    f.Paint(f.to, [](int x, int y) {
        // Every 24 columns, a 6-column dark stripe. Elsewhere the gradient stays in range on this
        // screen: at (199, 149) it is (91, 169, 134).
        return x % 24 < 6 ? Rgb(90, 40, 30) : Rgb(240 - y, 120 + x / 4, 60 + y / 2);
    });
}

struct Kind {
    const char* name;
    uint32_t at;  // the frame compared, in ms after the start
    // This returns the effect it started, so the loop can ask whether that same effect is still
    // running.
    std::function<CTransitionEffect&(TransitionFixture&)> start;
};

TEST(DistortionGolden, EachKindPartWayMatchesItsGoldenFrame)
{
    // Each entry sets a time well before its effect would end, since a frame compared after the
    // end would only show the final picture.
    const Kind kinds[] = {
        {"raster", 1300, [](TransitionFixture& f) -> CTransitionEffect& {  // blending at full swing
             f.transitions.raster.Start(3000, &f.dest, &f.from, &f.to, 1);
             return f.transitions.raster;
         }},
        {"water", 500, [](TransitionFixture& f) -> CTransitionEffect& {
             f.transitions.water.Start(1000, &f.dest, &f.from, &f.to, 1);
             return f.transitions.water;
         }},
        {"whirl", 400, [](TransitionFixture& f) -> CTransitionEffect& {
             f.transitions.whirl.Start(1000, &f.dest, &f.from, &f.to, 1);
             return f.transitions.whirl;
         }},
        {"effect-water", 400, [](TransitionFixture& f) -> CTransitionEffect& {
             f.transitions.water.EffectStart(1000, 200, &f.dest, &f.from, 1);
             return f.transitions.water;
         }},
        {"rotate", 350, [](TransitionFixture& f) -> CTransitionEffect& {
             f.transitions.rotate.Start(1000, 0, &f.dest, &f.from, 1);
             return f.transitions.rotate;
         }},
        {"shake", 100, [](TransitionFixture& f) -> CTransitionEffect& {
             f.transitions.shake.Start(CShakeEffect::kX, 1, &f.dest, &f.from, 1);
             return f.transitions.shake;
         }},
        {"blur", 400, [](TransitionFixture& f) -> CTransitionEffect& {
             f.transitions.blur.Start(1000, 1024.0f, 2048.0f, &f.dest, &f.from, 96, 1, 1);
             return f.transitions.blur;
         }},
        {"blur2", 300, [](TransitionFixture& f) -> CTransitionEffect& {
             f.transitions.blur2.Start(500, &f.dest, &f.from, 0, 64, 1);
             return f.transitions.blur2;
         }},
    };
    // Every format and kind gets a fresh fixture, so no picture, clock or running effect carries
    // over from the previous one.
    for (const int format : {8888, 565})
        for (const Kind& kind : kinds) {
            TransitionFixture f(format, kW, kH);
            PaintPictures(f);
            f.dest.Blt(0, 0, kW, kH, &f.from, 0, 0, 0);  // the old picture is on the screen
            CTransitionEffect& effect = kind.start(f);
            // Frames run every 50 ms below kind.at, then one more at kind.at exactly. For rotate
            // at 350 ms, frames fall at 0, 50, and so on up to 300, then at 350.
            for (uint32_t t = 0; t < kind.at; t += 50) f.FrameAt(t);
            f.FrameAt(kind.at);
            // A kind that has already ended fails here, rather than being compared as a frame from
            // part-way through.
            EXPECT_TRUE(effect.IsRunning()) << kind.name;
            // The golden frame is looked up by kind name and format, so 8888 and 565 each have
            // their own.
            EXPECT_TRUE(f.MatchesGolden(kind.name, format));
        }
}

}  // namespace
