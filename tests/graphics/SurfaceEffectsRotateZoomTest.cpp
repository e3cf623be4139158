// Rotation and zoom of whole pictures and of keyed sprites.
#include <gtest/gtest.h>

#include "game/graphics/CEffectTables.h"
#include "game/graphics/RotateZoomMapping.h"
#include "tests/graphics/SurfaceFixture.h"

namespace {

class SurfaceEffectsRotateZoom : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!g_effectTables.IsBuilt()) g_effectTables.Build(800, 600);
    }

    // A w x h surface whose pixel (x, y) holds 16 y + x + 1 in the low byte.
    static std::unique_ptr<CDirectDrawSurface> Numbered(int format, int w, int h)
    {
        auto s = MakeSurface(format, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) SetRaw(*s, x, y, uint32_t(16 * y + x + 1));
        return s;
    }
};

TEST_F(SurfaceEffectsRotateZoom, AngleZeroZoom1024CopiesUnchanged)
{
    for (int format : {555, 565, 888, 8888, 0}) {
        SCOPED_TRACE(format);
        auto src = Numbered(format, 6, 4);
        auto dst = MakeSurface(format, 8, 5);
        FillRaw(*dst, 0xEE);
        ASSERT_EQ(dst->RotateZoom(0, 0, 3, 2, src.get(), 0, 1024.0f), 0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) EXPECT_EQ(GetRaw(*dst, x, y), GetRaw(*src, x, y)) << x << "," << y;
        // Pixels whose source lies outside keep their value.
        EXPECT_EQ(GetRaw(*dst, 6, 0), 0xEEu);
        EXPECT_EQ(GetRaw(*dst, 0, 4), 0xEEu);
        if (format != 0) {
            EXPECT_EQ(dst->GetDirty(), (Rect{0, 0, 8, 5}));
        }
    }
}

TEST_F(SurfaceEffectsRotateZoom, TurnsScalesAndShifts)
{
    auto src = Numbered(888, 8, 8);
    struct Case {
        int ox, oy, angle;
        float zoom;
        int x, y, expectedX, expectedY;
    };
    const Case cases[] = {
        // A quarter turn about (4, 4): destination (x, y) reads (y, 8 - x).
        {0, 0, 256, 1024.0f, 5, 1, 1, 3},
        {0, 0, 256, 1024.0f, 7, 0, 0, 1},
        // Half a turn: the point reflection about the centre.
        {0, 0, 512, 1024.0f, 1, 2, 7, 6},
        // Twice the size: (x, y) reads 4 + (x - 4) / 2.
        {0, 0, 0, 2048.0f, 0, 0, 2, 2},
        {0, 0, 0, 2048.0f, 7, 6, 5, 5},
        // Half the size: (x, y) reads 4 + 2 (x - 4).
        {0, 0, 0, 512.0f, 3, 5, 2, 6},
        // The origin offset moves the picture: (x, y) reads (x - 2, y + 1).
        {2, -1, 0, 1024.0f, 3, 3, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " zoom " << c.zoom << " at " << c.x << "," << c.y);
        auto dst = MakeSurface(888, 8, 8);
        ASSERT_EQ(dst->RotateZoom(c.ox, c.oy, 4, 4, src.get(), c.angle, c.zoom), 0);
        EXPECT_EQ(GetRaw(*dst, c.x, c.y), GetRaw(*src, c.expectedX, c.expectedY));
    }
}

// Every pixel against the mapping visited one by one: turns in every quadrant and onto the
// axes, zooms in and out, sources partly and wholly off the destination.
TEST_F(SurfaceEffectsRotateZoom, DrawsExactlyThePixelsWhoseSourceIsInside)
{
    struct Case {
        int ox, oy, cx, cy, angle;
        float zoom;
    };
    const Case cases[] = {
        {0, 0, 5, 4, 0, 1024.0f},     {0, 0, 5, 4, 256, 1024.0f},  {0, 0, 5, 4, 512, 1024.0f},
        {0, 0, 5, 4, 768, 1024.0f},   {3, -2, 5, 4, 100, 1100.0f}, {-7, 4, 2, 9, 300, 700.0f},
        {10, 10, 0, 0, 600, 3000.0f}, {0, 0, 5, 4, 900, 300.0f},   {-40, 0, 5, 4, 40, 1024.0f},
        {2, 1, 5, 4, 1000, 5000.0f},
    };
    for (int format : {565, 888, 8888}) {
        auto src = Numbered(format, 11, 9);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << format << " angle " << c.angle << " zoom " << c.zoom << " at " << c.ox << "," << c.oy);
            auto dst = MakeSurface(format, 23, 17);
            FillRaw(*dst, 0xEE);
            auto expected = MakeSurface(format, 23, 17);
            FillRaw(*expected, 0xEE);
            RotateZoomMapping mapping;
            ASSERT_TRUE(RotateZoomMapping::Make(c.ox, c.oy, c.cx, c.cy, c.angle, c.zoom, 0, 0, mapping));
            mapping.ForEach(0, 0, 23, 17, [&](int x, int y, int64_t u, int64_t v) {
                if (u >= 0 && v >= 0 && u < 11 && v < 9) SetRaw(*expected, x, y, GetRaw(*src, int(u), int(v)));
            });
            ASSERT_EQ(dst->RotateZoom(c.ox, c.oy, c.cx, c.cy, src.get(), c.angle, c.zoom), 0);
            for (int y = 0; y < 17; ++y)
                for (int x = 0; x < 23; ++x) ASSERT_EQ(GetRaw(*dst, x, y), GetRaw(*expected, x, y)) << x << "," << y;
        }
    }
}

