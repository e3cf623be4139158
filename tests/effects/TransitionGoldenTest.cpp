// Every kind half-way through, on a small screen, compared with golden frames in 8888 and
// 565.
#include <gtest/gtest.h>

#include <cmath>

#include "game/graphics/NoiseGenerator.h"
#include "tests/effects/TransitionFixture.h"

namespace {

// A small screen keeps the golden frames small; every kind runs on 200 by 150.
constexpr int kW = 200, kH = 150;
// Frames run only to half of this, 500 ms, so each golden frame shows a kind mid-way.
constexpr uint32_t kDuration = 1000;

uint32_t Rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// The scene change's pictures, and big: a tall gradient with stripes.
void PaintPictures(TransitionFixture& f)
{
    f.PaintSceneChange();
    // Big is twice the screen's height: red rises from 0 at the top to 254 at row 299, blue falls
    // the other way, and green switches between 80 and 140 every 20 columns.
    f.Paint(f.big, [](int x, int y) { return Rgb(y * 255 / (2 * kH), x % 40 < 20 ? 80 : 140, 255 - y * 255 / (2 * kH)); });
}

// Each kind pairs its golden frame's name with a starter that returns the started effect, so the
// loop can check it still runs.
struct Kind {
    const char* name;
    std::function<CTransitionEffect&(TransitionFixture&)> start;
};

TEST(TransitionGolden, EveryKindHalfWayMatchesItsGoldenFrame)
{
    const Kind kinds[] = {
        {"cross", [](TransitionFixture& f) -> CTransitionEffect& {
             f.transitions.cross.Start(kDuration, &f.dest, &f.from, &f.to, 1);
             return f.transitions.cross;
         }},
        {"cross2", [](TransitionFixture& f) -> CTransitionEffect& {
             f.transitions.cross2.Start(kDuration, &f.dest, &f.to, 1);
             return f.transitions.cross2;
         }},
        {"noisec", [](TransitionFixture& f) -> CTransitionEffect& {
             // At 2000 ms, 500 ms is half of the first half, the fade into noise.
             f.transitions.noiseC.Start(2 * kDuration, &f.dest, &f.from, &f.to, 1);  // half-way into the noise
             return f.transitions.noiseC;
         }},
        {"waip", [](TransitionFixture& f) -> CTransitionEffect& {
             f.transitions.waip.Start(kDuration, 0, 1, &f.dest, &f.from, &f.to, 1);
             return f.transitions.waip;
         }},
        {"blind", [](TransitionFixture& f) -> CTransitionEffect& {
             // Vertical with soft edges: the blinds sweep top to bottom, fading their bands.
             f.transitions.waip.Start(kDuration, 1, 0, &f.dest, &f.from, &f.to, 1);
             return f.transitions.waip;
         }},
        {"scroll", [](TransitionFixture& f) -> CTransitionEffect& {
             // Pans from the top of big down by one screen height, so 500 ms shows it half-way
             // down.
             f.transitions.scroll.Start(kDuration, 0, 0, 0, kH, &f.dest, &f.big, 1);
             return f.transitions.scroll;
         }},
        {"scroll2", [](TransitionFixture& f) -> CTransitionEffect& {
             // The static overlay outlives the lambda while scroll2 draws it; Release drops the
             // previous fixture's surface before one is made in this fixture's format.
             static CDirectDrawSurface overlay;
             overlay.Release();
             f.display.CreateSurface(&overlay, 40, 60, 0x800);
             // Pure green is the colour key, so only the pink middle and light band show over the
             // pan.
             overlay.FillRect(0, 0, 40, 60, 0, 255, 0);
             overlay.FillRect(8, 0, 24, 60, 230, 120, 160);
             overlay.FillRect(0, 10, 40, 12, 250, 210, 180);
             f.transitions.scroll2.Start(kDuration, 0, 0, 0, kH, &f.dest, &f.big, 1, 80, 60, &overlay);
             return f.transitions.scroll2;
         }},
        {"zoom", [](TransitionFixture& f) -> CTransitionEffect& {
             f.transitions.zoom.Start(kDuration, 0.0f, 1024.0f, &f.dest, &f.to, 1);
             return f.transitions.zoom;
         }},
        {"zoomr", [](TransitionFixture& f) -> CTransitionEffect& {
             f.transitions.zoomR.Start(kDuration, 0.0f, 1024.0f, &f.dest, &f.to, 1);
             return f.transitions.zoomR;
         }},
    };
    for (const int format : {8888, 565})
        for (const Kind& kind : kinds) {
            TransitionFixture f(format, kW, kH);
            PaintPictures(f);
            // Zoom and the others draw over whatever the screen holds, so it starts with the old
            // picture.
            f.dest.Blt(0, 0, kW, kH, &f.from, 0, 0, 0);  // the old picture is on the screen
            // Reseeding before each start makes the noise the same on every run.
            g_noiseGenerator.Seed(17);
            CTransitionEffect& effect = kind.start(f);
            for (uint32_t t = 0; t <= kDuration / 2; t += 50) f.FrameAt(t);
            // A kind that had ended would show its final picture, not the in-between one.
            EXPECT_TRUE(effect.IsRunning()) << kind.name;
            EXPECT_TRUE(f.MatchesGolden(kind.name, format));
        }
}

}  // namespace
