// The bilinear scaled alpha copy: exact at 1:1, the interpolation rules, the edges and the
// destination plane.
#include <gtest/gtest.h>

#include "tests/graphics/SurfaceFixture.h"

namespace {

// Scale 1024 is 1:1. Opaque source pixels are copied exactly and their plane entries become 255.
// The alpha-0 hole leaves both the destination colour and its plane value 7 as they were.
TEST(SurfaceEffectsZoomAlpha, Scale1024ReproducesAnOpaqueSourceAndFillsThePlane)
{
    for (int format : {555, 565, 888, 8888, 0}) {
        SCOPED_TRACE(format);
        auto src = MakeSurface(format, 5, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) SetRaw(*src, x, y, uint32_t(0x1F - 3 * y - x) * (format == 8888 ? 0x01010101u : 0x0421u));
        src->GetAlphaPlane()->Fill(255);
        src->GetAlphaPlane()->Row(1)[2] = 0;  // a hole
        auto dst = MakeSurface(format, 8, 6);
        FillRaw(*dst, 0x0C63);
        dst->GetAlphaPlane()->Fill(7);

        ASSERT_EQ(dst->ZoomAlphaBlt(1, 2, src.get(), 1024.0f), 0);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                const bool hole = x == 2 && y == 1;
                EXPECT_EQ(GetRaw(*dst, 1 + x, 2 + y), hole ? 0x0C63u : GetRaw(*src, x, y)) << x << "," << y;
                EXPECT_EQ(dst->GetAlphaPlane()->Row(2 + y)[1 + x], hole ? 7 : 255) << x << "," << y;
            }
        }
        // Pixels and plane entries outside the 5 x 3 footprint at (1, 2) keep their fill.
        EXPECT_EQ(GetRaw(*dst, 0, 2), 0x0C63u);
        EXPECT_EQ(dst->GetAlphaPlane()->Row(1)[1], 7);
        // This copy marks no dirty rectangle in any format.
        EXPECT_FALSE(dst->IsDirty());
    }
}

TEST(SurfaceEffectsZoomAlpha, PartialAlphaBlendsAndAddsToThePlane)
{
    auto src = MakeSurface(888, 1, 1);
    SetRaw(*src, 0, 0, 0xC8C8C8);
    src->GetAlphaPlane()->Fill(100);
    auto dst = MakeSurface(888, 2, 1);
    dst->GetAlphaPlane()->Row(0)[0] = 10;
    ASSERT_EQ(dst->ZoomAlphaBlt(0, 0, src.get(), 1024.0f), 0);
    // With a destination of 0, the colour is source times (alpha + 1) >> 8: 200 * 101 = 20200, and
    // 20200 >> 8 = 78.
    EXPECT_EQ(GetRaw(*dst, 0, 0), 0x4E4E4Eu);  // 200 * 101 >> 8 = 78
    // The source alpha 100 is added to the plane's 10.
    EXPECT_EQ(dst->GetAlphaPlane()->Row(0)[0], 110);

    dst->GetAlphaPlane()->Row(0)[0] = 200;
    ASSERT_EQ(dst->ZoomAlphaBlt(0, 0, src.get(), 1024.0f), 0);
    // 200 + 100 would be 300, so the plane stops at 255.
    EXPECT_EQ(dst->GetAlphaPlane()->Row(0)[0], 255);  // saturates
}

