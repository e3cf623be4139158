// Weather in the running game: the scene is laid again under the falling rain every frame,
// so nothing but the drops of this frame shows over it; the backlog and the save screen
// hold the weather still; a new story starts without the last one's weather.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/effects/CRainDrop.h"
#include "game/engine/CGameApp.h"
#include "game/engine/CHistory.h"
#include "tests/engine/GameRun.h"
#include "tests/engine/ProbeTask.h"

namespace {

constexpr const char* kRainyStory =
    "<BgSetColor 0,0,64>\r\n<UpDate>\r\n<Rain ON>\r\nIt rains\r\n<KW>\r\nStill\r\n<KW>\r\n#\r\n";

std::vector<CVector3> Positions(const CParticleEffect& effect)
{
    std::vector<CVector3> positions;
    for (const CParticle* p : effect.Particles()) positions.push_back(p->position);
    return positions;
}

bool Same(const std::vector<CVector3>& a, const std::vector<CVector3>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
    return true;
}

struct RainPixels {
    int onDrops = 0;  // lit pixels where the last drawn drops are
    int stray = 0;    // lit pixels anywhere else
};

// Above the message window every pixel that is not the scene's lies on a drop drawn last.
RainPixels CountRainPixels(CGameApp& app, const CParticleEffect& rain)
{
    const CDirectDrawSurface& screen = *app.GetDraw().GetBackBuffer();
    std::vector<bool> onDrop(size_t(800) * 400, false);
    for (const CParticle* p : rain.Particles()) {
        const auto* drop = static_cast<const CRainDrop*>(p);
        if (!drop->visible || drop->screen.x < 0 || drop->screen.x >= 800) continue;
        for (int y = std::max(0, drop->screen.y); y <= std::min(399, drop->tail.y); ++y)
            onDrop[size_t(y) * 800 + size_t(drop->screen.x)] = true;
    }
    RainPixels pixels;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 800; ++x) {
            if (platform::PixelToRgb(screen.View(), x, y) == 0x000040) continue;
            (onDrop[size_t(y) * 800 + size_t(x)] ? pixels.onDrops : pixels.stray)++;
        }
    return pixels;
}

TEST(WeatherRunTest, RainFallsOverAFreshSceneEachFrameAndStandsStillUnderTheBacklog)
{
    GameRun run(kRainyStory);
    std::vector<CVector3> atOpen;
    int lit = 0, storyFrame = 0;
    // The screen is looked at in the draw phase, once the weather has drawn.
    ProbeTask afterWeather;
    afterWeather.onDraw = [&](int) {
        if (storyFrame < 40 || storyFrame >= 60) return;
        const RainPixels pixels = CountRainPixels(run.app(), run.game().Weather().rain);
        EXPECT_EQ(pixels.stray, 0) << storyFrame;
        lit += pixels.onDrops;
    };
    run.Play(120, [&](int frame) {
        storyFrame = frame;
        const CParticleEffect& rain = run.game().Weather().rain;
        if (frame == 1) run.app().GetTaskList().Add(&afterWeather, 0xA0000000);
        if (frame == 5) {
            EXPECT_TRUE(rain.IsRunning());
        }
        if (frame == 60) {
            run.app().GetHistory()->Open();
            atOpen = Positions(rain);
        }
        if (frame == 80) {
            EXPECT_TRUE(Same(Positions(rain), atOpen)) << "the rain stands still under the backlog";
            run.app().GetHistory()->Close();
        }
        if (frame == 90) {
            EXPECT_FALSE(Same(Positions(rain), atOpen));
        }
        if (frame == 100) run.game().Stop();
        if (frame == 101) {
            EXPECT_FALSE(rain.IsRunning()) << "the story's end takes its weather along";
        }
    });
    EXPECT_GT(lit, 0);
}

}  // namespace
