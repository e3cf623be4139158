// Exact pixels of every drawing mode in every format, from synthetic glyph marks. In the
// supersampled modes a cell of 4 x 4 pixels covers 8 x 8 sub-pixels, and pixel (i, j)
// samples its block from sub-pixel (2i, 2j).
#include <string>
#include <vector>

#include "tests/text/TextFixture.h"

namespace {

using namespace pixel;

class GlyphTransfer : public TextFixture {
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        renderer.SetCellSize(4, 4);
        renderer.SetColour(255, 128, 0);
    }
};

TEST_F(GlyphTransfer, PlainSetsTheColourAndAnOpaquePlaneUnderEveryMark)
{
    fonts.SetGlyph("A", {"#..", ".#."}, 1, 2);
    for (int format : kAllFormats) {
        auto s = Surface(format);
        renderer.SetPosition(3, 4);
        renderer.SetMode(CTextRenderer::kModePlain);
        ASSERT_EQ(renderer.DrawString(s.get(), "A"), 0);
        EXPECT_EQ(GetRaw(*s, 4, 6), Stored(format, 255, 128, 0)) << format;
        EXPECT_EQ(GetRaw(*s, 5, 7), Stored(format, 255, 128, 0)) << format;
        EXPECT_EQ(AlphaAt(*s, 4, 6), 255) << format;
        EXPECT_EQ(AlphaAt(*s, 5, 7), 255) << format;
        EXPECT_EQ(ChangedPixels(*s), 2) << format;
    }
}

// Marks around sub-pixel (2, 2), the sample of pixel (1, 1), and the coverage they give.
struct CoverageCase {
    std::vector<std::string> around;
    uint32_t alpha;     // (255K + 2040) / 16
    uint32_t alphaDib;  // 255K / 8
};

TEST_F(GlyphTransfer, AntialiasedCoverageOverTransparentPixelsKeepsTheColourWithAlphaP)
{
    const CoverageCase cases[] = {
        {{"...", ".#.", "..."}, 143, 31},  // an isolated sub-pixel: K = 1
        {{"...", "..#", "..."}, 143, 31},  // a neighbour alone counts too
        {{"...", ".##", "..."}, 159, 63},
        {{"#..", ".#.", "..#"}, 159, 63},  // the up-left/down-right pair counts only through c
        {{".#.", ".#.", ".#."}, 191, 127},
        {{"...", "###", "..."}, 191, 127},
        {{"..#", ".#.", "#.."}, 191, 127},
        {{"###", "###", "###"}, 255, 255},  // K = 8
    };
    renderer.SetMode(CTextRenderer::kModeAntialiased);
    for (const CoverageCase& c : cases) {
        fonts.SetGlyph("A", c.around, 1, 1);
        for (int format : kAllFormats) {
            auto s = Surface(format);
            renderer.DrawString(s.get(), "A");
            const uint32_t alpha = format == kFormatDib ? c.alphaDib : c.alpha;
            EXPECT_EQ(GetRaw(*s, 1, 1), Stored(format, 255, 128, 0)) << format << " " << c.around[0] << c.around[1];
            EXPECT_EQ(AlphaAt(*s, 1, 1), alpha) << format << " " << c.around[0] << c.around[1] << c.around[2];
        }
    }
}

TEST_F(GlyphTransfer, AntialiasedTextMixesWithWhatThePixelHeld)
{
    fonts.SetGlyph("A", {"#"}, 2, 2);  // K = 1, P = 143
    renderer.SetMode(CTextRenderer::kModeAntialiased);
    struct Case {
        int format;
        uint32_t under;
        uint8_t alpha;
        uint32_t expected;
        uint8_t expectedAlpha;
    };
    const Case cases[] = {
        // Opaque: (100 x 112 + 255 x 143) / 255 and so on; the plane stays 255.
        {kFormat8888, 0x6432C8, 255, 0xBA5D57, 255},
        {kFormat888, 0x6432C8, 255, 0xBA5D57, 255},
        // Half covered: s = 128 x 112 / 255 = 56, alpha 143 + 56.
        {kFormat8888, 0x6432C8, 128, 0xD36A38, 199},
        // 16-bit pixels widen with low bits 0: white is 248/252, times 112 / 255.
        {kFormat565, 0xFFFF, 255, 13u << 11 | 27u << 5 | 13u, 255},
        {kFormat555, 0x7FFF, 255, 13u << 10 | 13u << 5 | 13u, 255},
    };
    for (const Case& c : cases) {
        auto s = Surface(c.format);
        SetRaw(*s, 1, 1, c.under);
        s->GetAlphaPlane()->Row(1)[1] = c.alpha;
        renderer.SetColour(c.format == kFormat8888 || c.format == kFormat888 ? 255 : 0,
                           c.format == kFormat8888 || c.format == kFormat888 ? 128 : 0, 0);
        renderer.DrawString(s.get(), "A");
        EXPECT_EQ(GetRaw(*s, 1, 1), c.expected) << c.format;
        EXPECT_EQ(AlphaAt(*s, 1, 1), c.expectedAlpha) << c.format;
    }
}

