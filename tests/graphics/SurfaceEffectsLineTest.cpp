// Lines: clipping, the stepped shape, the lightening rule of each format and the plane rule
// of each path.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "tests/graphics/SurfaceFixture.h"

namespace {

using Points = std::set<std::pair<int, int>>;

// The pixels that differ from black.
Points Lit(const CDirectDrawSurface& s)
{
    // Every pixel whose raw value is non-zero counts as lit, so any channel the line touches shows
    // up. A set ignores the order of drawing, so two lines compare equal whenever they light the
    // same pixels.
    Points lit;
    for (int y = 0; y < s.GetHeight(); ++y)
        for (int x = 0; x < s.GetWidth(); ++x)
            if (GetRaw(s, x, y) != 0) lit.insert({x, y});
    return lit;
}

// For 0,0 to 4,2 the row steps after x = 0 and after x = 2, giving (1, 1) and (3, 2). The reversed
// line starts stepping from 4,2, so it lights (3, 1) and (1, 0) instead, which proves the shape
// depends on which end comes first.
TEST(SurfaceEffectsLine, ShapeAndClipping)
{
    struct Case {
        int x0, y0, x1, y1;
        Points expected;
    };
    const Case cases[] = {
        {5, 5, 5, 5, {{5, 5}}},
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},  // stepped from the first end
        {1, 0, 1, 3, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {-10, -10, 20, 20, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
        {-3, 2, 100, 2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}},
        // The full int range: the cut points need more than 64 bits of product.
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
    };
    // Each case gets a fresh 8 x 8 black surface, so Lit sees only this line.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
        auto s = MakeSurface(888, 8, 8);
        ASSERT_EQ(s->DrawLine(c.x0, c.y0, c.x1, c.y1, 255), 0);
        EXPECT_EQ(Lit(*s), c.expected);
        // A drawn line never marks a dirty rectangle.
        EXPECT_FALSE(s->IsDirty());
    }
    auto s = MakeSurface(888, 8, 8);
    // Return code 3 means nothing is left after clipping: row -1 lies above the surface.
    EXPECT_EQ(s->DrawLine(-5, -1, 20, -1, 255), 3);
    // Every point of this segment has x + y = -1, so it crosses no pixel with both coordinates at
    // 0 or above.
    EXPECT_EQ(s->DrawLine(-5, 4, 4, -5, 255), 3);  // passes the corner outside
    EXPECT_TRUE(Lit(*s).empty());
    // A surface that was only constructed has no pixels and returns 1 before drawing anything.
    EXPECT_EQ(CDirectDrawSurface().DrawLine(0, 0, 1, 1, 9), 1);
}

// The 888 rule traced for blue 128 at v = 51: 128 * 51 >> 8 = 25, so 128 + 51 - 25 = 154. A zero
// channel becomes 51, which is 0x33. Each 555 field gets the same 15 because 0x0421 has one bit in
// each field.
TEST(SurfaceEffectsLine, LightensTowardWhitePerFormat)
{
    struct Case {
        int format;
        uint32_t before;
        uint8_t v;
        uint32_t after;
    };
    const Case cases[] = {
        {555, 0, 128, 15u * 0x0421},  // (0 * 128 + 31 * 128) >> 8
        {555, 0x7FFF, 128, 0x7FFF},
        {565, (30u << 11) | (10u << 5) | 1u, 128, (31u << 11) | (42u << 5) | 17u},  // +16, +32, +16
        {888, 0x000080, 51, 0x33339A},  // 128 + 51 - 25 = 154
        {8888, 0x00000080, 51, 0x3333339A},  // X too
        {0, 0x000080, 51, 0x33339A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        auto s = MakeSurface(c.format, 2, 1);
        SetRaw(*s, 0, 0, c.before);
        ASSERT_EQ(s->DrawLine(0, 0, 0, 0, c.v), 0);
        EXPECT_EQ(GetRaw(*s, 0, 0), c.after);
        // A zero-length line lightens exactly one pixel and leaves its neighbour black.
        EXPECT_EQ(GetRaw(*s, 1, 0), 0u);
    }
}

// The plane region covers columns 3 to 5. In formats 565 and 8888 any non-zero plane value keeps
// the line out, but format 0 skips a pixel only at 255.
TEST(SurfaceEffectsLine, PlaneProtectsPixelsByPath)
{
    struct Case {
        int format;
        uint8_t planeValue;
        bool protectedPixels;
    };
    const Case cases[] = {
        {565, 1, true}, {565, 255, true}, {8888, 1, true},
        {0, 1, false}, {0, 254, false}, {0, 255, true},  // the GDI path skips only opaque ones
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " plane " << int(c.planeValue));
        auto s = MakeSurface(c.format, 10, 3);
        s->GetAlphaPlane()->FillRect(3, 0, 3, 3, c.planeValue);
        ASSERT_EQ(s->DrawLine(0, 1, 9, 1, 255), 0);
        for (int x = 0; x < 10; ++x) {
            const bool inRegion = x >= 3 && x <= 5;
            // A pixel stays black exactly when it lies in the region and the case protects it.
            EXPECT_EQ(GetRaw(*s, x, 1) == 0, inRegion && c.protectedPixels) << x;
        }

        // The masked form reads the given plane instead of its own.
        auto t = MakeSurface(c.format, 10, 3);
        CAlphaPlane mask;
        mask.Create(10, 3);
        // The mask covers columns 0 to 4, so column 0 is tested under it and column 9 outside it.
        mask.FillRect(0, 0, 5, 3, c.planeValue);
        ASSERT_EQ(t->DrawLineMasked(0, 2, 9, 2, 255, &mask), 0);
        EXPECT_EQ(GetRaw(*t, 0, 2) == 0, c.protectedPixels);
        EXPECT_NE(GetRaw(*t, 9, 2), 0u);
    }
}

TEST(SurfaceEffectsLine, SmallerMaskProtectsOnlyWhatItCovers)
{
    auto s = MakeSurface(888, 8, 2);
    CAlphaPlane mask;
    mask.Create(4, 1);
    mask.Fill(255);
    // The 4 x 1 mask covers only (0, 0) to (3, 0). The end (7, 1) lies beyond it and is drawn
    // white.
    ASSERT_EQ(s->DrawLineMasked(0, 0, 7, 1, 255, &mask), 0);
    EXPECT_EQ(GetRaw(*s, 0, 0), 0u);
    EXPECT_EQ(GetRaw(*s, 7, 1), 0xFFFFFFu);
    // A null mask protects nothing, so this time (0, 0) is lit.
    ASSERT_EQ(s->DrawLineMasked(0, 0, 0, 0, 255, nullptr), 0);
    EXPECT_EQ(GetRaw(*s, 0, 0), 0xFFFFFFu);
}

}  // namespace
