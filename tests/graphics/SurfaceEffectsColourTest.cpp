// Noise, negative, brightening and the screen blend in every pixel format.
#include <gtest/gtest.h>

#include <vector>

#include "game/graphics/NoiseGenerator.h"
#include "tests/graphics/SurfaceFixture.h"

namespace {

// Format 0 is the GDI path, stored as 24-bit pixels.
constexpr int kAllFormats[] = {555, 565, 888, 8888, 0};

// The grey g as each format stores it (X = 0 in 8888).
uint32_t GreyPixel(int format, uint32_t g)
{
    // For 555, g >> 3 fills each 5-bit field, and 0x0421 repeats it at bits 0, 5 and 10: g = 255
    // gives 31 * 0x0421 = 0x7FFF. For 565, green keeps 6 bits.
    switch (format) {
    case 555: return (g >> 3) * 0x0421;
    case 565: return (g >> 3) << 11 | (g >> 2) << 5 | (g >> 3);
    default: return g * 0x010101;
    }
}

// Noise is checked against a second generator seeded alike, one grey per pair of pixels. It fills
// the whole surface whatever rectangle is passed, marks nothing dirty, and returns 1 for a surface
// without pixels.
TEST(SurfaceEffectsNoise, FillsWholeSurfaceInPairsAndIgnoresRectangle)
{
    for (int format : kAllFormats) {
        SCOPED_TRACE(format);
        auto s = MakeSurface(format, 7, 3);  // odd width: the last pixel has no partner
        ASSERT_TRUE(s);
        // The mask fits the fill to the format's bit width, so the noise check starts from a valid
        // pixel.
        FillRaw(*s, 0x00ABCDEF & (format == 555 ? 0x7FFF : format == 565 ? 0xFFFF : 0xFFFFFF));
        g_noiseGenerator.Seed(0x12345678);
        NoiseGenerator expected;
        expected.Seed(0x12345678);
        // The expected generator is not reseeded between the two calls, so the second call must
        // continue the global generator's sequence.
        for (int call = 0; call < 2; ++call) {  // the state carries over between calls
            ASSERT_EQ(s->Noise(2, 1, 1, 1), 0);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 7; x += 2) {
                    const uint32_t grey = GreyPixel(format, expected.NextGrey());
                    EXPECT_EQ(GetRaw(*s, x, y), grey) << x << "," << y;
                    if (x + 1 < 7) {
                        EXPECT_EQ(GetRaw(*s, x + 1, y), grey) << x + 1 << "," << y;
                    }
                }
            }
        }
        EXPECT_EQ(g_noiseGenerator.State(), expected.State());
        EXPECT_FALSE(s->IsDirty());
    }
    CDirectDrawSurface empty;
    EXPECT_EQ(empty.Noise(0, 0, 1, 1), 1);
}

