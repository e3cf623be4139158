// Rain, snow and leaves over a plain scene: starting and stopping, counts that shrink only
// out of sight, move intervals, wind and turbulence, the camera, the depth mask, and the
// pauses for transitions and the backlog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/effects/CParticle.h"
#include "tests/effects/WeatherFixture.h"

namespace {

// One weather kind, described so the shared tests can loop over all three kinds.
struct Kind {
    const char* name;
    // The name every particle of the kind carries.
    const char* particleName;
    // Starts 120 particles on the fixture's screen with the given depth threshold.
    std::function<void(WeatherFixture&, int threshold)> startWith;
    std::function<CParticleEffect&(WeatherFixture&)> effect;
    // Only rain leaves the effect-busy flag alone when it is stopped.
    bool clearsBusyOnStop;

    // A start with threshold 0, used by the tests that do not look at depth.
    void start(WeatherFixture& f) const { startWith(f, 0); }
};

// Built once on the first call. The lambdas reach each fixture through their argument.
const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"rain", "rain", [](WeatherFixture& f, int threshold) { f.weather.rain.Start(120, &f.screen, f.Mask(), threshold); },
         [](WeatherFixture& f) -> CParticleEffect& { return f.weather.rain; }, false},
        {"snow", "snow",
         [](WeatherFixture& f, int threshold) { f.weather.snow.Start(120, &f.screen, "yuki.bmp", f.Mask(), threshold); },
         [](WeatherFixture& f) -> CParticleEffect& { return f.weather.snow; }, true},
        {"leaves", "fallingobject", [](WeatherFixture& f, int threshold) { f.StartLeaves(0, 120, threshold); },
         [](WeatherFixture& f) -> CParticleEffect& { return f.weather.leaf; }, true},
    };
    return kinds;
}

// Copies the positions in particle order, so two copies can be compared after frames have run.
std::vector<CVector3> Positions(const CParticleEffect& effect)
{
    std::vector<CVector3> positions;
    for (const CParticle* p : effect.Particles()) positions.push_back(p->position);
    return positions;
}

// Compares exactly, with no tolerance. Lists of different lengths never match.
bool SamePositions(const std::vector<CVector3>& a, const std::vector<CVector3>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const CVector3& p, const CVector3& q) {
               return p.x == q.x && p.y == q.y && p.z == q.z;
           });
}

TEST(Weather, StartingTwiceKeepsOneSetAndStopTakesEverythingAway)
{
    for (const Kind& kind : Kinds()) {
        WeatherFixture f;
        CParticleEffect& effect = kind.effect(f);
        kind.start(f);
        // A second start must not add to the first: the count stays at 120, not 240.
        kind.start(f);
        f.WarmUp();
        ASSERT_TRUE(effect.IsRunning()) << kind.name;
        EXPECT_EQ(effect.Particles().size(), 120u) << kind.name;
        EXPECT_EQ(effect.GetPriority(), CParticleEffect::kPriority) << kind.name;
        EXPECT_EQ(effect.Particles().front()->name, kind.particleName) << kind.name;
        EXPECT_EQ(effect.Particles().front()->GetPriority(), CParticleEffect::kParticlePriority) << kind.name;
        EXPECT_GT(f.Changed(), 0) << kind.name;

        f.busy = 1;  // a stop of snow or leaves also ends the effect-busy state
        effect.Stop();
        EXPECT_FALSE(effect.IsRunning()) << kind.name;
        EXPECT_TRUE(effect.Particles().empty()) << kind.name;
        EXPECT_EQ(f.busy, kind.clearsBusyOnStop ? 0 : 1) << kind.name;
        f.busy = 0;
        // One frame after the stop removes the effect from the task list and leaves the scene
        // untouched.
        f.Frame();
        EXPECT_EQ(f.tasks.Contains(&effect), 0) << kind.name;
        EXPECT_EQ(f.Changed(), 0) << kind.name;

        // No particles, no start; a stopped effect starts afresh.
        effect.SetCount(50);
        EXPECT_TRUE(effect.Particles().empty()) << kind.name;
        kind.start(f);
        EXPECT_EQ(effect.Particles().size(), 120u) << kind.name;
    }
    // A count of 0 never starts rain.
    WeatherFixture f;
    f.StartRain(0);
    EXPECT_FALSE(f.weather.rain.IsRunning());
}

