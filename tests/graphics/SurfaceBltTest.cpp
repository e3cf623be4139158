/*
 * Tests Blt and BltTinted on surfaces made by the fixture in each pixel format, reading and
 * writing raw pixel values. Blt's last argument chooses a plain copy (0), a colour-keyed copy (1)
 * or an alpha copy (2), with alpha taken from the source's alpha plane. The tests pin down the
 * blend per format, key skipping, clipping on both surfaces, dirty-rectangle growth, overlapping
 * copies onto the same surface, and the return codes: 0 drawn, 1 nothing drawn or unknown mode, 3
 * missing or mismatched surfaces, 4 an alpha copy onto itself.
 */
#include <gtest/gtest.h>

#include "game/base/CLog.h"
#include "tests/graphics/SurfaceFixture.h"

namespace {

using namespace pixel;

// One alpha-copy case: a source and a destination pixel in format's raw encoding, the source
// alpha, and the raw result.
struct AlphaCase {
    int format;
    uint32_t src, dst;
    uint8_t alpha;
    uint32_t expected;
};

class AlphaCopy : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(AlphaCopy, BlendsOnePixelByTheFormatsRule)
{
    const AlphaCase& c = GetParam();
    auto src = MakeSurface(c.format, 4, 4), dst = MakeSurface(c.format, 4, 4);
    SetRaw(*src, 1, 2, c.src);
    SetRaw(*dst, 1, 2, c.dst);
    src->GetAlphaPlane()->Row(2)[1] = c.alpha;
    // Only the single pixel at (1, 2) is copied, in mode 2. Its weight comes from the source alpha
    // plane at the same spot.
    ASSERT_EQ(dst->Blt(1, 2, 1, 1, src.get(), 1, 2, 2), 0);
    EXPECT_EQ(GetRaw(*dst, 1, 2), c.expected);
}

// 565 red field 31 over 0 with a = 1: weight M = 2, (31 * 2) >> 8 = 0; full green 63 over 0
// at a = 127 (M = 128): 31. 555/565 at 255 copy exactly, at 0 keep the destination.
INSTANTIATE_TEST_SUITE_P(
    Formats, AlphaCopy,
    ::testing::Values(AlphaCase{kFormat565, 0x1234, 0xABCD, 255, 0x1234},
                      AlphaCase{kFormat565, 0x1234, 0xABCD, 0, 0xABCD},
                      AlphaCase{kFormat565, 0xF800, 0x0000, 1, 0x0000},
                      AlphaCase{kFormat565, 0xFFFF, 0x0000, 127, (15u << 11) | (31u << 5) | 15u},
                      AlphaCase{kFormat565, 0x0000, 0xFFFF, 1, (30u << 11) | (62u << 5) | 30u},
                      AlphaCase{kFormat555, 0x7FFF, 0x0000, 255, 0x7FFF},
                      AlphaCase{kFormat8888, 0xC8C8C8C8, 0x64646464, 128, 0x96969696},
                      AlphaCase{kFormat888, 0xC8C8C8, 0x646464, 128, 0x969696},
                      // GDI path: ((200 - 100) 128 + 255 100 + 255) >> 8 = 150
                      AlphaCase{kFormatDib, 0xC8C8C8, 0x646464, 128, 0x969696},
                      AlphaCase{kFormatDib, 0x00FF10, 0xFF0000, 0, 0xFF0000},
                      AlphaCase{kFormatDib, 0x00FF10, 0xFF0000, 255, 0x00FF10}));

// One colour-key case: the raw key value in format and a value differing from it by one.
struct KeyCase {
    int format;
    uint32_t key, notKey;
};

class KeyedCopy : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyedCopy, SkipsTheColourKeyAndCopiesItsNeighbour)
{
    const KeyCase& c = GetParam();
    auto src = MakeSurface(c.format, 2, 1), dst = MakeSurface(c.format, 2, 1);
    FillRaw(*dst, 0x111111);
    SetRaw(*src, 0, 0, c.key);
    SetRaw(*src, 1, 0, c.notKey);
    ASSERT_EQ(dst->Blt(0, 0, 2, 1, src.get(), 0, 0, 1), 0);
    // The key pixel leaves the destination fill untouched. Two-byte formats keep only the low 16
    // bits of 0x111111.
    EXPECT_EQ(GetRaw(*dst, 0, 0), pixel::BytesPerPixel(c.format) == 2 ? 0x1111u : 0x111111u);
    EXPECT_EQ(GetRaw(*dst, 1, 0), c.notKey);
}

