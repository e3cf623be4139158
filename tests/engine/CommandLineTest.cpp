/*
 * Checks two command-line helpers: CommandLineUsesDib, which reports 1 when "-USEDIB" or "/USEDIB"
 * appears anywhere in the line, matched with case, and ParseFrameList, which takes only a comma
 * list of positive numbers.
 */
#include <gtest/gtest.h>

#include "game/engine/CommandLine.h"

namespace {

TEST(CommandLineTest, UseDibIsACaseSensitiveSubstring)
{
    struct Case {
        const char* line;
        int expected;
    } cases[] = {
        {"", 0},
        {"-USEDIB", 1},
        {"/USEDIB", 1},
        {"game.exe -USEDIB -other", 1},
        {"X/USEDIBY", 1},
        {"--USEDIBS", 1},
        {"-usedib", 0},
        {"/UseDib", 0},
        {"USEDIB", 0},
        {"-USESYSTEM", 0},
        {"/USEDI B", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLineUsesDib(c.line), c.expected) << c.line;
}

TEST(CommandLineTest, ShotFramesAreCommaSeparatedNumbersFromOne)
{
    std::vector<uint32_t> frames;
    EXPECT_TRUE(ParseFrameList("100,200", frames));
    EXPECT_EQ(frames, (std::vector<uint32_t>{100, 200}));
    EXPECT_TRUE(ParseFrameList("7", frames));
    EXPECT_EQ(frames, std::vector<uint32_t>{7});
    // Empty items, zero, signs, spaces, letters and a value beyond the range of uint32_t are all
    // refused.
    for (const char* bad : {"", "0", "1,", ",1", "1,,2", "-1", "1 2", "x", "99999999999"})
        EXPECT_FALSE(ParseFrameList(bad, frames)) << bad;
}

}  // namespace
