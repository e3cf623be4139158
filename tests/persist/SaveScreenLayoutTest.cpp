// The save screen's layout: which page button and slot a point hits, the save numbers of the
// slots, and how a slot's texts break into lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persist/CSaveLoadScreen.h"
#include "game/persist/SaveSlotText.h"

TEST(SaveScreenLayoutTest, PointsHitTheInsideOfSlotFramesAndWholePageButtons)
{
    struct Case {
        int x, y, slot, page;
    };
    const Case cases[] = {
        // The last slot frame (92, 376) counts from x 93 to 416 and y 377 to 459.
        {93, 377, 5, 0}, {416, 459, 5, 0}, {92, 400, 0, 0}, {417, 400, 0, 0}, {200, 376, 0, 0}, {200, 460, 0, 0},
        {295, 24, 1, 0}, {500, 150, 2, 0}, {300, 250, 3, 0}, {300, 330, 4, 0},
        // Page buttons, 61 x 45 from their corner.
        {146, 34, 0, 1}, {206, 78, 0, 1}, {207, 34, 0, 0}, {211, 34, 0, 2}, {16, 147, 0, 6}, {141, 303, 0, 12},
        {142, 303, 0, 0}, {5, 5, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSaveLoadScreen::SlotAt(c.x, c.y), c.slot) << c.x << "," << c.y;
        EXPECT_EQ(CSaveLoadScreen::PageAt(c.x, c.y), c.page) << c.x << "," << c.y;
    }
    EXPECT_EQ(CSaveLoadScreen::SaveNumber(1, 1), 1);
    EXPECT_EQ(CSaveLoadScreen::SaveNumber(2, 1), 6);
    EXPECT_EQ(CSaveLoadScreen::SaveNumber(12, 5), 60);
}

TEST(SaveScreenLayoutTest, SlotTextsBreakAfter34BytesOrAtALineFeedIntoTwoLinesAtMost)
{
    const std::string a34(34, 'a');
    const std::string kanji17 = [] {
        std::string s;
        for (int i = 0; i < 17; ++i) s += "漢";
        return s;
    }();
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"short", {"short"}},
        {a34, {a34}},
        {a34 + "b", {a34, "b"}},
        {a34 + a34 + "cut", {a34, a34}},
        {"one\r\ntwo\r\nthree", {"one", "two"}},
        {"\r\nafter", {"", "after"}},
        {"end\r\n", {"end"}},
        // A character that would cross the mark begins the next line.
        {"a" + kanji17, {"a" + kanji17.substr(0, 32), "漢"}},
        {kanji17 + "x", {kanji17, "x"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SlotTextLines(c.text), c.lines) << c.text;
}
