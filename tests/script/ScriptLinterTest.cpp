/*
 * Tests ScriptLinter, which checks a script's text and reports findings as a source line and a
 * message. The linter reaches other scripts through a callback. Findings serves them from a map
 * and flattens each finding to "line: message" so whole lists can be compared.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/script/ScriptLinter.h"

namespace {

std::vector<std::string> Findings(const std::string& text, const std::map<std::string, std::string>& others = {})
{
    // An empty result means a script name missing from the map, which the linter reports as "not
    // found".
    ScriptLinter linter([&](std::string_view name, std::string& out) {
        const auto it = others.find(std::string(name));
        if (it == others.end()) return false;
        out = it->second;
        return true;
    });
    std::vector<std::string> out;
    for (const LintFinding& f : linter.Check(text)) out.push_back(std::to_string(f.sourceLine) + ": " + f.message);
    return out;
}

TEST(ScriptLinter, CleanScriptHasNoFindings)
{
    // The '>' inside "(x>3)" does not close the If command, and JumpR may enter sub because sub
    // ends in Return.
    EXPECT_TRUE(Findings("[top]\r\n<Mov x,1>\r\n<If top,(x>3)>\r\n<JumpR sub>\r\n#\r\n[sub]<Return>").empty());
}

TEST(ScriptLinter, ReportsEachKindWithItsSourceLine)
{
    const std::string script =
        "<Bogus 1>\r\n"           // 1
        "<Mov x>\r\n"             // 2
        "<Jump nowhere>\r\n"      // 3
        "<JumpR here>\r\n"        // 4: this script has no Return
        "[here]<SltAdd 0,gone,行く>\r\n"  // 5
        "<Jump a,other.txt>\r\n"  // 6
        "<Jump a,lost.txt>\r\n"   // 7
        "<JumpR b,other.txt>\r\n";  // 8
    const std::vector<std::string> expected = {
        "1: unknown keyword 'Bogus'",
        "2: Mov takes 2 arguments, not 1",
        "3: jump to missing label 'nowhere'",
        "4: JumpR into this script, which has no Return",
        "5: jump to missing label 'gone'",
        "7: script 'lost.txt' not found",
        "8: jump to missing label 'b' in 'other.txt'",
        "8: JumpR into 'other.txt', which has no Return",
    };
    EXPECT_EQ(Findings(script, {{"other.txt", "[a]<KW>\r\n#"}}), expected);
}

TEST(ScriptLinter, ReportsConstructsTheEndCutsOffWhereTheyStart)
{
    // An unclosed label or command is reported on the line where it starts; the '>' after "(1"
    // sits inside parentheses and does not close the command.
    EXPECT_EQ(Findings("<Mov x,1>\r\n[top\r\n<Mov x,2>\r\n"), std::vector<std::string>{"2: label without ']' (the game drops it)"});
    EXPECT_EQ(Findings("text\r\n<Mov x,(1>\r\n"),
              std::vector<std::string>{"2: command without '>' (the game drops it)"});
    EXPECT_EQ(Findings("<Bogus>\r\n\r\n/* to do\r\n<Mov x,1>\r\n"),
              (std::vector<std::string>{"1: unknown keyword 'Bogus'",
                                        "3: '/*' without '*/' (the rest of the script is a comment)"}));
}

}  // namespace
