/*
 * Checks CGlyphCache over a SyntheticFonts engine, which records each request it receives. Drawing
 * through the cache must give the same pixels as drawing straight from the engine in each tested
 * mode and format, including a second pass served from what was kept. Each face, size, weight and
 * character reaches the engine once, misses included, until the cache's size limit drops
 * everything.
 */
#include <cstring>

#include "game/text/CGlyphCache.h"
#include "tests/text/TextFixture.h"

namespace {

using namespace pixel;

bool SamePicture(CDirectDrawSurface& a, CDirectDrawSurface& b)
{
    for (int y = 0; y < a.GetHeight(); ++y) {
        // Only width × bytes per pixel of each row is compared, plus one byte per pixel of the
        // alpha plane; both surfaces share size and format.
        if (std::memcmp(a.Row(y), b.Row(y), size_t(a.GetWidth()) * BytesPerPixel(a.GetFormat())) != 0) return false;
        if (std::memcmp(a.GetAlphaPlane()->Row(y), b.GetAlphaPlane()->Row(y), size_t(a.GetWidth())) != 0) return false;
    }
    return true;
}

TEST(GlyphCache, PicturesAreTheSameWithAndWithoutIt)
{
    SyntheticFonts fonts;
    fonts.SetGlyph("A", {".##.", "#..#", "####", "#..#"}, 0, 1);
    fonts.SetGlyph("あ", {"#.#.#.", ".###..", "#.#.##", "..#..#"}, 1, 0);
    CGlyphCache cache(fonts);
    CTextRenderer direct(fonts), cached(cache);
    ASSERT_EQ(direct.Prepare(), 0);
    ASSERT_EQ(cached.Prepare(), 0);
    // Modes 1, 5 and 6 draw nothing, so they are left out.
    for (int mode : {0, 2, 3, 4}) {
        for (int format : kAllFormats) {
            auto a = MakeSurface(format, 30, 8), b = MakeSurface(format, 30, 8);
            for (CTextRenderer* r : {&direct, &cached}) {
                r->SetMode(mode);
                r->SetCellSize(6, 6);
                r->SetColour(200, 100, 50);
                r->SetPosition(1, 1);
            }
            // Twice, so the second pass draws from what was kept.
            for (int pass = 0; pass < 2; ++pass) {
                direct.DrawString(a.get(), "AあAあ");
                cached.DrawString(b.get(), "AあAあ");
            }
            EXPECT_TRUE(SamePicture(*a, *b)) << mode << " " << format;
            // Some pixel must change, so the match is never between two blank surfaces.
            EXPECT_GT(ChangedPixels(*a), 0);
        }
    }
}

TEST(GlyphCache, AsksTheEngineOncePerFaceSizeWeightAndCharacter)
{
    SyntheticFonts fonts;
    fonts.SetGlyph("A", {"########", "########", "########", "########", "########", "########", "########", "########"});
    fonts.SetGlyph("B", {"#"});
    CGlyphCache cache(fonts);
    const platform::FontRequest request{"face", 18, 0, 0};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(cache.Render(request, "A"), nullptr);
        EXPECT_EQ(cache.Render(request, "C"), nullptr);  // no glyph is kept as well
    }
    // Three rounds still make only 2 requests: one for A and one for C.
    EXPECT_EQ(fonts.requests().size(), 2u);
    cache.Render({"face", 20, 0, 0}, "A");
    cache.Render({"face", 18, 0, 700}, "A");
    cache.Render({"other", 18, 0, 0}, "A");
    cache.Render(request, "\x82\xa0");
    cache.Render(request, "\x82\xa1");
    // Each changed size, weight or face, and each of the two distinct byte strings, adds one
    // request: 2 + 5 = 7.
    EXPECT_EQ(fonts.requests().size(), 7u);
    // An 8 × 8 glyph made entirely of marks holds 64 of them; it comes from the cache, so the
    // count stays at 7.
    EXPECT_EQ(cache.Render(request, "A")->marks.size(), 64u);
    EXPECT_EQ(fonts.requests().size(), 7u);

    // Past its limit everything kept is dropped and asked for again.
    SyntheticFonts small;
    small.SetGlyph("A", {"########", "########", "########", "########", "########", "########", "########", "########"});
    small.SetGlyph("B", {"#"});
    CGlyphCache limited(small, 200);
    limited.Render(request, "A");
    limited.Render(request, "B");
    limited.Render(request, "A");
    EXPECT_EQ(small.requests().size(), 2u);
    // A and B fit under the limit of 200; after C, the next A goes to the engine again, making 4
    // requests.
    limited.Render(request, "C");
    limited.Render(request, "A");
    EXPECT_EQ(small.requests().size(), 4u);
}

}  // namespace