// 8888 ignores X in the comparison and copies it with other pixels.
INSTANTIATE_TEST_SUITE_P(Formats, KeyedCopy,
                         ::testing::Values(KeyCase{kFormat565, 0x07E0, 0x07E1}, KeyCase{kFormat555, 0x03E0, 0x03E1},
                                           KeyCase{kFormat888, 0x00FF00, 0x00FF01},
                                           KeyCase{kFormat8888, 0xAB00FF00, 0xAB00FF01},
                                           KeyCase{kFormatDib, 0x00FF00, 0x01FF00}));

TEST(SurfaceBlt, ClipsNegativeOffsetsOnBothSurfaces)
{
    auto src = MakeSurface(kFormat8888, 40, 20), dst = MakeSurface(kFormat8888, 30, 30);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) SetRaw(*src, x, y, uint32_t(y * 100 + x));
    // The destination is offset by (-10, -3), which cuts 10 columns and 3 rows. The source start
    // moves to (15, 5), and 15 by 7 pixels are drawn.
    ASSERT_EQ(dst->Blt(-10, -3, 25, 10, src.get(), 5, 2, 0), 0);
    EXPECT_EQ(GetRaw(*dst, 0, 0), uint32_t((2 + 3) * 100 + 15));  // source column sx + 10
    // Destination (14, 6) takes source (15 + 14, 5 + 6) = (29, 11), which holds 11 * 100 + 29.
    EXPECT_EQ(GetRaw(*dst, 14, 6), uint32_t((2 + 9) * 100 + 29));
    // Column 15 lies beyond the 15 columns drawn, so it keeps its zero.
    EXPECT_EQ(GetRaw(*dst, 15, 0), 0u);
    EXPECT_EQ(dst->GetDirty(), (Rect{0, 0, 15, 7}));

    // A source rectangle hanging off the source's right edge is cut there too.
    dst->ClearDirty();
    ASSERT_EQ(dst->Blt(0, 20, 30, 5, src.get(), 30, 0, 0), 0);
    // The source has only 40 - 30 = 10 columns from x 30, so the dirty rectangle runs to x 10. It
    // is given as left, top, right, bottom.
    EXPECT_EQ(dst->GetDirty(), (Rect{0, 20, 10, 25}));
}

TEST(SurfaceBlt, DirtyRectangleIsTheUnionAndUntouchedByMisses)
{
    auto src = MakeSurface(kFormat565, 10, 10), dst = MakeSurface(kFormat565, 800, 600);
    EXPECT_FALSE(dst->IsDirty());
    EXPECT_EQ(dst->Blt(0, 0, 10, 10, src.get(), 0, 0, 0), 0);
    EXPECT_EQ(dst->Blt(100, 50, 10, 10, src.get(), 0, 0, 1), 0);
    EXPECT_EQ(dst->GetDirty(), (Rect{0, 0, 110, 60}));
    // Copies that lie wholly off any edge return 1.
    for (auto [dx, dy] : {std::pair{800, 0}, {-10, 0}, {0, 600}, {0, -10}})
        EXPECT_EQ(dst->Blt(dx, dy, 10, 10, src.get(), 0, 0, 2), 1);
    // A zero width draws nothing and returns 1. None of the misses grows the dirty rectangle.
    EXPECT_EQ(dst->Blt(5, 5, 0, 10, src.get(), 0, 0, 0), 1);
    EXPECT_EQ(dst->GetDirty(), (Rect{0, 0, 110, 60}));
}