TEST(SurfaceEffectsZoomAlpha, DoublingInterpolatesAndStaysInsideTheSource)
{
    // Blue 0 and 200, both opaque, doubled: the in-between sample is 100, the last column's
    // right neighbour is itself, and the row below the last is the transparent spare row.
    auto src = MakeSurface(888, 2, 1);
    SetRaw(*src, 1, 0, 0x0000C8);
    src->GetAlphaPlane()->Fill(255);
    auto dst = MakeSurface(888, 4, 2);
    ASSERT_EQ(dst->ZoomAlphaBlt(0, 0, src.get(), 2048.0f), 0);
    EXPECT_EQ(GetRaw(*dst, 0, 0), 0x000000u);
    // Destination column 1 falls half way between source columns 0 and 1: (0 + 200) / 2 = 100,
    // which is 0x64.
    EXPECT_EQ(GetRaw(*dst, 1, 0), 0x000064u);
    EXPECT_EQ(GetRaw(*dst, 2, 0), 0x0000C8u);
    // Column 3 maps to source 1.5. Its right neighbour is clamped to column 1 itself, so it stays
    // at 200.
    EXPECT_EQ(GetRaw(*dst, 3, 0), 0x0000C8u);
    EXPECT_EQ(dst->GetAlphaPlane()->Row(0)[3], 255);
    // Half way to the spare row: colour 100, coverage 255 * 127 / 255 = 127.
    EXPECT_EQ(GetRaw(*dst, 2, 1), 0x000032u);  // 100 * 128 >> 8
    EXPECT_EQ(dst->GetAlphaPlane()->Row(1)[2], 127);
}

// The three scales cover 1.5x, about 2.8x and below 1:1. Both destinations receive the same draws
// in the same order, so after each draw they must still agree.
TEST(SurfaceEffectsZoomAlpha, WordAtOnceMatchesBytewiseAtEveryFraction)
{
    // 8888 interpolates whole words; its colour bytes must equal the 888 byte loop's.
    auto src3 = MakeSurface(888, 13, 11), src4 = MakeSurface(8888, 13, 11);
    auto dst3 = MakeSurface(888, 40, 40), dst4 = MakeSurface(8888, 40, 40);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 13; ++x) {
            // The multiply scatters the colours so that neighbouring samples differ in every byte.
            const uint32_t colour = (uint32_t(x * 37 + y * 91) * 2654435761u) & 0xFFFFFF;
            SetRaw(*src3, x, y, colour);
            SetRaw(*src4, x, y, colour);
            // Truncation to uint8_t wraps the coverage values, spreading them over the byte range.
            const uint8_t a = uint8_t(x * 23 + y * 41);
            src3->GetAlphaPlane()->Row(y)[x] = a;
            src4->GetAlphaPlane()->Row(y)[x] = a;
        }
    }
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            SetRaw(*dst3, x, y, uint32_t(x * 5 + y * 3) * 0x010203u & 0xFFFFFF);
            SetRaw(*dst4, x, y, uint32_t(x * 5 + y * 3) * 0x010203u & 0xFFFFFF);
        }
    }
    for (float scale : {1536.0f, 2900.0f, 700.0f}) {
        SCOPED_TRACE(scale);
        ASSERT_EQ(dst3->ZoomAlphaBlt(1, 2, src3.get(), scale), 0);
        ASSERT_EQ(dst4->ZoomAlphaBlt(1, 2, src4.get(), scale), 0);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(GetRaw(*dst4, x, y) & 0xFFFFFF, GetRaw(*dst3, x, y)) << x << "," << y;
    }
}

