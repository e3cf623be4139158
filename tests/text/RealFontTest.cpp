// Text through the desktop font engine: FreeType glyphs of the IPA faces that the game's
// face names resolve to.
#include <algorithm>
#include <numeric>

#include "platform/fonts/FreeTypeFontEngine.h"
#include "tests/common/GoldenFrame.h"
#include "tests/text/TextFixture.h"

namespace {

using namespace pixel;

int MarkCount(const platform::GlyphImage* glyph)
{
    // Sums the mark values of a glyph. A null glyph counts as 0, so a failed render compares as
    // empty instead of being dereferenced.
    return glyph ? std::accumulate(glyph->marks.begin(), glyph->marks.end(), 0) : 0;
}

class RealFont : public ::testing::Test {
protected:
    // A function-local static gives every test the same engine, built on first use, so faces are
    // resolved once for the whole run.
    static platform::FreeTypeFontEngine& Fonts()
    {
        static platform::FreeTypeFontEngine fonts;
        return fonts;
    }
};

TEST_F(RealFont, GameFaceNamesResolveToInstalledJapaneseFaces)
{
    platform::FreeTypeFontEngine& fonts = Fonts();
    // Each face name the game uses must resolve. The resolved file is printed for any that does
    // not.
    for (const char* face : {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝"})
        EXPECT_TRUE(fonts.HasFace(face)) << fonts.FaceFile(face);
    // Gothic and Mincho, and the fixed and proportional forms, must map to distinct files rather
    // than all to one fallback.
    EXPECT_NE(fonts.FaceFile("ＭＳ ゴシック"), fonts.FaceFile("ＭＳ 明朝"));
    EXPECT_NE(fonts.FaceFile("ＭＳ ゴシック"), fonts.FaceFile("ＭＳ Ｐゴシック"));
    EXPECT_NE(fonts.FaceFile("ＭＳ 明朝"), fonts.FaceFile("ＭＳ Ｐ明朝"));
    // Unknown names fall back to the Gothic face.
    EXPECT_FALSE(fonts.HasFace("No Such Face 42"));
    EXPECT_EQ(fonts.FaceFile("No Such Face 42"), fonts.FaceFile("ＭＳ ゴシック"));
    // The fallback still draws: more than 20 in total marks for one character at height 24.
    EXPECT_GT(MarkCount(fonts.Render({"No Such Face 42", 24, 0, 0}, "あ")), 20);
}

TEST_F(RealFont, GlyphsFollowHeightWidthAndWeight)
{
    platform::FreeTypeFontEngine& fonts = Fonts();
    // The request fields run face, height, width, weight, as the following checks use them.
    const platform::GlyphImage* glyph = fonts.Render({"ＭＳ ゴシック", 24, 0, 0}, "あ");
    ASSERT_NE(glyph, nullptr);
    // Inside its 24-pixel cell, below the cell's top.
    EXPECT_GE(glyph->top, 0);
    // The glyph must fit inside its 24-pixel cell.
    EXPECT_LE(glyph->top + glyph->height, 24);
    EXPECT_GE(glyph->left, 0);
    const int regular = MarkCount(glyph);
    const int regularWidth = glyph->width;
    // Weight 700 adds ink, width 6 narrows the glyph, and height 48 at least doubles the marks,
    // which is a loose bound since area grows faster.
    EXPECT_GT(MarkCount(fonts.Render({"ＭＳ ゴシック", 24, 0, 700}, "あ")), regular);
    EXPECT_LT(fonts.Render({"ＭＳ ゴシック", 24, 6, 0}, "あ")->width, regularWidth);
    EXPECT_GT(MarkCount(fonts.Render({"ＭＳ ゴシック", 48, 0, 0}, "あ")), 2 * regular);
    EXPECT_GT(MarkCount(fonts.Render({"ＭＳ 明朝", 24, 0, 0}, "A")), 0);
    // A space still yields a glyph record, unlike the requests below that cannot be met.
    EXPECT_NE(fonts.Render({"ＭＳ ゴシック", 24, 0, 0}, " "), nullptr);  // a glyph with no marks
}

TEST_F(RealFont, RequestsThatCannotBeMetDrawNothing)
{
    platform::FreeTypeFontEngine& fonts = Fonts();
    // Height 0, and anything above kMaxHeight, gives null instead of a glyph.
    EXPECT_EQ(fonts.Render({"ＭＳ ゴシック", 0, 0, 0}, "あ"), nullptr);
    EXPECT_EQ(fonts.Render({"ＭＳ ゴシック", platform::FontEngine::kMaxHeight + 1, 0, 0}, "あ"), nullptr);
    // Malformed or multi-character strings also give null, so callers must handle a missing glyph.
    EXPECT_EQ(fonts.Render({"ＭＳ ゴシック", 24, 0, 0}, "\x82"), nullptr);      // a lone lead byte
    EXPECT_EQ(fonts.Render({"ＭＳ ゴシック", 24, 0, 0}, "\x82\x20"), nullptr);  // a trail byte below 0x40
    EXPECT_EQ(fonts.Render({"ＭＳ ゴシック", 24, 0, 0}, "AB"), nullptr);        // two characters
    EXPECT_EQ(fonts.Render({"ＭＳ ゴシック", 24, 0, 0}, ""), nullptr);
}

TEST_F(RealFont, DrawsANonEmptyGlyphInEveryModeAndFormat)
{
    CTextRenderer renderer(Fonts());
    // Drawing is checked only after Prepare reports 0.
    ASSERT_EQ(renderer.Prepare(), 0);
    renderer.SetCellSize(24, 24);
    renderer.SetPosition(2, 2);
    // Modes 0, 2, 3 and 4 are exercised, each in every surface format, through both DrawString and
    // DrawChar.
    for (int mode : {0, 2, 3, 4}) {
        renderer.SetMode(mode);
        for (int format : kAllFormats) {
            auto s = MakeSurface(format, 28, 28);
            renderer.DrawString(s.get(), "あ");
            // More than 30 changed pixels means a real glyph reached the surface, not a stray
            // pixel.
            EXPECT_GT(ChangedPixels(*s), 30) << mode << " " << format;
            auto t = MakeSurface(format, 28, 28);
            renderer.DrawChar(t.get(), "あ");
            EXPECT_GT(ChangedPixels(*t), 30) << mode << " " << format;
        }
    }
}

TEST_F(RealFont, OneLineOfMixedTextInEachMode)
{
    CTextRenderer renderer(Fonts());
    ASSERT_EQ(renderer.Prepare(), 0);
    auto s = MakeSurface(kFormat8888, 200, 96);
    // An opaque blue background with a full plane makes the golden frame record text blended onto
    // a known colour.
    s->FillRect(0, 0, 200, 96, 30, 60, 120);
    s->GetAlphaPlane()->Fill(255);
    renderer.SetCellSize(18, 18);
    renderer.SetColour(255, 240, 200);
    renderer.SetFace("ＭＳ ゴシック");
    for (int mode : {0, 2, 3, 4}) {
        renderer.SetMode(mode);
        // Rows sit 23 pixels apart with mode 1 skipped: mode 0 at y 3, 2 at 26, 3 at 49 and 4 at
        // 72. 72 + 18 fits the 96-pixel surface.
        renderer.SetPosition(4, 3 + 23 * (mode == 0 ? 0 : mode - 1));
        renderer.DrawString(s.get(), "漢字とかなとASCII 123");
    }
    EXPECT_TRUE(MatchesGoldenFrame(s->View(), GoldenFramePath("text/line-modes-8888.png")));
}

}  // namespace