TEST(Weather, AFewerCountWaitsForParticlesOutOfSightAndAZeroCountStops)
{
    WeatherFixture f;
    f.StartRain();
    f.Frames(2);
    f.weather.rain.SetCount(60);
    EXPECT_EQ(f.weather.rain.Count(), 60);
    // Lowering the count marks 60 particles for removal but removes none yet.
    EXPECT_EQ(f.weather.rain.PendingRemovals(), 60);
    EXPECT_EQ(f.weather.rain.Particles().size(), 120u);
    int frames = 0;
    // The loop is capped at 500 frames. Each frame checks that no particle is taken away while it
    // is on screen.
    while (f.weather.rain.Particles().size() > 60 && frames++ < 500) {
        f.Frame();
        for (const CParticle* p : f.weather.rain.Particles())
            ASSERT_FALSE(p->finished && p->visible) << "a drop on the screen was taken away";
    }
    // One more frame, and the pending removals are at 0.
    f.Frame();
    EXPECT_EQ(f.weather.rain.Particles().size(), 60u);
    EXPECT_EQ(f.weather.rain.PendingRemovals(), 0);

    f.weather.rain.SetCount(100);  // more come at once
    EXPECT_EQ(f.weather.rain.Particles().size(), 100u);
    // Setting the same count again changes nothing.
    f.weather.rain.SetCount(100);
    EXPECT_EQ(f.weather.rain.Particles().size(), 100u);

    f.StartSnow();
    // A count of 0 on a running effect stops it and empties the list.
    f.weather.snow.SetCount(0);
    EXPECT_FALSE(f.weather.snow.IsRunning());
    EXPECT_TRUE(f.weather.snow.Particles().empty());
}

TEST(Weather, ParticlesMoveAtTheirIntervalAndDrawEveryFrame)
{
    struct Case {
        const char* name;
        std::function<void(WeatherFixture&)> start;
        // The milliseconds between moves. Drawing happens every frame whatever the interval.
        uint32_t interval;  // 1: every frame
    };
    const Case cases[] = {
        {"rain", [](WeatherFixture& f) { f.StartRain(); }, 64},
        {"snow", [](WeatherFixture& f) { f.StartSnow(); }, 32},
        {"snow slowed", [](WeatherFixture& f) { f.StartSnow(); f.weather.snow.SetMoveInterval(100); }, 100},
        {"leaves", [](WeatherFixture& f) { f.StartLeaves(); }, 1},
    };
    for (const Case& c : cases) {
        WeatherFixture f;
        c.start(f);
        // Picks the effect that matches the case's name. Both snow cases use snow.
        CParticleEffect& effect = std::string(c.name) == "rain" ? static_cast<CParticleEffect&>(f.weather.rain)
                                  : std::string(c.name) == "leaves" ? static_cast<CParticleEffect&>(f.weather.leaf)
                                                                     : static_cast<CParticleEffect&>(f.weather.snow);
        f.WarmUp();
        // A frame exactly one interval long makes a move.
        f.Frame(c.interval);
        const auto moved = Positions(effect);
        if (c.interval > 1) {
            // Rain, for example: a further 63 ms stays short of 64, so there is no move, but the
            // particles are still drawn.
            f.Frame(c.interval - 1);
            EXPECT_TRUE(SamePositions(Positions(effect), moved)) << c.name;
            EXPECT_GT(f.Changed(), 0) << c.name << ": drawn though not moved";
        }
        // The last 1 ms completes the interval, and the particles move.
        f.Frame(1);
        EXPECT_FALSE(SamePositions(Positions(effect), moved)) << c.name;
    }
}

