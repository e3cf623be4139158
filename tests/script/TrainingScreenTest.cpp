/*
 * Drives the training screen and its result variant through StoryScreenFixture, which steps time
 * in frames, feeds mouse input and reads back pixels and script variables. The layout tests check
 * which item lies under a point and which command number each item yields. The screen tests open a
 * CTrainingScreen, let time run and click, then check when the waiter is woken, what SEL_PID holds
 * and whether the picture faded back to the story. As the tests use it, Open's first flag selects
 * the result screen and its second selects skip mode; the last two arguments give the starting
 * pointer.
 */
#include <gtest/gtest.h>

#include "game/script/CTrainingScreen.h"
#include "game/script/TrainingLayout.h"
#include "tests/common/GoldenFrame.h"
#include "tests/script/StoryScreenFixture.h"

namespace {

using namespace training_layout;

// The fade length as the fixture counts it. Each fade-in and fade-out below is bounded by this,
// with up to three frames of slack for frame stepping.
const uint32_t kFade = StoryScreenFixture::FadeMs(CTrainingScreen::kFadeMs);

// The middle of item 1 to 10's row, and of the end button.
int ItemX() { return 520; }
// Rows are hit only strictly inside their edges, so the midpoint is used: row 1, whose edges the
// cases below place at 161 and 175, gives 168.
int ItemY(int item) { return item == kEndItem ? 390 : (kRows[size_t(item - 1)].top + kRows[size_t(item - 1)].bottom) / 2; }

TEST(TrainingLayout, ItemsUnderThePointerAndTheirCommandNumbers)
{
    struct Case {
        int x, y, item;
    };
    // Each case is a point and the item expected there, with 0 meaning none.
    const Case cases[] = {
        {475, 168, 1},  {474, 168, 0}, {563, 168, 1}, {564, 168, 0},  // x over 474, not over 563
        {500, 161, 0},  {500, 162, 1}, {500, 174, 1}, {500, 175, 0},  // y strictly inside
        {500, 176, 0},  {500, 177, 2}, {500, 224, 0}, {500, 225, 4},  // shared edges belong to neither
        {500, 335, 10}, {500, 336, 0}, {500, 200, 0},                 // the gap between rows 2 and 3
        {439, 373, kEndItem}, {567, 407, kEndItem}, {438, 390, 0}, {568, 390, 0}, {500, 372, 0}, {500, 408, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ItemAt(c.x, c.y), c.item) << c.x << ", " << c.y;

    // Item 1 gives command 0 and item 2 gives 1; from item 3 on, each item gives its own number,
    // so 2 is never produced.
    const int32_t commands[] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int item = 1; item <= kCommandRows; ++item) EXPECT_EQ(CommandOfItem(item), commands[item - 1]) << item;
    EXPECT_EQ(CommandOfItem(kEndItem), 11);
}

TEST(TrainingScreen, AClickOnAnOfferedItemEndsTheScreenWithItsCommandInSelPid)
{
    // Each pair is an item to click and the SEL_PID it should leave.
    for (const auto& [item, command] : {std::pair{1, 0}, {3, 3}, {10, 10}, {kEndItem, 11}}) {
        SCOPED_TRACE(item);
        StoryScreenFixture f;
        // Sampled before opening, so the final check can tell that the screen faded fully back
        // out.
        const uint32_t story = f.Pixel(10, 10);
        CTrainingScreen screen(f.environment);
        ASSERT_TRUE(screen.Open(false, false, f.waiter, 0, 0));
        // The click comes at 600 ms, so the screen must end one fade after it, within three
        // frames.
        f.RunUntil(600);
        f.Click(ItemX(), ItemY(item));
        const uint32_t end = f.RunToEnd();
        EXPECT_GE(end, 600 + kFade);
        EXPECT_LE(end, 600 + kFade + 3 * StoryScreenFixture::kFrameMs);
        EXPECT_EQ(f.variables.Get("SEL_PID"), command);
        EXPECT_EQ(f.Pixel(10, 10), story) << "faded back to the story";
    }
}

TEST(TrainingScreen, ACommandNotOfferedIsNeitherHighlightedNorClickable)
{
    StoryScreenFixture f;  // A_01_CMD (item 2) is 0
    CTrainingScreen screen(f.environment);
    // The pointer starts over item 3, an offered command, so that row is drawn highlighted while
    // item 1 shows the normal look.
    ASSERT_TRUE(screen.Open(false, false, f.waiter, ItemX(), ItemY(3)));
    f.RunUntil(600);
    const uint32_t highlighted = f.Pixel(ItemX(), ItemY(3));
    const uint32_t normal = f.Pixel(ItemX(), ItemY(1));
    EXPECT_NE(highlighted, normal) << "the offered command under the pointer is highlighted";

    // Moving onto item 2, which is not offered, clears the highlight from item 3 and leaves item 2
    // normal.
    f.MoveTo(ItemX(), ItemY(2));
    f.Frame();
    EXPECT_EQ(f.Pixel(ItemX(), ItemY(2)), normal);
    EXPECT_EQ(f.Pixel(ItemX(), ItemY(3)), normal);
    f.Click(ItemX(), ItemY(2));
    f.RunUntil(2000);
    // The waiter was never woken and SEL_PID kept -1, so the click on item 2 neither ended the
    // screen nor chose anything.
    EXPECT_NE(f.waiter.IsWake(), 1);
    EXPECT_EQ(f.variables.Get("SEL_PID"), -1);

    // A press outside the items and a release over one is no click on it either.
    f.Send(WM_LBUTTONDOWN, 100, 100);
    f.Send(WM_LBUTTONUP, ItemX(), ItemY(1));
    f.Frame();
    // Pressing over item 4 and releasing over item 1 counts as a click on item 1, whose command is
    // 0.
    f.Send(WM_LBUTTONDOWN, ItemX(), ItemY(4));
    f.MoveTo(ItemX(), ItemY(1));
    f.Send(WM_LBUTTONUP, ItemX(), ItemY(1));
    f.RunToEnd();
    EXPECT_EQ(f.variables.Get("SEL_PID"), 0) << "press anywhere, release over the item";
}

TEST(TrainingScreen, OutsideTheThreeGroupsNoCommandIsOfferedButTheEndButtonIs)
{
    StoryScreenFixture f;
    // 3 lies outside the three groups, so item 1 is not offered and its click is ignored.
    f.variables.Set("SEL_CID", 3);
    CTrainingScreen screen(f.environment);
    ASSERT_TRUE(screen.Open(false, false, f.waiter, 0, 0));
    f.RunUntil(600);
    f.Click(ItemX(), ItemY(1));
    f.RunUntil(1500);
    EXPECT_NE(f.waiter.IsWake(), 1);
    EXPECT_FALSE(f.HasWhite(150, 154, 40, 184)) << "no group, no parameters";
    f.Click(ItemX(), ItemY(kEndItem));
    f.RunToEnd();
    EXPECT_EQ(f.variables.Get("SEL_PID"), 11);
    EXPECT_EQ(f.variables.Get("SEL_CID"), 3);
}

TEST(TrainingScreen, PicturesThatDoNotLoadLeaveTheirPlacesShowingTheStory)
{
    // Built with false so the screen's pictures do not load; the panel point must then still show
    // the story beneath.
    StoryScreenFixture f(false);
    const uint32_t storyAtPanel = f.Pixel(450, 200);
    CTrainingScreen screen(f.environment);
    ASSERT_TRUE(screen.Open(false, false, f.waiter, 0, 0));
    f.RunUntil(600);
    EXPECT_EQ(f.Pixel(450, 200), storyAtPanel);
    EXPECT_TRUE(f.HasWhite(518, 116, 39, 24)) << "the numbers are still drawn";
    f.Click(ItemX(), ItemY(kEndItem));
    f.RunToEnd();
    EXPECT_EQ(f.variables.Get("SEL_PID"), 11);
}

TEST(ResultScreen, BlinksTheDifferencesTwiceThenFadesOut)
{
    StoryScreenFixture f;
    CTrainingScreen screen(f.environment);
    // Opened as the result screen with the pointer over item 1, so the check below can show that
    // nothing is highlighted.
    ASSERT_TRUE(screen.Open(true, false, f.waiter, ItemX(), ItemY(1)));
    // After the fade-in a step every 300 ms: differences, none, differences, none.
    const std::pair<uint32_t, bool> shown[] = {
        {kFade + 150, false}, {kFade + 450, true}, {kFade + 750, false}, {kFade + 1050, true}};
    // Each sample sits 150 ms inside a 300 ms step, so frame rounding cannot land it on a
    // boundary.
    for (const auto& [ms, numbers] : shown) {
        f.RunUntil(ms);
        EXPECT_EQ(f.HasWhite(518, 116, 39, 24), numbers) << "stamina at " << ms;
        EXPECT_EQ(f.HasWhite(150, 154, 39, 184), numbers) << "parameters at " << ms;
    }
    EXPECT_EQ(f.Pixel(ItemX(), ItemY(1)), f.Pixel(ItemX(), ItemY(3))) << "no highlight under the pointer";
    const uint32_t end = f.RunToEnd();
    // The blinking ends after four steps of kBlinkMs. The fade-out follows, then up to three
    // frames of slack.
    const uint32_t lastStep = kFade + 4 * CTrainingScreen::kBlinkMs;
    EXPECT_GE(end, lastStep + kFade);
    EXPECT_LE(end, lastStep + kFade + 3 * StoryScreenFixture::kFrameMs);
    EXPECT_EQ(f.variables.Get("SEL_PID"), -1) << "the result screen chooses nothing";
}

TEST(ResultScreen, AClickEndsTheBlinking)
{
    StoryScreenFixture f;
    CTrainingScreen screen(f.environment);
    ASSERT_TRUE(screen.Open(true, false, f.waiter, 0, 0));
    f.RunUntil(kFade + 400);
    // The click 400 ms into the blinking cuts the four steps short, and the screen ends one fade
    // later.
    f.Click(100, 100);
    EXPECT_LE(f.RunToEnd(), kFade + 400 + kFade + 3 * StoryScreenFixture::kFrameMs);
}

TEST(ResultScreen, InSkipModeNeitherFadesNorBlinks)
{
    StoryScreenFixture f;
    const uint32_t story = f.Pixel(10, 10);
    CTrainingScreen screen(f.environment);
    ASSERT_TRUE(screen.Open(true, true, f.waiter, 0, 0));
    // One frame is enough in skip mode, because no fade-in comes before the panel.
    f.Frame();
    EXPECT_EQ(f.Pixel(100, 250), 0x5A2878u) << "the parameter panel is in after one frame";
    bool numbers = false;
    // Runs until the waiter wakes, with 1000 ms as a guard, and notes whether the numbers ever
    // appeared.
    while (f.waiter.IsWake() != 1 && f.elapsed < 1000) {
        f.Frame();
        numbers |= f.HasWhite(518, 116, 39, 24);
    }
    // Ending within five frames shows there was neither a fade nor any blinking.
    EXPECT_LE(f.elapsed, 5 * StoryScreenFixture::kFrameMs);
    EXPECT_FALSE(numbers);
    EXPECT_EQ(f.Pixel(10, 10), story);
}

TEST(TrainingScreen, GoldenFramesOfTheTrainingScreenWithACommandHoveredAndOfTheResult)
{
    {
        StoryScreenFixture f;
        CTrainingScreen screen(f.environment);
        // With the pointer over item 4, the hovered golden frame shows that row highlighted.
        ASSERT_TRUE(screen.Open(false, false, f.waiter, ItemX(), ItemY(4)));
        f.RunUntil(700);
        EXPECT_TRUE(MatchesGoldenFrame(f.backBuffer.View(), GoldenFramePath("script/training-hovered-8888.png")));
    }
    {
        StoryScreenFixture f;
        CTrainingScreen screen(f.environment);
        ASSERT_TRUE(screen.Open(true, false, f.waiter, 0, 0));
        f.RunUntil(kFade + 450);  // showing the differences
        EXPECT_TRUE(MatchesGoldenFrame(f.backBuffer.View(), GoldenFramePath("script/training-result-8888.png")));
    }
}

}  // namespace
