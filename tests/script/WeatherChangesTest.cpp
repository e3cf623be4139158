// The scene's weather commands reach the effects: starts with their settings, new counts,
// the camera for all three and the wind for snow and leaves only, and stops.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/base/CTaskList.h"
#include "game/effects/CFallingLeaf.h"
#include "game/effects/WeatherSet.h"
#include "game/script/WeatherChanges.h"
#include "tests/script/SceneFixture.h"

namespace {

// Couples a SceneFixture to a WeatherSet, so weather commands run as script lines reach real
// effects. Member order matters: weather is built from tasks, scene.display and busy, which must
// be constructed before it.
struct WeatherRun {
    SceneFixture scene;
    CTaskList tasks;
    int busy = 0;
    WeatherSet weather{tasks, scene.display, busy, 800, 600};
    CDirectDrawSurface screen;
    // Index of the next recorded weather change to apply, so repeated calls to Run apply each
    // change exactly once.
    size_t applied = 0;

    WeatherRun() { scene.display.CreateSurface(&screen, 800, 600, 0x800); }

    void Run(std::initializer_list<std::string> lines)
    {
        scene.Run(lines);
        // Applies only the changes recorded since the last Run, drawing to screen.
        for (; applied < scene.sceneHost.weather.size(); ++applied)
            ApplyWeatherChange(weather, scene.sceneHost.weather[applied], screen);
    }
};

TEST(WeatherChanges, CommandsStartTuneAndStopTheEffects)
{
    WeatherRun r;
    r.Run({"<Rain ON>", "<Snow ON,red.bmp>", "<Leaf ON,3,1>", "<RainPow 60>", "<CameraPosition 1,2,3>",
           "<CameraDirection 0,90,0>", "<WindDirection 4,5,6>"});
    WeatherSet& w = r.weather;
    ASSERT_TRUE(w.rain.IsRunning() && w.snow.IsRunning() && w.leaf.IsRunning());
    EXPECT_EQ(w.rain.Count(), 60);
    EXPECT_EQ(w.rain.PendingRemovals(), 60);
    EXPECT_EQ(w.snow.Sprite().GetWidth(), 100);  // red.bmp
    EXPECT_EQ(w.leaf.Threshold(), 3.0f);
    EXPECT_EQ(w.rain.Threshold(), 0.0f);
    EXPECT_NE(w.rain.Mask(), nullptr);
    EXPECT_EQ(w.rain.Destination(), &r.screen);
    for (const CParticle* p : w.leaf.Particles()) {
        const int sprite = static_cast<const CFallingLeaf*>(p)->sprite;
        // With Leaf ON,3,1 the threshold is 3, and every leaf's sprite number lies from 3 to 5.
        EXPECT_TRUE(sprite >= 3 && sprite < 6) << sprite;
    }
    for (const CParticleEffect* effect : {static_cast<CParticleEffect*>(&w.rain), static_cast<CParticleEffect*>(&w.snow),
                                          static_cast<CParticleEffect*>(&w.leaf)}) {
        EXPECT_EQ(effect->World().camera.z, 3.0f);
        // The direction's 90 degrees arrives as pi/2 radians on every effect.
        EXPECT_NEAR(effect->World().angles.y, std::numbers::pi / 2, 1e-5);
    }
    // The wind reaches snow and leaves but not rain, whose x stays 0.
    EXPECT_EQ(w.rain.Wind().x, 0.0f);
    EXPECT_EQ(w.snow.Wind().x, 4.0f);
    EXPECT_EQ(w.leaf.Wind().z, 6.0f);

    // A strength of 0 stops the snow just as OFF stops the leaves; rain is untouched.
    r.Run({"<SnowPow 0>", "<Leaf OFF>"});
    EXPECT_FALSE(w.snow.IsRunning());
    EXPECT_FALSE(w.leaf.IsRunning());
    EXPECT_TRUE(w.rain.IsRunning());
}

}  // namespace
