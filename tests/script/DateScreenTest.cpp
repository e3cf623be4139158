/*
 * Checks the calendar's date and weekday text, and the date screen's timeline, as
 * StoryScreenFixture advances frames. In Open, the first flag picks a white screen with black text
 * and the second skips the effects. Otherwise the screen fades from the story to black, holds for
 * kShowMs with the fixture's busy count at 1, fades back and only then wakes the waiter. A click
 * ends only the held phase; clicks during a fade are ignored.
 */
#include <gtest/gtest.h>

#include "game/script/CDateScreen.h"
#include "game/script/StoryCalendar.h"
#include "tests/common/GoldenFrame.h"
#include "tests/script/StoryScreenFixture.h"

namespace {

TEST(StoryCalendar, DateTextAndWeekdayOfTheDayVariable)
{
    struct Case {
        int32_t monthDay;
        const char* date;
        const char* weekday;
    };
    // August counts (day - 1) mod 7 and September (day + 2) mod 7, so 831 gives 30 mod 7 = 2 and
    // 930 gives 32 mod 7 = 4. December, zero and negative values all give index 0. The month and
    // the day are each padded to two places with a leading space, and a negative day keeps its
    // sign.
    const Case cases[] = {
        {815, " 8月15日", "日曜日"},   // (15 - 1) mod 7 = 0
        {801, " 8月 1日", "日曜日"},
        {807, " 8月 7日", "土曜日"},
        {831, " 8月31日", "火曜日"},
        {901, " 9月 1日", "水曜日"},   // (1 + 2) mod 7 = 3
        {905, " 9月 5日", "日曜日"},
        {930, " 9月30日", "木曜日"},
        {1224, "12月24日", "日曜日"},  // other months have no weekdays
        {0, " 0月 0日", "日曜日"},
        {-3, " 0月-3日", "日曜日"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monthDay);
        EXPECT_EQ(DateText(c.monthDay), c.date);
        EXPECT_EQ(WeekdayName(WeekdayIndex(c.monthDay)), c.weekday);
    }
}

TEST(DateScreen, FadesInShowsForASecondFadesBackAndWakesTheStory)
{
    StoryScreenFixture f;
    const uint32_t fade = StoryScreenFixture::FadeMs(CDateScreen::kFadeMs);
    const uint32_t story = f.Pixel(10, 10);
    CDateScreen screen(f.environment);
    ASSERT_TRUE(screen.Open(false, false, f.waiter));

    f.RunUntil(fade / 2);
    const uint32_t halfway = f.Pixel(10, 10);
    EXPECT_NE(halfway, story);
    EXPECT_NE(halfway, 0x000000u);

    // fade + 100 falls inside the held phase, after the fade-in has reached black.
    f.RunUntil(fade + 100);
    EXPECT_EQ(f.Pixel(10, 10), 0x000000u);
    EXPECT_TRUE(f.HasWhite(240, 180, 192, 48));  // the date
    EXPECT_TRUE(f.HasWhite(264, 230, 144, 48));  // the weekday
    EXPECT_EQ(f.busy, 1) << "weather and the window keep off the shown screen";
    f.RunUntil(fade + 900);
    EXPECT_EQ(f.Pixel(10, 10), 0x000000u);
    EXPECT_NE(f.waiter.IsWake(), 1);

    // RunToEnd returns the elapsed time. The bounds allow up to three frames past the sum of two
    // fades and the hold, since time moves in whole frames.
    const uint32_t end = f.RunToEnd();
    EXPECT_GE(end, 2 * fade + CDateScreen::kShowMs);
    EXPECT_LE(end, 2 * fade + CDateScreen::kShowMs + 3 * StoryScreenFixture::kFrameMs);
    EXPECT_EQ(f.Pixel(10, 10), story);
    EXPECT_EQ(f.busy, 0);
    f.Frame();
    EXPECT_FALSE(screen.IsRunning());
}

TEST(DateScreen, AClickWhileShownEndsItAndClicksDuringTheFadeDoNot)
{
    StoryScreenFixture f;
    const uint32_t fade = StoryScreenFixture::FadeMs(CDateScreen::kFadeMs);
    CDateScreen screen(f.environment);
    ASSERT_TRUE(screen.Open(true, false, f.waiter));
    f.RunUntil(fade / 2);
    // This click lands halfway through the fade-in and is ignored, so the screen is still held at
    // fade + 200.
    f.Click(400, 300);
    f.RunUntil(fade + 200);
    EXPECT_EQ(f.Pixel(10, 10), 0xFFFFFFu) << "W: a white screen";
    EXPECT_TRUE(f.HasBlack(240, 180, 192, 48)) << "with black text";
    EXPECT_NE(f.waiter.IsWake(), 1);
    f.Click(400, 300);
    // The second click, at fade + 200, ends the hold, so the run lasts about two fades plus those
    // 200 ms.
    const uint32_t end = f.RunToEnd();
    EXPECT_GE(end, 2 * fade + 200);
    EXPECT_LE(end, 2 * fade + 200 + 3 * StoryScreenFixture::kFrameMs);
}

TEST(DateScreen, SkippedEffectsShowTheDayOnlyInPassing)
{
    StoryScreenFixture f;
    const uint32_t story = f.Pixel(10, 10);
    CDateScreen screen(f.environment);
    ASSERT_TRUE(screen.Open(false, true, f.waiter));
    // With effects skipped, the whole screen passes within five frames and the story's pixel comes
    // back.
    EXPECT_LE(f.RunToEnd(), 5 * StoryScreenFixture::kFrameMs);
    EXPECT_EQ(f.Pixel(10, 10), story);
}

TEST(DateScreen, GoldenFrame)
{
    StoryScreenFixture f;
    // 901 is the 1 September case traced above, so the frame shows that date and weekday.
    f.variables.Set("日付", 901);
    CDateScreen screen(f.environment);
    ASSERT_TRUE(screen.Open(false, false, f.waiter));
    f.RunUntil(1500);
    EXPECT_TRUE(MatchesGoldenFrame(f.backBuffer.View(), GoldenFramePath("script/date-screen-8888.png")));
}

}  // namespace
