// Frame budgets and overrun handling of the limiter, on the virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "game/base/CFrameRate.h"
#include "platform/headless/HeadlessHost.h"

namespace {

class FrameRateTest : public ::testing::Test {
protected:
    platform::HeadlessHost host;
    platform::VirtualClock& clock = host.virtualClock();

    // Runs frames that take no time: the sleep of each frame is its budget.
    std::vector<uint32_t> IdleFrameSleeps(CFrameRate& limiter, int frames)
    {
        // Sleeps are cleared first so each call returns only the sleeps of its own frames.
        clock.ClearSleeps();
        for (int i = 0; i < frames; ++i)
            limiter.EndFrame();
        return clock.sleeps();
    }
};

TEST_F(FrameRateTest, ThirtyFramesPerSecondAlternateThirtyThreeAndThirtyFour)
{
    clock.Set(5000);
    CFrameRate limiter;
    limiter.SetFrameRate(30);
    // Both periods equal 65536000 divided by the rate, rounded down: 65536000 / 30 = 2184533.3.
    EXPECT_EQ(limiter.GetPeriod(), 2184533u);
    // The leftover third of a millisecond builds up and adds one ms to every third frame; the ten
    // sleeps sum to 333 ms, hence a clock of 5333.
    EXPECT_EQ(IdleFrameSleeps(limiter, 10), (std::vector<uint32_t>{33, 33, 33, 34, 33, 33, 34, 33, 33, 34}));
    EXPECT_EQ(clock.NowMs(), 5333u);
}

TEST_F(FrameRateTest, StartsAtSixtyAndSetFrameRateRestartsTheFraction)
{
    CFrameRate limiter;
    EXPECT_EQ(limiter.GetFps(), 60u);
    EXPECT_EQ(limiter.GetPeriod(), 1092266u);
    limiter.SetFrameRate(30);
    IdleFrameSleeps(limiter, 2);
    limiter.SetFrameRate(30);
    // The second SetFrameRate restarts the fraction, so the pattern begins afresh at 33, 33, 33,
    // 34 instead of carrying on from the two frames before.
    EXPECT_EQ(IdleFrameSleeps(limiter, 4), (std::vector<uint32_t>{33, 33, 33, 34}));
}

TEST_F(FrameRateTest, WorkTimeIsTakenFromTheSleep)
{
    CFrameRate limiter;
    limiter.SetFrameRate(30);
    clock.Advance(20);
    limiter.EndFrame();
    // 20 ms of work leaves 13 ms of the 33 ms budget to sleep.
    EXPECT_EQ(clock.sleeps(), (std::vector<uint32_t>{13}));
}

TEST_F(FrameRateTest, ShortOverrunIsMadeUpByTheFollowingFrames)
{
    CFrameRate limiter;
    limiter.SetFrameRate(30);
    clock.Advance(33 + 100);  // the first frame finishes 100 ms late
    limiter.EndFrame();
    EXPECT_TRUE(clock.sleeps().empty());
    // 100 ms of backlog: three idle frames (33 + 33 + 34) run without sleeping.
    EXPECT_EQ(IdleFrameSleeps(limiter, 3), std::vector<uint32_t>{});
    // Once the backlog is made up, full budgets are slept again.
    EXPECT_EQ(IdleFrameSleeps(limiter, 2), (std::vector<uint32_t>{33, 33}));
}

TEST_F(FrameRateTest, OverrunOfTwoHundredFiftyOrMoreRestartsTheSchedule)
{
    for (uint32_t late : {250u, 300u}) {
        CFrameRate limiter;
        limiter.SetFrameRate(30);
        clock.Advance(33 + late);
        limiter.EndFrame();
        // At 250 ms late or more the frame start jumps to now and the backlog is dropped; at 249
        // it stays 249 ms behind, so the lost time is made up.
        EXPECT_EQ(limiter.GetFrameStart(), clock.NowMs());
        EXPECT_EQ(IdleFrameSleeps(limiter, 2), (std::vector<uint32_t>{33, 33})) << late;
    }
    CFrameRate limiter;
    limiter.SetFrameRate(30);
    clock.Advance(33 + 249);
    limiter.EndFrame();
    EXPECT_EQ(limiter.GetFrameStart(), clock.NowMs() - 249);
}

TEST_F(FrameRateTest, ScheduleSurvivesTheClockWrapping)
{
    // Sixteen ms before the 32-bit millisecond clock wraps; budgets across the wrap stay 33 ms.
    clock.Set(0xFFFFFFF0u);
    CFrameRate limiter;
    limiter.SetFrameRate(30);
    EXPECT_EQ(IdleFrameSleeps(limiter, 3), (std::vector<uint32_t>{33, 33, 33}));
}

TEST_F(FrameRateTest, UnlimitedRateNeverSleeps)
{
    CFrameRate limiter;
    // Rate 0 turns the limiter off; switching back to 30 after 1000 ms starts a fresh schedule
    // with a full 33 ms sleep instead of making up the time.
    limiter.SetFrameRate(0);
    EXPECT_EQ(IdleFrameSleeps(limiter, 5), std::vector<uint32_t>{});
    clock.Advance(1000);
    limiter.SetFrameRate(30);
    EXPECT_EQ(IdleFrameSleeps(limiter, 1), (std::vector<uint32_t>{33}));
}

}  // namespace
