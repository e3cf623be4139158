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

}  // namespace
