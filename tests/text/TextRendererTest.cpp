// The renderer's state and the placement of characters: setters and their clamping,
// advances, clipping, text output by pairs, and texts that are not well formed.
#include <climits>
#include <string>

#include "game/base/CLog.h"
#include "tests/text/TextFixture.h"

namespace {

using namespace pixel;

class TextRenderer : public TextFixture {
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        fonts.SetAnyGlyph({"#"});
        renderer.SetColour(255, 255, 255);
    }

    // The columns of row y whose pixels were drawn.
    static std::vector<int> DrawnColumns(CDirectDrawSurface& s, int y)
    {
        std::vector<int> columns;
        for (int x = 0; x < s.GetWidth(); ++x)
            if (GetRaw(s, x, y) != 0) columns.push_back(x);
        return columns;
    }
};

TEST_F(TextRenderer, SettersClampWhatTheyAreGiven)
{
    auto s = Surface(kFormat8888);
    renderer.SetColour(300, -5, 128);
    renderer.SetCellSize(10, 12);
    for (auto [given, weight] : {std::pair{-3, 0}, std::pair{4, 400}, std::pair{15, 1000}}) {
        renderer.SetWeight(given);
        renderer.DrawString(s.get(), "A");
        EXPECT_EQ(fonts.requests().back().weight, weight) << given;
    }
    EXPECT_EQ(GetRaw(*s, 0, 0), 0xFF0080u);
    EXPECT_EQ(fonts.requests().back().height, 12);
    EXPECT_EQ(fonts.requests().back().width, 0);

    // Below 0 is plain; the supersampled modes ask for twice the height.
    renderer.SetMode(-4);
    renderer.DrawString(s.get(), "A");
    EXPECT_EQ(fonts.requests().back().height, 12);
    renderer.SetMode(CTextRenderer::kModeAntialiasedOutlined);
    renderer.DrawString(s.get(), "A");
    EXPECT_EQ(fonts.requests().back().height, 24);
    // Above 6 is 6, which draws nothing.
    renderer.SetMode(99);
    const size_t asked = fonts.requests().size();
    renderer.DrawString(s.get(), "A");
    EXPECT_EQ(fonts.requests().size(), asked);

    // A negative cell is empty: nothing to draw.
    auto t = Surface(kFormat8888);
    renderer.SetMode(CTextRenderer::kModePlain);
    renderer.SetCellSize(-1, -1);
    renderer.DrawString(t.get(), "AB");
    renderer.DrawChar(t.get(), "A");
    EXPECT_EQ(ChangedPixels(*t), 0);
}

TEST_F(TextRenderer, FaceNamesAreCutOnACharacterBoundaryAndMissingOnesLoggedOnce)
{
    auto s = Surface(kFormat8888);
    // 1 + 16 x 2 bytes: cutting at 31 would split the last character.
    renderer.SetFace("aあいうえおかきくけこさしすせそた");
    renderer.DrawString(s.get(), "A");
    EXPECT_EQ(fonts.requests().back().face, "aあいうえおかきくけこさしすせそ");

    fonts.SetMissingFace("Nowhere");
    renderer.SetFace("Nowhere");
    EXPECT_NE(g_errorLog.GetLastMessage().find("\"Nowhere\""), std::string::npos);
    g_errorLog.Write("marker");
    renderer.SetFace("ＭＳ ゴシック");
    renderer.SetFace("Nowhere");
    EXPECT_EQ(g_errorLog.GetLastMessage(), "marker");
    renderer.DrawString(s.get(), "A");
    EXPECT_EQ(fonts.requests().back().face, "Nowhere");
}

TEST_F(TextRenderer, OneByteCharactersAdvanceHalfACell)
{
    renderer.SetCellSize(18, 18);
    struct Case {
        const char* text;
        std::vector<int> columns;
    };
    for (const Case& c : {Case{"AB", {5, 14}}, Case{"あA", {5, 23}}, Case{"AあB", {5, 14, 32}}}) {
        for (int mode : {CTextRenderer::kModePlain, CTextRenderer::kModeAntialiased}) {
            auto s = Surface(kFormat8888, 48, 4);
            renderer.SetMode(mode);
            renderer.SetPosition(5, 1);
            renderer.DrawString(s.get(), c.text);
            EXPECT_EQ(DrawnColumns(*s, 1), c.columns) << c.text << " mode " << mode;
        }
    }
}

