/*
 * Tests for CAlphaPlane, a one-byte-per-pixel plane. They cover creation and result codes, copying
 * in data top-down or bottom-up, saturating and plain blits with clipping, clipped rectangle
 * fills, and rotate-zoom at a half turn and at no turn.
 */
#include "game/graphics/CAlphaPlane.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/graphics/CEffectTables.h"

namespace {

TEST(CAlphaPlane, CreatesAlignedZeroedPlanesAndRefusesTwice)
{
    CAlphaPlane plane;
    // A zero width is refused with 2; a good 7 x 3 plane then starts 8-byte aligned and zeroed.
    EXPECT_EQ(plane.Create(0, 5), 2);
    EXPECT_EQ(plane.Create(7, 3), 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(plane.GetBuffer()) % 8, 0u);
    EXPECT_EQ(plane.Row(2)[6], 0);
    // Creating over an existing plane returns 1, and data one byte short of 7 * 3 returns 2.
    EXPECT_EQ(plane.Create(7, 3), 1);
    EXPECT_EQ(plane.SetData(std::vector<uint8_t>(20).data(), 20), 2);
    std::vector<uint8_t> data(21);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i);
    EXPECT_EQ(plane.SetData(data.data(), 21), 0);
    // Row(2)[6] is data[2 * 7 + 6] = 20, so SetData fills rows top-down with no padding between
    // them.
    EXPECT_EQ(plane.Row(2)[6], 20);
    plane.Release();
    EXPECT_EQ(plane.SetData(data.data(), 21), 1);

    const uint8_t bottomUp[6] = {1, 2, 3, 4, 5, 6};
    // The first stored row {1, 2, 3} becomes the bottom row, so Row(0)[0] is 4 and Row(1)[2] is 3.
    EXPECT_EQ(plane.CreateFromBottomUp(3, 2, bottomUp), 0);
    EXPECT_EQ(plane.Row(0)[0], 4);
    EXPECT_EQ(plane.Row(1)[2], 3);
}

TEST(CAlphaPlane, SaturatingAddCoversEveryBytePositionOfOddRows)
{
    // These widths leave different leftover bytes at the end of each row.
    for (int width : {1, 3, 4, 5, 7, 9, 13}) {
        CAlphaPlane dst, src;
        dst.Create(width, 2);
        src.Create(width, 2);
        dst.Fill(200);
        src.Fill(100);
        // Mode 1 adds with saturation: 200 + 100 clamps to 255.
        ASSERT_EQ(dst.Blt(0, 0, width, 2, &src, 0, 0, 1), 0);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < width; ++x) ASSERT_EQ(dst.Row(y)[x], 255) << width << ":" << x;
    }
    // Without overflow the bytes add exactly, with no carry into a neighbour.
    CAlphaPlane dst, src;
    dst.Create(8, 1);
    src.Create(8, 1);
    const uint8_t a[8] = {0, 127, 128, 255, 1, 100, 254, 128};
    const uint8_t b[8] = {0, 128, 127, 0, 254, 155, 1, 128};
    dst.SetData(a, 8);
    src.SetData(b, 8);
    dst.Blt(0, 0, 8, 1, &src, 0, 0, 1);
    // Sums of exactly 255 stay 255, and 128 + 128 = 256 clamps rather than carrying into the next
    // byte.
    const uint8_t expected[8] = {0, 255, 255, 255, 255, 255, 255, 255};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.Row(0)[x], expected[x]) << x;
    src.Fill(1);
    dst.Fill(0);
    dst.Blt(0, 0, 8, 1, &src, 0, 0, 1);
    EXPECT_EQ(dst.Row(0)[3], 1);
}

TEST(CAlphaPlane, BltResultCodesAndClipping)
{
    CAlphaPlane empty, dst, src;
    dst.Create(4, 4);
    src.Create(4, 4);
    src.Fill(9);
    // Codes: 2 for an empty destination, 3 for an empty source, 1 for an unknown mode, 4 when
    // clipping leaves nothing.
    EXPECT_EQ(empty.Blt(0, 0, 4, 4, &src, 0, 0, 0), 2);
    EXPECT_EQ(dst.Blt(0, 0, 4, 4, &empty, 0, 0, 0), 3);
    EXPECT_EQ(dst.Blt(0, 0, 4, 4, &src, 0, 0, 5), 1);
    EXPECT_EQ(dst.Blt(4, 0, 4, 4, &src, 0, 0, 0), 4);
    // At (-2, -3) only source row 3, columns 2 and 3, lands on destination row 0, columns 0 and 1;
    // row 1 stays 0.
    EXPECT_EQ(dst.Blt(-2, -3, 4, 4, &src, 0, 0, 0), 0);
    EXPECT_EQ(dst.Row(0)[1], 9);
    EXPECT_EQ(dst.Row(1)[1], 0);
    // The 5 x 5 fill is clipped to the single pixel (3, 3); a fill wholly outside returns 1.
    EXPECT_EQ(dst.FillRect(3, 3, 5, 5, 7), 0);
    EXPECT_EQ(dst.Row(3)[3], 7);
    EXPECT_EQ(dst.FillRect(4, 0, 1, 1, 7), 1);
}

TEST(CAlphaPlane, RotateZoomAtAngleZeroCopiesAndKeepsUncoveredBytes)
{
    // The global effect tables are built before any RotateZoom call.
    g_effectTables.Build(800, 600);
    CAlphaPlane src, dst;
    src.Create(6, 4);
    for (int i = 0; i < 24; ++i) src.GetBuffer()[i] = uint8_t(i + 1);
    dst.Create(8, 5);
    dst.Fill(0xEE);
    // Angle 0 at scale 1024.0f with centre (3, 2) copies the source. Destination bytes it does not
    // cover keep 0xEE, and scale 0 returns 1.
    ASSERT_EQ(dst.RotateZoom(0, 0, 3, 2, &src, 0, 1024.0f), 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(dst.Row(y)[x], src.Row(y)[x]) << x << "," << y;
    EXPECT_EQ(dst.Row(4)[0], 0xEE);
    EXPECT_EQ(dst.Row(0)[7], 0xEE);
    EXPECT_EQ(dst.RotateZoom(0, 0, 3, 2, &src, 0, 0.0f), 1);

    // Half a turn maps the picture onto itself point-reflected about the centre.
    CAlphaPlane turned;
    turned.Create(6, 4);
    ASSERT_EQ(turned.RotateZoom(0, 0, 3, 2, &src, 512, 1024.0f), 0);
    // Reflecting about (3, 2) sends (1, 1) to (2 * 3 - 1, 2 * 2 - 1) = (5, 3).
    EXPECT_EQ(turned.Row(1)[1], src.Row(3)[5]);
}

}  // namespace
