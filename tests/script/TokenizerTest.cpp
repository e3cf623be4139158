/*
 * Checks how a script line in angle brackets is split into a keyword and arguments, and the caps
 * on their sizes and counts. It also checks how keywords are looked up in the command table. Each
 * case runs the tokenizer into a fresh ScriptCommand and compares the pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/script/CommandTable.h"
#include "game/script/ScriptCommand.h"

namespace {

// Flattens a parsed command into the keyword followed by each argument, so one vector comparison
// covers both.
std::vector<std::string> Tokens(const std::string& line)
{
    ScriptCommand command;
    TokenizeCommand(line, command);
    std::vector<std::string> out{command.keyword};
    for (int i = 0; i < command.argCount; ++i) out.emplace_back(command.Arg(i));
    return out;
}

TEST(Tokenizer, Cases)
{
    // Rules the cases pin down: spaces inside an argument vanish ("1 2" gives "12"), and empty
    // arguments between or after commas are kept. A '(' opening an argument is dropped, along with
    // the ')' that closes that same argument; between them '>' does not end the line, but ','
    // still splits. A missing '>' ends the command at the end of the text.
    const struct {
        const char* line;
        std::vector<std::string> tokens;
    } cases[] = {
        {"<KW>", {"KW"}},
        {"<KW >", {"KW"}},
        {"<Mov x, 1 2>", {"Mov", "x", "12"}},
        {"<If end,(a>3)>", {"If", "end", "a>3"}},
        {"<If L1,a=1,&,b=2,|,c=3>", {"If", "L1", "a=1", "&", "b=2", "|", "c=3"}},
        {"<SltAdd 0,,text>", {"SltAdd", "0", "", "text"}},
        {"<Foo a,>", {"Foo", "a", ""}},
        {"<Foo (a,b)>", {"Foo", "a", "b)"}},
        {"<Foo x(y)>", {"Foo", "x(y)"}},
        {"<Foo a", {"Foo", "a"}},
        {"<Foo ", {"Foo"}},
        // A trail byte equal to '>', ',', '(' or a space belongs to its character.
        {"<\x81 B>", {"\x81 B"}},
        {"<Foo \x83\x3e,\x83\x2c>", {"Foo", "\x83\x3e", "\x83\x2c"}},
        {"<Foo (\x83\x3e)>", {"Foo", "\x83\x3e"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Tokens(c.line), c.tokens) << c.line;
}

TEST(Tokenizer, LimitsWithoutOverflow)
{
    ScriptCommand command;
    // There are 61 arguments in all: 300 'a's, then the numbers 0 to 59. Both the keyword and the
    // first argument are too long.
    std::string line = "<" + std::string(400, 'K') + " " + std::string(300, 'a');
    for (int i = 0; i < 60; ++i) line += "," + std::to_string(i);
    line += ">";
    TokenizeCommand(line, command);
    EXPECT_EQ(command.keyword.size(), ScriptCommand::kMaxTextBytes);
    EXPECT_EQ(command.argCount, ScriptCommand::kMaxArguments);
    EXPECT_EQ(command.Arg(0).size(), ScriptCommand::kMaxTextBytes);
    // Index 0 holds the 'a's, so index i holds the number i-1 and Arg(39) is the last one kept;
    // past the count Arg gives an empty string.
    EXPECT_EQ(command.Arg(39), "38");
    EXPECT_EQ(command.Arg(40), "");

    // A two-byte character that would cross the limit is left out, with all after it.
    ScriptCommand cut;
    TokenizeCommand("<Foo " + std::string(258, 'a') + "\x82\xa0" "b>", cut);
    EXPECT_EQ(cut.Arg(0), std::string(258, 'a'));
}

TEST(CommandTable, KeywordsMatchWholeWithoutCase)
{
    ASSERT_NE(FindCommand("jumpr"), nullptr);
    EXPECT_EQ(FindCommand("jumpr")->id, CommandId::JumpR);
    EXPECT_EQ(FindCommand("/winfontcolor")->id, CommandId::WinFontColorReset);
    // A prefix of a keyword finds nothing: the match is on the whole word, and only letter case is
    // ignored.
    EXPECT_EQ(FindCommand("Jum"), nullptr);
    EXPECT_EQ(FindCommand("名前"), nullptr);
    EXPECT_EQ(FindCommand("RenderUpdate")->result, ScriptResult::RENDER_UPDATE);
}

}  // namespace
