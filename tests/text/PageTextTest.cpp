#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/text/PageText.h"

namespace {

constexpr const char* kA = "\x82\xa0";       // "あ"
constexpr const char* kStop = "\x81\x42";    // "。"
constexpr const char* kKanji = "\x8a\xbf\x8e\x9a";  // "漢字"
constexpr const char* kRuby = "\x82\xa9\x82\xf1\x82\xb6";  // "かんじ"

struct Page {
    std::array<uint8_t, text_page::kSize> bytes{};
    TextStyle style;

    Page() { ClearPage(View()); }
    TextPage View() { return TextPage(bytes.data()); }
    PageOverflow Add(const std::string& text, const IconFinder& icons = {})
    {
        return AppendText(View(), style, text, icons, nullptr);
    }
    GlyphRecord Glyph(int i) { return View().Glyph(i); }
    int Count() { return View().GlyphCount(); }
};

std::string Repeat(const char* text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

// Line tops of 18-pixel glyphs: line k starts at 18k and its glyphs sit 9(k + 1) lower.
int LineY(int k) { return 18 * k + 9 * (k + 1); }

TEST(PageLayout, LineBreaks)
{
    const struct {
        std::string text;
        int glyph;  // the glyph to look at
        int x, line;
        int glyphWidth = 18;
    } cases[] = {
        // 34 full-width glyphs and a closing mark stay on one line of 35.
        {Repeat(kA, 34) + kStop, 34, 34 * 18, 0},
        // Any other 35th glyph goes to the next line.
        {Repeat(kA, 34) + kA, 34, 0, 1},
        // Never more than 35 glyphs, even of closing marks.
        {Repeat(kStop, 36), 35, 0, 1},
        // A line feed ends the line; two make an empty one.
        {std::string("A\nB"), 2, 0, 1},
        {std::string("A\n\nB"), 3, 0, 2},
        // A line feed right after an automatic wrap adds no empty line.
        {Repeat(kA, 34) + kStop + "\nB", 36, 0, 1},
        // The 800-pixel width wraps before the glyph that would cross it: one-byte glyphs
        // 162 wide fit four to a line.
        {Repeat("W", 10), 4, 0, 1, 324},
        {Repeat("W", 10), 3, 486, 0, 324},
    };
    for (const auto& c : cases) {
        Page page;
        page.style.glyphWidth = c.glyphWidth;
        page.Add(c.text);
        const GlyphRecord g = page.Glyph(c.glyph);
        EXPECT_EQ(g.x, c.x) << c.text.size() << " bytes, glyph " << c.glyph;
        EXPECT_EQ(g.y, LineY(c.line)) << c.text.size() << " bytes, glyph " << c.glyph;
    }
}

TEST(PageLayout, GlyphSizesFollowTheStyle)
{
    Page page;
    page.style.glyphWidth = 24;  // WinFontSize 6,6
    page.style.glyphHeight = 24;
    page.Add(std::string(kA) + "A\n");
    EXPECT_EQ(page.Glyph(0).width, 24);
    EXPECT_EQ(page.Glyph(0).height, 24);
    EXPECT_EQ(page.Glyph(1).width, 12);
    EXPECT_EQ(page.Glyph(1).x, 24);
    EXPECT_EQ(page.Glyph(2).width, 0);
    EXPECT_EQ(page.View().TextRight(), 36);
    EXPECT_EQ(page.View().TextBottom(), 9 + 24);

    // Sizes from any WinFontSize stay within the page.
    for (int size : {-40, 0, 100000}) {
        Page odd;
        odd.style.glyphWidth = odd.style.glyphHeight = size;
        odd.Add(Repeat(kA, 50));
        for (int i = 0; i < odd.Count(); ++i) {
            EXPECT_GE(odd.Glyph(i).width, 0);
            EXPECT_LE(odd.Glyph(i).x, 800) << size;
        }
    }
}

TEST(PageLayout, IconsTakeATwoByteCell)
{
    Page page;
    std::string asked;
    const IconFinder icons = [&](std::string_view key) {
        asked = std::string(key);
        return key == "star" ? 3 : -1;
    };
    page.Add("a{star}b", icons);
    ASSERT_EQ(page.Count(), 3);
    const GlyphRecord icon = page.Glyph(1);
    EXPECT_TRUE(icon.isIcon);
    EXPECT_EQ(icon.iconIndex, 3);
    EXPECT_EQ(icon.Text(), page_text::kIconText);
    EXPECT_EQ(icon.width, 18);
    EXPECT_EQ(page.Glyph(2).x, 9 + 18);

    // An unknown key keeps its cell without a picture; a long key is only looked up.
    Page unknown;
    unknown.Add("{" + std::string(300, 'k') + "}", icons);
    EXPECT_EQ(asked.size(), 300u);
    EXPECT_EQ(unknown.Count(), 1);
    EXPECT_EQ(unknown.Glyph(0).iconIndex, -1);

    // An unterminated "{" is plain text.
    Page open;
    open.Add("{sta", icons);
    EXPECT_EQ(open.Count(), 4);
    EXPECT_FALSE(open.Glyph(0).isIcon);
}

TEST(PageLayout, IconKeysAndRubyBasesAreReadByCharacter)
{
    // The second byte of "\x83\x7d" (a katakana "ma") is the byte of "}".
    const std::string key = "\x83\x7d\x81\x5b\x83\x4e";  // "マーク"
    const IconFinder icons = [&](std::string_view asked) { return asked == key ? 2 : -1; };
    Page page;
    page.Add("{" + key + "}x", icons);
    ASSERT_EQ(page.Count(), 2);
    EXPECT_EQ(page.Glyph(0).iconIndex, 2);
    EXPECT_EQ(page.Glyph(1).Text(), "x");

    // The ruby base counts the icon as two bytes, then the kanji.
    Page ruby;
    AppendRuby(ruby.View(), ruby.style, "{" + key + "}" + kKanji, kRuby, icons, nullptr);
    EXPECT_EQ(ruby.View().Ruby(0).baseBytes, 2 + 4);
    EXPECT_EQ(ruby.Count(), 3);
}

TEST(PageLayout, RubySpreadsOverItsBase)
{
    Page page;
    page.Add("A");
    AppendRuby(page.View(), page.style, kKanji, kRuby, {}, nullptr);
    ASSERT_EQ(page.View().RubyGlyphCount(), 3);
    // Base 36 wide at x 9, three 7-pixel marks: spare 15 less 7, gaps of 4.
    const int expected[] = {9 + 4, 9 + 15, 9 + 26};
    for (int j = 0; j < 3; ++j) {
        const GlyphRecord mark = page.View().RubyGlyph(j);
        EXPECT_EQ(mark.x, expected[j]) << j;
        EXPECT_EQ(mark.y, 2);
        EXPECT_EQ(mark.width, 7);
    }
    EXPECT_EQ(page.View().Ruby(0).baseBytes, 4);
    EXPECT_EQ(page.Glyph(1).y, 9);
}

TEST(PageLayout, OversizedTextIsCutInsideTheRecord)
{
    Page longLine;
    EXPECT_TRUE(longLine.Add(std::string(10000, 'a')).Any());
    EXPECT_LE(longLine.Count(), text_page::kMaxGlyphs);

    Page tenLines;
    const PageOverflow lines = tenLines.Add(Repeat("A\n", 12));
    EXPECT_TRUE(lines.lines);
    EXPECT_EQ(tenLines.Count(), 18);  // nine lines of a glyph and its line feed
    EXPECT_EQ(tenLines.Glyph(16).y, LineY(8));

    Page rubies;
    PageOverflow all;
    for (int i = 0; i < 500; ++i)
        all.Merge(AppendRuby(rubies.View(), rubies.style, "a", Repeat(kA, 7), {}, nullptr));
    EXPECT_TRUE(all.rubies);
    EXPECT_EQ(rubies.View().RubyCount(), text_page::kMaxRubies);
    EXPECT_EQ(rubies.View().RubyGlyphCount(), text_page::kMaxRubyGlyphs);

    // Recorded voices take the last three glyph records.
    Page voiced;
    voiced.View().SetVoiceName(0, "v001.ogg");
    voiced.Add(Repeat(kA, 250));
    EXPECT_EQ(voiced.Count(), text_page::kGlyphsBesideVoices);
    EXPECT_EQ(voiced.View().VoiceName(0), "v001.ogg");
}

}  // namespace