TEST_F(GlyphTransfer, OutlinedAveragesTheBlockOfTextAndGreyOutline)
{
    renderer.SetColour(255, 0, 100);
    renderer.SetMode(CTextRenderer::kModeOutlined);
    for (int format : kAllFormats) {
        // The mark is the block's top-left sub-pixel; right and below it lie grey, the
        // diagonal black: ((255, 0, 100) + 2 x 128 + 0) / 4.
        fonts.SetGlyph("A", {"#"}, 2, 2);
        auto s = Surface(format);
        renderer.DrawString(s.get(), "A");
        EXPECT_EQ(GetRaw(*s, 1, 1), Stored(format, 127, 64, 89)) << format;
        EXPECT_EQ(AlphaAt(*s, 1, 1), 255) << format;
        EXPECT_EQ(ChangedPixels(*s), 1) << format;

        // A mark at a block's bottom-right flags no block's top-left sub-pixel.
        fonts.SetGlyph("A", {"#"}, 3, 3);
        auto t = Surface(format);
        renderer.DrawString(t.get(), "A");
        EXPECT_EQ(ChangedPixels(*t), 0) << format;
    }
}

TEST_F(GlyphTransfer, AntialiasedOutlineCountsFlagsTwoStepsOut)
{
    renderer.SetColour(255, 0, 100);
    renderer.SetMode(CTextRenderer::kModeAntialiasedOutlined);
    fonts.SetGlyph("A", {"#"}, 2, 2);
    for (int format : kAllFormats) {
        auto s = Surface(format);
        renderer.DrawString(s.get(), "A");
        // K = 6 (c, its four neighbours and the up/down pair), P = 255 x 6 / 8.
        EXPECT_EQ(GetRaw(*s, 1, 1), Stored(format, 127, 64, 89)) << format;
        EXPECT_EQ(AlphaAt(*s, 1, 1), 191) << format;
        // Sub-pixels two steps left and up are flagged: K = 2 with one grey sub-pixel.
        for (auto [x, y] : {std::pair{0, 1}, std::pair{1, 0}}) {
            EXPECT_EQ(GetRaw(*s, x, y), Stored(format, 32, 32, 32)) << format;
            EXPECT_EQ(AlphaAt(*s, x, y), 63) << format;
        }
        // Two steps right and down: flagged, but their blocks are black.
        for (auto [x, y] : {std::pair{2, 1}, std::pair{1, 2}}) {
            EXPECT_EQ(GetRaw(*s, x, y), 0u) << format;
            EXPECT_EQ(AlphaAt(*s, x, y), 63) << format;
        }
        EXPECT_EQ(ChangedPixels(*s), 5) << format;
    }
    // The mark mode 3 leaves out still draws here: K = 4 from the flags around it.
    fonts.SetGlyph("A", {"#"}, 3, 3);
    auto s = Surface(kFormat8888);
    renderer.DrawString(s.get(), "A");
    EXPECT_EQ(GetRaw(*s, 1, 1), Stored(kFormat8888, 127, 64, 89));
    EXPECT_EQ(AlphaAt(*s, 1, 1), 127);
}

TEST_F(GlyphTransfer, DrawCharBlendsInEighthsAndLeavesThePlane)
{
    fonts.SetGlyph("A", {"#"}, 2, 2);
    for (int format : kAllFormats) {
        auto s = Surface(format);
        renderer.SetColour(255, 128, 0);
        renderer.SetMode(CTextRenderer::kModeAntialiased);
        ASSERT_EQ(renderer.DrawChar(s.get(), "A"), 0);
        EXPECT_EQ(GetRaw(*s, 1, 1), Stored(format, 31, 16, 0)) << format;

        auto t = Surface(format);
        renderer.SetColour(255, 0, 100);
        renderer.SetMode(CTextRenderer::kModeAntialiasedOutlined);
        renderer.DrawChar(t.get(), "A");
        // 6 eighths of the outline average (127, 64, 89) over black.
        EXPECT_EQ(GetRaw(*t, 1, 1), Stored(format, 95, 48, 66)) << format;
        EXPECT_EQ(GetRaw(*t, 0, 1), Stored(format, 8, 8, 8)) << format;
        for (auto* surface : {s.get(), t.get()})
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) ASSERT_EQ(AlphaAt(*surface, x, y), 0) << format;
    }
}

TEST_F(GlyphTransfer, DrawCharInPlainAndOutlinedModesIsTextOutputUncutByTheCell)
{
    // The second mark lies beyond the 4 x 4 cell; text output draws it all the same.
    fonts.SetGlyph("A", {"#.......#"}, 1, 1);
    for (int mode : {CTextRenderer::kModePlain, CTextRenderer::kModeOutlined}) {
        for (int format : kAllFormats) {
            auto s = Surface(format);
            renderer.SetMode(mode);
            renderer.SetPosition(2, 3);
            renderer.DrawChar(s.get(), "A");
            EXPECT_EQ(GetRaw(*s, 3, 4), Stored(format, 255, 128, 0)) << format;
            EXPECT_EQ(GetRaw(*s, 11, 4), Stored(format, 255, 128, 0)) << format;
            EXPECT_EQ(ChangedPixels(*s), 2) << mode << " " << format;
        }
    }
}

TEST_F(GlyphTransfer, ModesOneFiveAndSixDrawNothing)
{
    fonts.SetAnyGlyph({"####", "####", "####", "####"});
    for (int mode : {1, 5, 6}) {
        renderer.SetMode(mode);
        for (int format : kAllFormats) {
            auto s = Surface(format);
            EXPECT_EQ(renderer.DrawString(s.get(), "AB"), 0);
            renderer.DrawChar(s.get(), "A");
            EXPECT_EQ(ChangedPixels(*s), 0) << mode << " " << format;
        }
    }
}

}  // namespace
