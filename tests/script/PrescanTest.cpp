/*
 * Checks PrescanScript, which splits script text into logical lines and fills a label table in one
 * pass. A parameterised suite pairs text with the lines and (name, line index) labels it should
 * give, covering command brackets, comments, speaker names, Shift_JIS trail bytes and unterminated
 * constructs. Further cases check the recorded source line numbers and the limits on long or
 * binary input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/script/PrescanScript.h"

namespace {

struct PrescanCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, int>> labels;
};

// Lets gtest print a failing case by its name instead of dumping the text's bytes.
void PrintTo(const PrescanCase& c, std::ostream* os)
{
    *os << c.name;
}

// A text run still open at the end of the text becomes a line even when it is empty, so
// text ending in CR LF leaves one empty line behind it.
std::vector<std::string> LinesOf(const ScriptLines& lines)
{
    std::vector<std::string> out;
    for (int i = 0; i < lines.Count(); ++i) out.emplace_back(lines.Fetch(i)->text);
    return out;
}

class PrescanCases : public ::testing::TestWithParam<PrescanCase> {};

TEST_P(PrescanCases, SplitsIntoLogicalLines)
{
    const PrescanCase& c = GetParam();
    ScriptLines lines;
    LabelTable labels;
    // The same pass that collects the lines also records each label against the line it precedes.
    PrescanScript(c.text, lines, labels);
    EXPECT_EQ(LinesOf(lines), c.lines);
    std::vector<std::pair<std::string, int>> found;
    // Labels are compared as (name, line index) pairs in table order. For example, [end] after two
    // lines gets index 2.
    for (const LabelEntry& e : labels.Entries()) found.emplace_back(e.name, e.lineIndex);
    EXPECT_EQ(found, c.labels);
}

// "ゼ" is 0x83 0x5B: its trail byte equals ASCII "[", which must not start a label.
INSTANTIATE_TEST_SUITE_P(
    Script, PrescanCases,
    ::testing::Values(
        PrescanCase{"ParenthesisedGreaterStaysInCommand", "<If end,(a>3)>\r\n", {"<If end,(a>3)>"}, {}},
        PrescanCase{"GreaterEndsCommand", "<a>b>\r\n", {"<a>", "b>", ""}, {}},
        PrescanCase{"TextCommandText", "text<KW>more", {"text", "<KW>", "more"}, {}},
        PrescanCase{"SlashSplitsText", "a/b\r\n", {"a", "/b", ""}, {}},
        PrescanCase{"TextThenCommandOnNextLineGivesEmptyLine", "hello\r\n<KW>\r\n", {"hello", "", "<KW>"}, {}},
        PrescanCase{"TwoTextLinesThenKW", "one\r\ntwo\r\n<KW>", {"one", "two", "", "<KW>"}, {}},
        PrescanCase{"LineComment", "// note <KW>\r\n<CR>", {"<CR>"}, {}},
        PrescanCase{"BlockCommentAcrossLines", "/* a\r\n<KW> */<CR>", {"<CR>"}, {}},
        PrescanCase{"UnterminatedBlockCommentEndsScan", "<CR>/* never closed <KW>", {"<CR>"}, {}},
        PrescanCase{"UnterminatedCommandDropped", "<CR><KW", {"<CR>"}, {}},
        PrescanCase{"UnterminatedLabelDropped", "<CR>[lab", {"<CR>"}, {}},
        PrescanCase{"SpeakerName", "【ミナ】こんにちは", {"【ミナ】", "こんにちは"}, {}},
        PrescanCase{"UnterminatedSpeakerStillALine", "【ミナ", {"【ミナ"}, {}},
        PrescanCase{"TextBeforeSpeakerEndsRun", "あ【ミナ】", {"あ", "【ミナ】"}, {}},
        PrescanCase{"TrailByteIsNotBracket", "ゼ<KW>", {"ゼ", "<KW>"}, {}},
        PrescanCase{"TrailByteIsNotBracketInsideText", "aゼb\r\n", {"aゼb", ""}, {}},
        PrescanCase{"LabelWithSpaces", "[my label]<KW>", {"<KW>"}, {{"my label", 0}}},
        PrescanCase{"FirstLabelDefinitionWins", "[a]<CR>[a]<KW>", {"<CR>", "<KW>"}, {{"a", 0}}},
        PrescanCase{"LabelOnLastLine", "<CR>\r\n<KW>\r\n[end]", {"<CR>", "<KW>"}, {{"end", 2}}},
        PrescanCase{"EmptyText", "", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Prescan, RecordsSourceLines)
{
    ScriptLines lines;
    LabelTable labels;
    PrescanScript("<CR>\r\n/* x\r\ny */\r\ntext\r\n<KW>", lines, labels);
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines.Fetch(0)->sourceLine, 1);
    EXPECT_EQ(lines.Fetch(1)->sourceLine, 4);  // "text"
    EXPECT_EQ(lines.Fetch(3)->sourceLine, 5);  // "<KW>"
    // Indices past the end or below zero return null rather than a line.
    EXPECT_FALSE(lines.Fetch(4));
    EXPECT_FALSE(lines.Fetch(-1));
}

TEST(Prescan, HostileInputStaysBounded)
{
    ScriptLines lines;
    LabelTable labels;
    // A 10 000-byte text line and a 1000-byte label are cut, not overflowed.
    const std::string longText(10000, 'x');
    const std::string longLabel(1000, 'L');
    PrescanScript(longText + "\r\n[" + longLabel + "]<KW>", lines, labels);
    EXPECT_EQ(lines.Fetch(0)->text.size(), ScriptLines::kMaxLineBytes);
    ASSERT_EQ(labels.Entries().size(), 1u);
    EXPECT_EQ(labels.Find(longLabel), 2);

    // Binary bytes, a lead byte at the very end, NULs.
    std::string binary;
    // Because 37 is odd, i * 37 & 0xFF goes through all 256 byte values, NUL and lead bytes
    // included, in every run of 256.
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 37) & 0xFF));
    // The text ends on a lead byte with no trail byte after it.
    binary.push_back(static_cast<char>(0x81));
    PrescanScript(binary, lines, labels);
    for (int i = 0; i < lines.Count(); ++i) EXPECT_LE(lines.Fetch(i)->text.size(), ScriptLines::kMaxLineBytes);
}

}  // namespace
