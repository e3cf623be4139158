// Rain, snow and falling petals over an evening scene after some seconds of falling,
// compared with golden frames in 8888 and 565.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/common/GoldenFrame.h"
#include "tests/effects/WeatherFixture.h"

namespace {

uint32_t Rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// A dusk sky over a dark hill with a lit window, so bright and dark ground both show.
void PaintScene(WeatherFixture& f)
{
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            uint32_t c = Rgb(40 + y / 10, 50 + y / 12, 110 - y / 15);
            if (y > 420 + 40 * std::sin(x / 90.0)) c = Rgb(30, 45, 35);
            if (x >= 560 && x < 590 && y >= 490 && y < 516) c = Rgb(250, 210, 120);
            f.scene.FillRect(x, y, 1, 1, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
        }
}

TEST(WeatherGolden, RainSnowAndPetalsOverTheSceneMatchTheirGoldenFrames)
{
    struct Kind {
        const char* name;
        std::function<void(WeatherFixture&)> start;
    };
    const Kind kinds[] = {
        {"rain", [](WeatherFixture& f) { f.StartRain(); }},
        {"snow", [](WeatherFixture& f) { f.StartSnow(); }},
        {"leaves", [](WeatherFixture& f) { f.StartLeaves(0); }},
    };
    for (const int format : {8888, 565})
        for (const Kind& kind : kinds) {
            WeatherFixture f(format, 800, 600);
            PaintScene(f);
            kind.start(f);
            f.WarmUp();
            const std::string name = "effects/weather-" + std::string(kind.name) + "-" + std::to_string(format) + ".png";
            EXPECT_TRUE(MatchesGoldenFrame(f.screen.View(), GoldenFramePath(name))) << name;
        }
}

}  // namespace