TEST(SurfaceBlt, RefusesMissingSurfacesMixedFormatsAndAlphaOntoItself)
{
    auto a = MakeSurface(kFormat565, 8, 8), b = MakeSurface(kFormat8888, 8, 8);
    CDirectDrawSurface empty;
    EXPECT_EQ(a->Blt(0, 0, 8, 8, &empty, 0, 0, 0), 3);
    EXPECT_EQ(empty.Blt(0, 0, 8, 8, a.get(), 0, 0, 0), 3);
    EXPECT_EQ(a->Blt(0, 0, 8, 8, nullptr, 0, 0, 0), 3);
    EXPECT_EQ(a->Blt(0, 0, 8, 8, b.get(), 0, 0, 0), 3);  // 8888 rows would overrun 565 ones
    // An alpha copy onto the same surface is refused with 4, while an unknown mode 7 returns 1.
    EXPECT_EQ(a->Blt(0, 0, 8, 8, a.get(), 0, 0, 2), 4);
    EXPECT_EQ(a->Blt(0, 0, 8, 8, a.get(), 0, 0, 7), 1);
    // None of the refused calls marks the surface dirty.
    EXPECT_FALSE(a->IsDirty());
}

TEST(SurfaceBlt, CopyOntoItselfDownwardKeepsTheRows)
{
    auto s = MakeSurface(kFormat888, 4, 6);
    for (int y = 0; y < 6; ++y) SetRaw(*s, 0, y, uint32_t(y + 1));
    // The copy moves rows 0 to 3 down onto rows 2 to 5. It must not read rows 2 and 3 after they
    // have been overwritten.
    ASSERT_EQ(s->Blt(0, 2, 1, 4, s.get(), 0, 0, 0), 0);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(GetRaw(*s, 0, y + 2), uint32_t(y + 1));
}

// A keyed copy (and a tinted one, at weight 0 a keyed copy too) of a surface onto itself
// reads the row as it was before the copy, whichever way it moves: A B C moved right by
// one gives A A B, moved left B C C; a key pixel moved right leaves its target as it was.
TEST(SurfaceBlt, KeyedCopyOntoItselfReadsTheSourceAsBefore)
{
    struct Case {
        int dx, sx;
        uint32_t middle;
        uint32_t expected[3];
    };
    constexpr uint32_t A = 0x0101, B = 0x0202, C = 0x0303, K = 0x07E0;
    const Case cases[] = {{1, 0, B, {A, A, B}}, {0, 1, B, {B, C, C}}, {1, 0, K, {A, A, C}}};
    for (bool tinted : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "tinted " << tinted << " dx " << c.dx << " middle " << c.middle);
            auto s = MakeSurface(kFormat565, 3, 1);
            SetRaw(*s, 0, 0, A);
            SetRaw(*s, 1, 0, c.middle);
            SetRaw(*s, 2, 0, C);
            // BltTinted takes the same rectangle and source as Blt, plus a colour and, last, a
            // weight; weight 0 behaves as a keyed copy.
            ASSERT_EQ(tinted ? s->BltTinted(c.dx, 0, 2, 1, s.get(), c.sx, 0, 255, 255, 255, 0)
                             : s->Blt(c.dx, 0, 2, 1, s.get(), c.sx, 0, 1),
                      0);
            for (int x = 0; x < 3; ++x) EXPECT_EQ(GetRaw(*s, x, 0), c.expected[x]) << x;
        }
    }
}

// Surfaces in the GDI format never track a dirty rectangle, even after a successful copy.
TEST(SurfaceBlt, GdiPathDoesNotTrackDirt)
{
    auto src = MakeSurface(kFormatDib, 4, 4), dst = MakeSurface(kFormatDib, 4, 4);
    EXPECT_EQ(dst->Blt(0, 0, 4, 4, src.get(), 0, 0, 0), 0);
    EXPECT_FALSE(dst->IsDirty());
}

// FillRaw writes only pixels, so the source alpha plane stays zero from allocation. Every weight
// is 0, and the alpha copy leaves the destination as it was.
TEST(SurfaceBlt, AlphaCopyOfAPlainPictureDrawsNothing)
{
    auto src = MakeSurface(kFormat8888, 16, 3), dst = MakeSurface(kFormat8888, 16, 3);
    FillRaw(*src, 0x00FFFFFF);
    FillRaw(*dst, 0x00102030);
    ASSERT_EQ(dst->Blt(0, 0, 16, 3, src.get(), 0, 0, 2), 0);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(GetRaw(*dst, x, 2), 0x00102030u);
}

}  // namespace