// 8888 filters row by row; its colour bytes and coverage must equal the 888 form's, which
// takes the four samples of each pixel, wherever the picture is clipped.
TEST(SurfaceEffectsZoomAlpha, RowsMatchTheFourSampleFormWhereverClipped)
{
    auto src3 = MakeSurface(888, 17, 12), src4 = MakeSurface(8888, 17, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 17; ++x) {
            const uint32_t colour = (uint32_t(x * 53 + y * 97) * 2654435761u) & 0xFFFFFF;
            SetRaw(*src3, x, y, colour);
            // The 8888 source carries a non-zero top byte, so a top byte leaking into the colour
            // bytes would show up as a mismatch.
            SetRaw(*src4, x, y, colour | 0x5A000000u);
            // Pixels where x + y is a multiple of 5 are fully transparent, so the skip of empty
            // samples is tested alongside partial coverage.
            const uint8_t a = (x + y) % 5 == 0 ? 0 : uint8_t(x * 29 + y * 71);
            src3->GetAlphaPlane()->Row(y)[x] = a;
            src4->GetAlphaPlane()->Row(y)[x] = a;
        }
    struct Case {
        int dx, dy;
        float scale;
    };
    // The offsets clip the picture off the top left, past the bottom right, below, and far above
    // at a large scale, plus one 1:1 draw with no clipping.
    for (const Case c : {Case{-9, -5, 1536.0f}, Case{20, 14, 2900.0f}, Case{-3, 22, 700.0f}, Case{5, -30, 4100.0f},
                         Case{0, 0, 1024.0f}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " scale " << c.scale);
        auto dst3 = MakeSurface(888, 37, 29), dst4 = MakeSurface(8888, 37, 29);
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 37; ++x) {
                SetRaw(*dst3, x, y, uint32_t(x * 5 + y * 3) * 0x010203u & 0xFFFFFF);
                SetRaw(*dst4, x, y, uint32_t(x * 5 + y * 3) * 0x010203u & 0xFFFFFF);
                // The plane starts at x * y truncated to a byte, so the coverage that each form
                // adds is compared too.
                dst3->GetAlphaPlane()->Row(y)[x] = dst4->GetAlphaPlane()->Row(y)[x] = uint8_t(x * y);
            }
        ASSERT_EQ(dst3->ZoomAlphaBlt(c.dx, c.dy, src3.get(), c.scale), 0);
        ASSERT_EQ(dst4->ZoomAlphaBlt(c.dx, c.dy, src4.get(), c.scale), 0);
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 37; ++x) {
                ASSERT_EQ(GetRaw(*dst4, x, y) & 0xFFFFFF, GetRaw(*dst3, x, y)) << x << "," << y;
                ASSERT_EQ(dst4->GetAlphaPlane()->Row(y)[x], dst3->GetAlphaPlane()->Row(y)[x]) << x << "," << y;
            }
    }
}

TEST(SurfaceEffectsZoomAlpha, ClipsAndResultCodes)
{
    auto src = MakeSurface(565, 5, 3);
    for (int x = 0; x < 5; ++x) SetRaw(*src, x, 0, uint32_t(x + 1));
    src->GetAlphaPlane()->Fill(255);
    auto dst = MakeSurface(565, 4, 4);
    // Offset -1 drops source column 0. Destination column 0 therefore shows source column 1, which
    // holds 2, and column 3 shows source column 4, which holds 5.
    ASSERT_EQ(dst->ZoomAlphaBlt(-1, 0, src.get(), 1024.0f), 0);
    EXPECT_EQ(GetRaw(*dst, 0, 0), 2u);
    EXPECT_EQ(GetRaw(*dst, 3, 0), 5u);

    // Code 2 refuses a scale that leaves no pixels or is negative, a source that is the
    // destination itself, and a source of another format.
    EXPECT_EQ(dst->ZoomAlphaBlt(0, 0, src.get(), 100.0f), 2);  // 5 * 100 / 1024 rounds to 0
    EXPECT_EQ(dst->ZoomAlphaBlt(0, 0, src.get(), -1024.0f), 2);
    // Code 3 means the picture lies wholly off the destination: x = 4 equals its width.
    EXPECT_EQ(dst->ZoomAlphaBlt(4, 0, src.get(), 1024.0f), 3);
    EXPECT_EQ(dst->ZoomAlphaBlt(0, 0, dst.get(), 1024.0f), 2);
    auto other = MakeSurface(888, 5, 3);
    EXPECT_EQ(dst->ZoomAlphaBlt(0, 0, other.get(), 1024.0f), 2);
    EXPECT_EQ(CDirectDrawSurface().ZoomAlphaBlt(0, 0, src.get(), 1024.0f), 1);
    // A huge scale draws the clipped part without overflowing its positions.
    EXPECT_EQ(dst->ZoomAlphaBlt(0, 0, src.get(), 1e30f), 0);
}

}  // namespace
