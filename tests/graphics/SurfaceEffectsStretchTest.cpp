// Scaled copies: the plain stretch and the additive stretch with and without a mask.
#include <gtest/gtest.h>

#include <climits>

#include "tests/graphics/SurfaceFixture.h"

namespace {

// A w x h surface whose pixel (x, y) holds 16 y + x + 1 in the low byte.
std::unique_ptr<CDirectDrawSurface> Numbered(int format, int w, int h)
{
    auto s = MakeSurface(format, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetRaw(*s, x, y, uint32_t(16 * y + x + 1));
    return s;
}

TEST(SurfaceEffectsStretchBlt, EnlargesReducesAndMarksDirty)
{
    for (int format : {565, 888, 8888, 0}) {
        SCOPED_TRACE(format);
        auto src = Numbered(format, 4, 4);
        auto dst = MakeSurface(format, 10, 10);
        // Doubling: every source pixel becomes a 2 x 2 block.
        ASSERT_EQ(dst->StretchBlt(1, 1, 4, 4, src.get(), 1, 1, 2, 2), 0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(GetRaw(*dst, 1 + x, 1 + y), GetRaw(*src, 1 + x / 2, 1 + y / 2)) << x << "," << y;
        EXPECT_EQ(GetRaw(*dst, 0, 0), 0u);
        EXPECT_EQ(GetRaw(*dst, 5, 5), 0u);
        // The GDI path presents whole frames and keeps no rectangle.
        EXPECT_EQ(dst->GetDirty(), format != 0 ? (Rect{1, 1, 5, 5}) : Rect{});

        // Halving samples under each destination pixel's centre: columns and rows 1 and 3.
        ASSERT_EQ(dst->StretchBlt(6, 6, 2, 2, src.get(), 0, 0, 4, 4), 0);
        EXPECT_EQ(GetRaw(*dst, 6, 6), GetRaw(*src, 1, 1));
        EXPECT_EQ(GetRaw(*dst, 7, 7), GetRaw(*src, 3, 3));
    }
}

TEST(SurfaceEffectsStretchBlt, ClipsAndRefusesEmptyRectangles)
{
    auto src = Numbered(888, 4, 4);
    auto dst = MakeSurface(888, 4, 4);
    // Half of the destination lies left of the surface: columns 2 and 3 of the doubled
    // picture land on 0 and 1.
    ASSERT_EQ(dst->StretchBlt(-2, 0, 4, 2, src.get(), 0, 0, 2, 1), 0);
    EXPECT_EQ(GetRaw(*dst, 0, 0), GetRaw(*src, 1, 0));
    EXPECT_EQ(GetRaw(*dst, 1, 1), GetRaw(*src, 1, 0));
    EXPECT_EQ(dst->GetDirty(), (Rect{0, 0, 2, 2}));
    // A source rectangle reaching past the source draws only what it has.
    auto fresh = MakeSurface(888, 4, 4);
    ASSERT_EQ(fresh->StretchBlt(0, 0, 4, 1, src.get(), 2, 0, 4, 1), 0);
    EXPECT_EQ(GetRaw(*fresh, 1, 0), GetRaw(*src, 3, 0));
    EXPECT_EQ(GetRaw(*fresh, 2, 0), 0u);

    // A rectangle from far outside to far outside covers the surface without overflowing.
    ASSERT_EQ(fresh->StretchBlt(INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX, src.get(), 0, 0, INT_MAX, INT_MAX), 0);
    ASSERT_EQ(fresh->StretchAdd(INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX, src.get()), 0);

    EXPECT_EQ(dst->StretchBlt(0, 0, 0, 4, src.get(), 0, 0, 4, 4), 3);
    EXPECT_EQ(dst->StretchBlt(0, 0, 4, 4, src.get(), 0, 0, 4, -1), 3);
    EXPECT_EQ(dst->StretchBlt(4, 0, 4, 4, src.get(), 0, 0, 4, 4), 3);
    auto other = MakeSurface(565, 4, 4);
    EXPECT_EQ(dst->StretchBlt(0, 0, 4, 4, other.get(), 0, 0, 4, 4), 2);
}

TEST(SurfaceEffectsStretchBlt, OntoItselfReadsTheSourceAsBefore)
{
    auto s = Numbered(888, 4, 4);
    auto before = Numbered(888, 4, 4);
    ASSERT_EQ(s->StretchBlt(0, 0, 4, 4, s.get(), 0, 0, 2, 2), 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(GetRaw(*s, x, y), GetRaw(*before, x / 2, y / 2));
}

TEST(SurfaceEffectsStretchAdd, AddsScaledSourceSaturating)
{
    struct Case {
        int format;
        uint32_t under, over, sum;
    };
    const Case cases[] = {
        {555, (30u << 10) | (1u << 5) | 2u, (4u << 10) | (4u << 5) | 4u, (31u << 10) | (5u << 5) | 6u},
        {565, (30u << 11) | (60u << 5) | 2u, (4u << 11) | (4u << 5) | 4u, (31u << 11) | (63u << 5) | 6u},
        {888, 0xF01020, 0x202020, 0xFF3040},
        {8888, 0x01F01020, 0xFF202020, 0xFFFF3040},
        {0, 0xF01020, 0x202020, 0xFF3040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        auto src = MakeSurface(c.format, 2, 2);
        FillRaw(*src, c.over);
        SetRaw(*src, 1, 1, 0);
        auto dst = MakeSurface(c.format, 6, 6);
        FillRaw(*dst, c.under);
        ASSERT_EQ(dst->StretchAdd(1, 1, 4, 4, src.get()), 0);
        EXPECT_EQ(GetRaw(*dst, 1, 1), c.sum);
        EXPECT_EQ(GetRaw(*dst, 2, 2), c.sum);
        EXPECT_EQ(GetRaw(*dst, 3, 3), c.under);  // source (1, 1) adds nothing
        EXPECT_EQ(GetRaw(*dst, 0, 0), c.under);
        EXPECT_EQ(GetRaw(*dst, 5, 5), c.under);
        EXPECT_FALSE(dst->IsDirty());
    }
}

TEST(SurfaceEffectsStretchAdd, StartsAtTheClippedOffsetAndHonoursTheMask)
{
    auto src = Numbered(888, 2, 1);
    auto dst = MakeSurface(888, 4, 2);
    // 16.16 steps of half a pixel: destination offsets 1, 2, 3 read source 0, 1, 1.
    ASSERT_EQ(dst->StretchAdd(-1, 0, 4, 1, src.get()), 0);
    EXPECT_EQ(GetRaw(*dst, 0, 0), 1u);
    EXPECT_EQ(GetRaw(*dst, 1, 0), 2u);
    EXPECT_EQ(GetRaw(*dst, 2, 0), 2u);
    EXPECT_EQ(GetRaw(*dst, 3, 0), 0u);

    auto masked = MakeSurface(888, 4, 1);
    CAlphaPlane mask;
    mask.Create(4, 1);
    mask.Row(0)[1] = 255;
    mask.Row(0)[2] = 254;
    ASSERT_EQ(masked->StretchAddMasked(0, 0, 4, 1, src.get(), &mask), 0);
    EXPECT_EQ(GetRaw(*masked, 0, 0), 1u);
    EXPECT_EQ(GetRaw(*masked, 1, 0), 0u);  // only 255 protects
    EXPECT_EQ(GetRaw(*masked, 2, 0), 2u);

    EXPECT_EQ(dst->StretchAdd(0, 0, 0, 1, src.get()), 3);
    EXPECT_EQ(dst->StretchAdd(9, 0, 2, 1, src.get()), 3);
    EXPECT_EQ(CDirectDrawSurface().StretchAdd(0, 0, 1, 1, src.get()), 1);
}

}  // namespace
