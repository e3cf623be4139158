/*
 * These tests check the solid, blended and tinted fills, the per-pixel and constant cross-fades,
 * and the conversion from a DIB, in each pixel format. Each test builds small surfaces with the
 * fixture's helpers and writes raw values directly. It then calls one operation and reads raw
 * values back, so expectations are written in each format's own field layout. The 16-bit formats
 * weigh by a value's bytes, which is why many expected fields fall one step short of full, such as
 * 30 of 31.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/graphics/SurfaceFixture.h"

namespace {

using namespace pixel;

TEST(SurfaceFill, WritesTheEncodedColourInEveryFormat)
{
    struct Case {
        int format;
        uint8_t r, g, b;
        uint32_t expected;
    };
    // The 555 case shows colours are truncated to their top bits: 0x80 >> 3 = 16, 0x40 >> 3 = 8
    // and 0x0F >> 3 = 1.
    for (const Case& c : {Case{kFormat555, 255, 255, 255, 0x7FFF}, Case{kFormat565, 255, 255, 255, 0xFFFF},
                          Case{kFormat8888, 255, 255, 255, 0x00FFFFFF}, Case{kFormat888, 255, 255, 255, 0xFFFFFF},
                          Case{kFormatDib, 1, 2, 3, 0x010203}, Case{kFormat565, 0, 255, 0, 0x07E0},
                          Case{kFormat555, 0x80, 0x40, 0x0F, (16u << 10) | (8u << 5) | 1u}}) {
        auto s = MakeSurface(c.format, 5, 4);
        // The background differs from every expected value, so the pixels checked outside the
        // rectangle cannot match by chance.
        FillRaw(*s, 0xAAAAAAAA);
        // A width of 10 runs past the 5-pixel surface and is clipped to columns 1 to 4. That is
        // why the dirty rectangle ends at an exclusive 5, 3.
        ASSERT_EQ(s->FillRect(1, 1, 10, 2, c.r, c.g, c.b), 0);
        EXPECT_EQ(GetRaw(*s, 4, 2), c.expected) << c.format;
        EXPECT_NE(GetRaw(*s, 0, 1), c.expected) << c.format;
        EXPECT_NE(GetRaw(*s, 1, 3), c.expected) << c.format;
        EXPECT_EQ(s->GetDirty(), c.format ? (Rect{1, 1, 5, 3}) : Rect{}) << c.format;
        // x = 5 equals the width, so the rectangle lies wholly outside the surface and the call
        // returns 1.
        EXPECT_EQ(s->FillRect(5, 0, 1, 1, 0, 0, 0), 1);
    }
}

TEST(SurfaceFill, BlendFillsWithoutMarkingDirt)
{
    auto s8888 = MakeSurface(kFormat8888, 2, 2);
    FillRaw(*s8888, 0x00646464);
    // Each channel goes from 100 toward 200 at weight 128: 100 + 100 * 128 / 255, which is about
    // 150, or 0x96.
    ASSERT_EQ(s8888->FillRectBlend(0, 0, 1, 1, 128, 200, 200, 200), 0);
    // X blends toward the weight itself: 0 + 128 * 128 / 255 = 64.
    EXPECT_EQ(GetRaw(*s8888, 0, 0), 0x40969696u);
    EXPECT_EQ(GetRaw(*s8888, 1, 0), 0x00646464u);
    EXPECT_FALSE(s8888->IsDirty());

    // 16 bits weigh by a itself: a = 255 leaves 1/256 of the old field.
    auto s565 = MakeSurface(kFormat565, 2, 2);
    FillRaw(*s565, 0xFFFF);
    // At a = 255 each field becomes (old * 1 + new * 255) >> 8. For white toward black that is 31
    // >> 8 = 0.
    ASSERT_EQ(s565->TintAll(255, 0, 0, 0), 0);
    EXPECT_EQ(GetRaw(*s565, 1, 1), 0u);
    FillRaw(*s565, 0x0000);
    s565->TintAll(255, 255, 255, 255);
    // For black toward white it gives 31 * 255 >> 8 = 30, and the 6-bit green gives 63 * 255 >> 8
    // = 62.
    EXPECT_EQ(GetRaw(*s565, 1, 1), (30u << 11) | (62u << 5) | 30u);
    EXPECT_FALSE(s565->IsDirty());
}

TEST(SurfaceFill, CrossFadeWeighsEachPixelByTheMap)
{
    for (int format : {kFormat565, kFormat888, kFormat8888}) {
        const int w = 13, h = 3;
        auto from = MakeSurface(format, w, h), to = MakeSurface(format, w, h), out = MakeSurface(format, w, h);
        FillRaw(*from, 0x00000000);
        FillRaw(*to, 0xFFFFFFFF);
        // The map holds one weight per pixel, row by row. Index w * 2 + 12 is therefore pixel (12,
        // 2).
        std::vector<uint8_t> map(size_t(w) * h, 0);
        map[1] = 255;
        map[size_t(w) * 2 + 12] = 255;
        ASSERT_EQ(out->CrossFade(from.get(), to.get(), map.data()), 0);
        const uint32_t white = format == kFormat565 ? 0xFFFF : format == kFormat888 ? 0xFFFFFF : 0xFFFFFFFF;
        EXPECT_EQ(GetRaw(*out, 0, 0), 0u) << format;
        EXPECT_EQ(GetRaw(*out, 1, 0), white) << format;
        EXPECT_EQ(GetRaw(*out, 12, 2), white) << format;
        // The cross-fade marks the whole surface dirty.
        EXPECT_EQ(out->GetDirty(), (Rect{0, 0, w, h}));
        auto small = MakeSurface(format, w - 1, h);
        // A surface of another size or a null map returns 1.
        EXPECT_EQ(out->CrossFade(small.get(), to.get(), map.data()), 1);
        EXPECT_EQ(out->CrossFade(from.get(), to.get(), nullptr), 1);
    }
}

TEST(SurfaceFill, CrossFadeConstantReadsFromAtTheDestinationAndToAtTheSource)
{
    auto from = MakeSurface(kFormat8888, 8, 8), to = MakeSurface(kFormat8888, 8, 8),
         out = MakeSurface(kFormat8888, 8, 8);
    FillRaw(*from, 0x64646464);
    FillRaw(*to, 0x10101010);
    SetRaw(*to, 0, 0, 0xC8C8C8C8);
    // The rectangle is clipped to 6..8, and `from` is read at (6, 6) while `to` is read at (0, 0).
    // So 100 blends toward 200 at weight 128, giving 0x96.
    Rect r = out->CrossFadeConstant(from.get(), 6, 6, 4, 4, to.get(), 0, 0, 128);
    EXPECT_EQ(r, (Rect{6, 6, 8, 8}));
    EXPECT_EQ(GetRaw(*out, 6, 6), 0x96969696u);
    EXPECT_EQ(out->GetDirty(), r);

    // Weight 0 returns an empty rectangle and writes nothing.
    EXPECT_TRUE(out->CrossFadeConstant(from.get(), 0, 0, 4, 4, to.get(), 0, 0, 0).IsEmpty());
    EXPECT_EQ(GetRaw(*out, 0, 0), 0u);
    // At x = -1 the clip moves the source read to (1, 0), and weight 255 copies it unchanged.
    EXPECT_EQ(out->CrossFadeConstant(from.get(), -1, 0, 2, 1, to.get(), 0, 0, 255), (Rect{0, 0, 1, 1}));
    EXPECT_EQ(GetRaw(*out, 0, 0), 0x10101010u);  // a plain copy from (1, 0)

    // 16 bits: (to a + from (256 - a)) >> 8 per field, a itself as the weight.
    auto from16 = MakeSurface(kFormat565, 2, 1), to16 = MakeSurface(kFormat565, 2, 1), out16 = MakeSurface(kFormat565, 2, 1);
    FillRaw(*to16, 0xFFFF);
    out16->CrossFadeConstant(from16.get(), 0, 0, 2, 1, to16.get(), 0, 0, 254);
    // At weight 254 each field is (31 * 254) >> 8 = 30, and green is 63 * 254 >> 8 = 62.
    EXPECT_EQ(GetRaw(*out16, 1, 0), (30u << 11) | (62u << 5) | 30u);
}

TEST(SurfaceFill, TintedCopySkipsTheKeyAndBrightens)
{
    for (int format : {kFormat555, kFormat565, kFormat8888}) {
        auto src = MakeSurface(format, 2, 1), dst = MakeSurface(format, 2, 1);
        src->FillRect(0, 0, 1, 1, 0, 255, 0);    // the key
        src->FillRect(1, 0, 1, 1, 255, 255, 255);
        dst->FillRect(0, 0, 2, 1, 0, 0, 10);
        const uint32_t keptDst = GetRaw(*dst, 0, 0);
        // The pure green pixel, the key, is skipped, so the destination keeps its own value there.
        ASSERT_EQ(dst->BltTinted(0, 0, 2, 1, src.get(), 0, 0, 255, 255, 255, 128), 0);
        EXPECT_EQ(GetRaw(*dst, 0, 0), keptDst) << format;
        // White tinted toward white stays white, except in 555, whose pixel weighs
        // 255 - 129: 31 * 255 >> 8 = 30 in every field.
        const uint32_t white = format == kFormat555   ? (30u << 10) | (30u << 5) | 30u
                               : format == kFormat565 ? 0xFFFF
                                                      : 0x00FFFFFF;
        EXPECT_EQ(GetRaw(*dst, 1, 0), white) << format;
    }
    auto src = MakeSurface(kFormat565, 1, 1), dst = MakeSurface(kFormat565, 1, 1);
    dst->BltTinted(0, 0, 1, 1, src.get(), 0, 0, 0x80, 0x80, 0x80, 255);  // full weight: the colour
    // At weight 255 the result is the tint colour's top bits: 0x80 gives 16, 32 and 16.
    EXPECT_EQ(GetRaw(*dst, 0, 0), (16u << 11) | (32u << 5) | 16u);
    dst->BltTinted(0, 0, 1, 1, src.get(), 0, 0, 255, 255, 255, 128);    // black at 129/256
    // At weight 128 a black source takes 129/256 of white: 31 * 129 >> 8 = 15, and 63 * 129 >> 8 =
    // 31.
    EXPECT_EQ(GetRaw(*dst, 0, 0), (15u << 11) | (31u << 5) | 15u);

    // 555 takes the colour's top bits too, tints fully at 255 and not at all at 0.
    auto src555 = MakeSurface(kFormat555, 1, 1), dst555 = MakeSurface(kFormat555, 1, 1);
    SetRaw(*src555, 0, 0, 0x7FFF);
    dst555->BltTinted(0, 0, 1, 1, src555.get(), 0, 0, 0x80, 0x80, 0x80, 255);
    EXPECT_EQ(GetRaw(*dst555, 0, 0), (16u << 10) | (16u << 5) | 16u);
    // Weight 0 leaves the source white unchanged.
    dst555->BltTinted(0, 0, 1, 1, src555.get(), 0, 0, 0x80, 0x80, 0x80, 0);
    EXPECT_EQ(GetRaw(*dst555, 0, 0), 0x7FFFu);
}

TEST(SurfaceFill, CopyFromDibConvertsByTruncation)
{
    CDIB dib;
    ASSERT_EQ(dib.CreateSection(2, 1), 0);
    // The DIB stores each pixel as blue, green, red. So the first pixel is red 0x87, green 0xFF
    // and blue 0x0F, and each format keeps only the top bits of each channel.
    const uint8_t bgr[6] = {0x0F, 0xFF, 0x87, 0x00, 0xFF, 0x00};
    std::memcpy(dib.DibRow(0), bgr, 6);
    for (auto [format, first] : {std::pair{kFormat565, (0x87u >> 3 << 11) | (0xFFu >> 2 << 5) | (0x0Fu >> 3)},
                                 {kFormat555, (0x87u >> 3 << 10) | (0xFFu >> 3 << 5) | (0x0Fu >> 3)},
                                 {kFormat8888, 0x0087FF0Fu}, {kFormatDib, 0x87FF0Fu}}) {
        auto s = MakeSurface(format, 2, 1);
        ASSERT_EQ(s->CopyFromDib(&dib), 0);
        EXPECT_EQ(GetRaw(*s, 0, 0), first) << format;
        auto other = MakeSurface(format, 3, 1);
        // A DIB whose size differs from the surface's returns 1.
        EXPECT_EQ(other->CopyFromDib(&dib), 1);
    }
}

}  // namespace