TEST(Weather, WindDriftsAndWrapsAndItsUpwardPartOnlyJitters)
{
    struct Case {
        const char* name;
        CVector3 wind;
    };
    for (const Case& c : {Case{"still", {0, 0, 0}}, Case{"jitter", {0, 1, 0}}, Case{"drift", {1, 0, 0}}}) {
        WeatherFixture f;
        f.StartSnow();
        // An interval of 0 moves the particles on every frame.
        f.weather.snow.SetMoveInterval(0);
        f.weather.snow.SetWind(c.wind.x, c.wind.y, c.wind.z);
        int wraps = 0;
        std::vector<CVector3> last = Positions(f.weather.snow);
        for (int i = 0; i < 60; ++i) {
            f.Frame();
            const auto now = Positions(f.weather.snow);
            for (size_t k = 0; k < now.size(); ++k) {
                // x and z stay within ±5, so a drift to the right must wrap round.
                ASSERT_LE(std::abs(now[k].x), 5.0f) << c.name;
                ASSERT_LE(std::abs(now[k].z), 5.0f) << c.name;
                // A drop in x of more than 5 within one frame can only be a wrap from the right
                // edge back to the left.
                wraps += now[k].x < last[k].x - 5.0f;
            }
            last = now;
        }
        double sum = 0, spread = 0;
        bool allRight = true;
        for (const CParticle* p : f.weather.snow.Particles()) {
            sum += p->velocity.x;
            spread += std::abs(p->velocity.x);
            allRight = allRight && p->velocity.x > 0;
        }
        const double n = double(f.weather.snow.Particles().size());
        // With no wind at all, every x velocity stays exactly 0.
        if (c.wind.x == 0 && c.wind.y == 0) {
            EXPECT_EQ(spread, 0.0) << c.name;
        }
        if (c.wind.y != 0) {
            // Each flake shakes, the whole does not move off: a wind of 1 would give ~30 a move.
            EXPECT_GT(spread / n, 0.001) << c.name;
            EXPECT_LT(std::abs(sum / n), 0.01) << c.name << ": jitter without drift";
        }
        // A sideways wind pushes every particle right, and some must have wrapped.
        if (c.wind.x != 0) {
            EXPECT_TRUE(allRight) << c.name;
            EXPECT_GT(wraps, 0) << c.name;
        }
    }
}

TEST(Weather, ACameraBehindTheParticlesShowsNothing)
{
    for (const Kind& kind : Kinds()) {
        WeatherFixture f;
        kind.start(f);
        // A camera at z = 10 is placed behind the particles, and faces the same way they do.
        kind.effect(f).SetCameraPosition(0, 0, 10);
        f.WarmUp();
        EXPECT_EQ(WeatherFixture::Visible(kind.effect(f)), 0) << kind.name;
        EXPECT_EQ(f.Changed(), 0) << kind.name;

        // Turned round, it sees them again.
        kind.effect(f).SetCameraAngles(0, 180, 0);
        // Ten frames give the turned camera time to project and draw.
        f.Frames(10);
        EXPECT_GT(WeatherFixture::Visible(kind.effect(f)), 0) << kind.name;
        EXPECT_GT(f.Changed(), 0) << kind.name;
    }
}

TEST(ParticleWorld, ProjectsThroughTheCameraWithFocalFactor400)
{
    struct Case {
        const char* name;
        CVector3 camera, anglesDeg, point;
        bool inFront;
        int x, y;
        float f;
    };
    // Worked numbers for the first two cases: camera z -2 and point z 2 give depth 4, so f = 400 /
    // 4 = 100, x = 400 + 100 and y = 300 - 100. With the moved camera, the point is at (0,2,8)
    // relative to it, so f = 50 and y = 300 - 2 * 50. A depth of 0 or less is not in front.
    const Case cases[] = {
        {"ahead", {0, 0, -2}, {0, 0, 0}, {1, 1, 2}, true, 400 + 100, 300 - 100, 100},
        {"camera moved", {1, -1, 0}, {0, 0, 0}, {1, 1, 8}, true, 400, 300 - 100, 50},
        {"behind", {0, 0, -2}, {0, 0, 0}, {0, 0, -3}, false, 0, 0, 0},
        {"at the camera", {0, 0, -2}, {0, 0, 0}, {0, 0, -2}, false, 0, 0, 0},
        {"turned round", {0, 0, 0}, {0, 180, 0}, {0, 0, -4}, true, 400, 300, 100},
    };
    if (!g_effectTables.IsBuilt()) g_effectTables.Build(800, 600);
    for (const Case& c : cases) {
        ParticleWorld world(800, 600);
        world.camera = c.camera;
        world.SetCameraAngles(c.anglesDeg.x, c.anglesDeg.y, c.anglesDeg.z);
        // Project uses the view built here, so the view must be rebuilt after the camera and
        // angles are set.
        world.RebuildView();
        const ScreenPoint p = world.Project(c.point);
        EXPECT_EQ(p.inFront, c.inFront) << c.name;
        if (!c.inFront) continue;
        EXPECT_NEAR(p.f, c.f, 0.01f) << c.name;
        EXPECT_NEAR(p.x, c.x, 1) << c.name;
        EXPECT_NEAR(p.y, c.y, 1) << c.name;
    }
}