TEST(SurfaceEffectsInvert, OnceAndTwice)
{
    struct Case {
        int format;
        uint32_t pixel, once, twice;
    };
    // Invert flips every colour bit: 0x1234 ^ 0x7FFF = 0x6DCB in 555, and ^ 0xFFFF = 0xEDCB in
    // 565. In 8888 the X byte is cleared, so a second pass does not bring it back.
    const Case cases[] = {
        {555, 0x1234, 0x6DCB, 0x1234},
        {565, 0x1234, 0xEDCB, 0x1234},
        {888, 0x123456, 0xEDCBA9, 0x123456},
        {8888, 0xAB123456, 0x00EDCBA9, 0x00123456},  // X is cleared
        {0, 0x123456, 0xEDCBA9, 0x123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        auto s = MakeSurface(c.format, 3, 2);
        FillRaw(*s, c.pixel);
        ASSERT_EQ(s->Invert(), 0);
        EXPECT_EQ(GetRaw(*s, 2, 1), c.once);
        ASSERT_EQ(s->Invert(), 0);
        EXPECT_EQ(GetRaw(*s, 0, 0), c.twice);
    }
}

// Brighten writes the source plus v into the destination, saturating each channel. v is scaled to
// each field's width: v >> 3 for 5 bits, v >> 2 for 6 bits. A source of another format, or none,
// is refused with 2.
TEST(SurfaceEffectsBrighten, AddsPerChannelAndSaturates)
{
    struct Case {
        int format;
        uint32_t source;
        uint8_t v;
        uint32_t result;
    };
    const Case cases[] = {
        // By 255 everything is white (8888: X too).
        {555, 0x1234, 255, 0x7FFF},
        {565, 0x1234, 255, 0xFFFF},
        {888, 0x123456, 255, 0xFFFFFF},
        {8888, 0x00123456, 255, 0xFFFFFFFF},
        {0, 0x123456, 255, 0xFFFFFF},
        // 16 adds 2 to 5-bit fields and 4 to the 6-bit one; blue 30 stops at 31.
        {555, (10u << 10) | (20u << 5) | 30u, 16, (12u << 10) | (22u << 5) | 31u},
        {565, (10u << 11) | (20u << 5) | 30u, 16, (12u << 11) | (24u << 5) | 31u},
        {888, 0x80F010, 0x20, 0xA0FF30},
        {8888, 0x0080F010, 0x20, 0x20A0FF30},
        {0, 0x80F010, 0x20, 0xA0FF30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " v=" << int(c.v));
        auto src = MakeSurface(c.format, 4, 2), dst = MakeSurface(c.format, 4, 2);
        FillRaw(*src, c.source);
        FillRaw(*dst, 0x5A5A);  // overwritten, not added to
        ASSERT_EQ(dst->Brighten(src.get(), c.v), 0);
        EXPECT_EQ(GetRaw(*dst, 3, 1), c.result);
        // The source is only read.
        EXPECT_EQ(GetRaw(*src, 3, 1), c.source);
    }
    auto a = MakeSurface(565, 2, 2), other = MakeSurface(888, 2, 2);
    EXPECT_EQ(a->Brighten(other.get(), 1), 2);
    EXPECT_EQ(a->Brighten(nullptr, 1), 2);
}

// The screen blend leaves the destination under black unchanged. White over black gives the
// per-channel product shifted by the field width. The key pixel (0, 255, 0) is skipped. Nothing is
// marked dirty, and a rectangle entirely off the destination returns 3.
TEST(SurfaceEffectsScreen, BlackKeepsWhiteLightensKeySkipped)
{
    struct Case {
        int format;
        uint32_t whiteOverBlack;
    };
    const Case cases[] = {
        {555, 30u * 0x0421},                      // 31 * 31 >> 5
        {565, (30u << 11) | (62u << 5) | 30u},    // green 63 * 63 >> 6
        {888, 0xFEFEFE},                          // 255 * 255 >> 8
        {8888, 0x00FEFEFE},
        {0, 0xFEFEFE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        auto src = MakeSurface(c.format, 3, 1), dst = MakeSurface(c.format, 3, 1);
        src->FillRect(0, 0, 1, 1, 0, 0, 0);
        src->FillRect(1, 0, 1, 1, 255, 255, 255);
        src->FillRect(2, 0, 1, 1, 0, 255, 0);  // the colour key
        dst->FillRect(0, 0, 3, 1, 0, 0, 0);
        dst->FillRect(0, 0, 1, 1, 100, 50, 25);
        // Clearing the dirt left by FillRect lets the test see that ScreenBlt adds none.
        dst->ClearDirty();
        const uint32_t before = GetRaw(*dst, 0, 0);
        ASSERT_EQ(dst->ScreenBlt(0, 0, 3, 1, src.get(), 0, 0), 0);
        EXPECT_EQ(GetRaw(*dst, 0, 0), before);
        EXPECT_EQ(GetRaw(*dst, 1, 0), c.whiteOverBlack);
        EXPECT_EQ(GetRaw(*dst, 2, 0), 0u);
        EXPECT_FALSE(dst->IsDirty());
        EXPECT_EQ(dst->ScreenBlt(3, 0, 1, 1, src.get(), 0, 0), 3);
    }
}

TEST(SurfaceEffectsScreen, ClipsLikeBlt)
{
    auto src = MakeSurface(888, 4, 4), dst = MakeSurface(888, 4, 4);
    src->FillRect(0, 0, 4, 4, 255, 255, 255);
    // White over black gives 255 * 255 >> 8 = 254 in each channel, hence 0xFEFEFE.
    ASSERT_EQ(dst->ScreenBlt(-2, 1, 4, 4, src.get(), 0, 0), 0);
    // Destination (0, 1) takes source (2, 0): only columns 0 and 1 of rows 1 to 3 change.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(GetRaw(*dst, x, y), (x < 2 && y >= 1) ? 0xFEFEFEu : 0u) << x << "," << y;
}

}  // namespace