TEST_F(SurfaceEffectsRotateZoom, RefusesUnusableArguments)
{
    auto src = Numbered(888, 4, 4);
    auto dst = MakeSurface(888, 4, 4);
    EXPECT_EQ(dst->RotateZoom(0, 0, 2, 2, src.get(), 0, 0.0f), 3);
    EXPECT_EQ(dst->RotateZoom(0, 0, 2, 2, src.get(), 0, -5.0f), 3);
    EXPECT_EQ(dst->RotateZoom(0, 0, 2, 2, src.get(), 0, 1e-9f), 3);  // steps beyond 64 bits
    EXPECT_EQ(dst->RotateZoom(0, 0, 2, 2, dst.get(), 0, 1024.0f), 2);
    EXPECT_EQ(CDirectDrawSurface().RotateZoom(0, 0, 2, 2, src.get(), 0, 1024.0f), 1);
    EXPECT_FALSE(dst->IsDirty());
}

TEST_F(SurfaceEffectsRotateZoom, SpriteDrawsKeyedRegionAboutItsCentre)
{
    for (int format : {565, 8888, 0}) {
        SCOPED_TRACE(format);
        auto src = Numbered(format, 8, 8);
        src->FillRect(3, 3, 1, 1, 0, 255, 0);  // colour key inside the region
        auto dst = MakeSurface(format, 20, 20);
        FillRaw(*dst, 0xEE);
        // The 4 x 4 region at (2, 2), unrotated and unscaled, lands at (10, 10).
        ASSERT_EQ(dst->RotateZoomSprite(10, 10, src.get(), 2, 2, 4, 4, 0, 1024.0f), 0);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const uint32_t expected = (x == 1 && y == 1) ? 0xEEu : GetRaw(*src, 2 + x, 2 + y);
                EXPECT_EQ(GetRaw(*dst, 10 + x, 10 + y), expected) << x << "," << y;
            }
        }
        // Nothing of the source outside the region is drawn.
        EXPECT_EQ(GetRaw(*dst, 14, 12), 0xEEu);
        EXPECT_EQ(GetRaw(*dst, 9, 12), 0xEEu);
        EXPECT_FALSE(dst->IsDirty());
    }
}

TEST_F(SurfaceEffectsRotateZoom, SpriteTurnsAndMasks)
{
    auto src = Numbered(888, 4, 2);
    auto dst = MakeSurface(888, 10, 10);
    // A quarter turn of a 4 x 2 sprite centred at (5, 5): destination (x, y) reads sprite
    // (2 + (y - 5), 1 - (x - 5)).
    ASSERT_EQ(dst->RotateZoomSprite(3, 4, src.get(), 0, 0, 4, 2, 256, 1024.0f), 0);
    EXPECT_EQ(GetRaw(*dst, 5, 3), GetRaw(*src, 0, 1));
    EXPECT_EQ(GetRaw(*dst, 5, 6), GetRaw(*src, 3, 1));
    EXPECT_EQ(GetRaw(*dst, 4, 6), 0u);  // maps below the sprite

    auto masked = MakeSurface(888, 10, 10);
    CAlphaPlane plane;
    plane.Create(10, 10);
    plane.FillRect(0, 0, 10, 5, 255);
    ASSERT_EQ(masked->RotateZoomSpriteMasked(3, 4, src.get(), 0, 0, 4, 2, 0, 1024.0f, &plane), 0);
    EXPECT_EQ(GetRaw(*masked, 3, 4), 0u);  // protected row
    EXPECT_EQ(GetRaw(*masked, 3, 5), GetRaw(*src, 0, 1));
}

TEST_F(SurfaceEffectsRotateZoom, SpriteResultCodes)
{
    auto src = Numbered(888, 4, 4);
    auto dst = MakeSurface(888, 10, 10);
    EXPECT_EQ(dst->RotateZoomSprite(0, 0, src.get(), 0, 0, 4, 4, 0, 3.0f), 1);
    EXPECT_EQ(dst->RotateZoomSprite(0, 0, src.get(), 0, 0, 4, 4, 0, 4.0f), 0);
    EXPECT_EQ(dst->RotateZoomSprite(30, 0, src.get(), 0, 0, 4, 4, 0, 1024.0f), 2);
    EXPECT_EQ(dst->RotateZoomSprite(-10, -10, src.get(), 0, 0, 4, 4, 100, 1024.0f), 2);
    // The box half-size is floor(sqrt(2) * 2) = 2 at zoom 1024, so a corner overlap counts.
    EXPECT_EQ(dst->RotateZoomSprite(-4, -4, src.get(), 0, 0, 4, 4, 0, 1024.0f), 0);
    EXPECT_EQ(dst->RotateZoomSprite(0, 0, src.get(), 0, 0, 0, 4, 0, 1024.0f), 3);
    // A region reaching past the source reads nothing from beyond it.
    EXPECT_EQ(dst->RotateZoomSprite(0, 0, src.get(), 2, 2, 6, 6, 0, 1024.0f), 0);
    EXPECT_EQ(GetRaw(*dst, 1, 1), GetRaw(*src, 3, 3));
}

}  // namespace