TEST(Weather, BehindTheDepthThresholdParticlesGoBehindTheMask)
{
    for (const Kind& kind : Kinds()) {
        for (const int threshold : {-100, 100}) {
            WeatherFixture f;
            // A fully opaque mask over the whole screen.
            f.mask.GetAlphaPlane()->Fill(255);
            kind.startWith(f, threshold);
            f.WarmUp();
            // A threshold of -100 puts every particle behind the mask, so nothing changes on
            // screen. A threshold of 100 lets some particles show.
            const bool allBehind = threshold < 0;
            EXPECT_EQ(f.Changed() == 0, allBehind) << kind.name << " threshold " << threshold;
        }
    }
}

TEST(Weather, TransitionsKeepParticlesOffTheScreenAndThePauseStopsThem)
{
    WeatherFixture f;
    f.StartSnow();
    f.WarmUp();
    f.busy = 1;
    // While busy, the particles keep moving but nothing is drawn.
    f.Frame();
    const auto moved = Positions(f.weather.snow);
    EXPECT_EQ(f.Changed(), 0);
    f.Frame();
    EXPECT_FALSE(SamePositions(Positions(f.weather.snow), moved)) << "moving on under a transition";

    f.busy = 0;
    // The pause freezes movement and drawing alike, and the next frame after it ends draws again.
    f.weather.SetPaused(true);
    const auto paused = Positions(f.weather.snow);
    f.Frames(5);
    EXPECT_TRUE(SamePositions(Positions(f.weather.snow), paused));
    EXPECT_EQ(f.Changed(), 0);
    f.weather.SetPaused(false);
    f.Frame();
    EXPECT_GT(f.Changed(), 0);
}

TEST(Weather, AMissingSnowPictureLeavesTheFlakesUnseen)
{
    WeatherFixture f;
    // The picture is missing, yet the particles still run and count as visible, while no pixel is
    // drawn.
    f.StartSnow(120, "none.bmp");
    f.WarmUp();
    EXPECT_TRUE(f.weather.snow.IsRunning());
    EXPECT_GT(WeatherFixture::Visible(f.weather.snow), 0);
    EXPECT_EQ(f.Changed(), 0);
}

TEST(Weather, LeavesTakeTheirKindsSheetsAndTurnAndAnimate)
{
    for (const int type : {0, 1, 2, 7}) {
        WeatherFixture f;
        f.StartLeaves(type);
        // Types 0 to 2 each take their own three sheets. Type 7 is out of range and gets type 0's
        // sheets.
        const int first = (type < 3 ? type : 0) * 3;
        for (const CParticle* p : f.weather.leaf.Particles()) {
            const auto* leaf = static_cast<const CFallingLeaf*>(p);
            ASSERT_GE(leaf->sprite, first) << type;
            ASSERT_LT(leaf->sprite, first + 3) << type;
            ASSERT_LT(leaf->frame, leaf->sheet.frames);
            ASSERT_LT(leaf->spin, 10);
        }
    }
    WeatherFixture f;
    f.StartLeaves(1);
    const auto* leaf = static_cast<const CFallingLeaf*>(f.weather.leaf.Particles().front());
    const int frame = leaf->frame, angle = leaf->angle;
    // The number of frames until the next animation frame. For example, movesPerFrame 3 and tick 0
    // give 4 frames. Leaves move on every frame.
    const int moves = leaf->sheet.movesPerFrame + 1 - leaf->tick;
    f.Frames(moves - 1);
    EXPECT_EQ(leaf->frame, frame);
    f.Frame();
    EXPECT_EQ(leaf->frame, (frame + 1) % leaf->sheet.frames);
    EXPECT_EQ(leaf->tick, 0);
    // The leaf turns by `spin` on each move, wrapping at 1024.
    EXPECT_EQ(leaf->angle, (angle + moves * leaf->spin) % 1024);
}

}  // namespace