TEST_F(TextRenderer, CellsAreCutToTheTarget)
{
    fonts.SetAnyGlyph({"########", "########", "########", "########", "########", "########", "########", "########"});
    renderer.SetCellSize(4, 4);
    for (int mode : {0, 2, 3, 4}) {
        renderer.SetMode(mode);
        for (auto [x, y] : {std::pair{-2, -2}, std::pair{8, 8}, std::pair{-2, 8}, std::pair{8, -2}}) {
            for (int format : kAllFormats) {
                auto s = Surface(format, 10, 10);
                renderer.SetPosition(x, y);
                renderer.DrawString(s.get(), "\x81\xa1");  // a two-byte character: one 4 x 4 cell
                // Text output is cut by the target only, so the cell shows in 2 and 4 alone.
                if (mode == 2 || mode == 4) renderer.DrawChar(s.get(), "\x81\xa1");
                EXPECT_EQ(ChangedPixels(*s), 4) << mode << " " << format << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(TextRenderer, TextOutputDrawsPairsOfBytesACellApart)
{
    renderer.SetCellSize(10, 10);
    renderer.SetPosition(2, 1);
    struct Case {
        const char* text;
        std::vector<int> columns;
    };
    // A pair of one-byte characters puts its second half a cell on; pairs are taken as they
    // come, so a two-byte character after one byte is split across two pairs.
    for (const Case& c : {Case{"あい", {2, 12}}, Case{"ABCD", {2, 7, 12, 17}}, Case{"AあB", {2, 7, 12, 17}}}) {
        auto s = Surface(kFormat565, 24, 3);
        EXPECT_EQ(renderer.DrawToDevice(s.get(), c.text), 0);
        EXPECT_EQ(DrawnColumns(*s, 1), c.columns) << c.text;
        for (int x = 0; x < 24; ++x) EXPECT_EQ(AlphaAt(*s, x, 1), 0);
    }
}

TEST_F(TextRenderer, BadTextsDrawWhatTheyCanInsideTheTarget)
{
    renderer.SetCellSize(18, 18);
    renderer.SetPosition(0, 0);
    struct Case {
        std::string text;
        std::vector<int> columns;
    };
    // A lead byte takes the next byte whatever it is; a lone lead byte at the end is one byte.
    for (const Case& c : {Case{"A\x82", {0, 9}}, Case{std::string("\x82\x20", 2) + "A", {0, 18}},
                          Case{std::string("\x82\x00", 2) + "A", {0, 18}}}) {
        auto s = Surface(kFormat8888, 40, 2);
        renderer.DrawString(s.get(), c.text);
        EXPECT_EQ(DrawnColumns(*s, 0), c.columns);
    }
    EXPECT_EQ(fonts.requests().back().character, "A");

    fonts.SetAnyGlyph({"####", "####"}, -3, -3);
    for (int mode : {0, 2, 3, 4}) {
        renderer.SetMode(mode);
        for (int cell : {0, 1, 1000}) {
            for (auto [x, y] : {std::pair{0, 0}, std::pair{INT_MIN, INT_MIN}, std::pair{INT_MAX, INT_MAX},
                                std::pair{INT_MIN, 5}, std::pair{-1000, 3}}) {
                auto s = Surface(kFormat888, 7, 5);
                renderer.SetCellSize(cell, cell);
                renderer.SetPosition(x, y);
                renderer.DrawString(s.get(), "\x82\xa0\x82" "AB\x82");
                renderer.DrawChar(s.get(), "\x82");
                renderer.DrawToDevice(s.get(), "\x82\xa0\x82" "AB\x82");
            }
        }
    }
    EXPECT_EQ(renderer.DrawString(nullptr, "A"), 1);
    CDirectDrawSurface empty;
    EXPECT_EQ(renderer.DrawString(&empty, "A"), 1);
    EXPECT_EQ(renderer.DrawToDevice(&empty, "A"), 1);
}

TEST(TextRendererPreparation, DrawsNothingBeforeItIsPrepared)
{
    SyntheticFonts fonts;
    fonts.SetAnyGlyph({"#"});
    CTextRenderer renderer(fonts);
    auto s = MakeSurface(kFormat8888, 4, 4);
    EXPECT_EQ(renderer.DrawString(s.get(), "A"), 1);
    EXPECT_EQ(renderer.DrawChar(s.get(), "A"), 1);
    EXPECT_EQ(ChangedPixels(*s), 0);
}

}  // namespace
