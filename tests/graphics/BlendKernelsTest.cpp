#include "game/graphics/BlendKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/graphics/BlendTables.h"

namespace {

int Reference(int s, int d, int a) { return d + s * a / 255 - d * a / 255; }

// The index of the first differing byte, or -1; one comparison instead of millions.
long FirstDifference(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected)
{
    if (actual == expected) return -1;
    return std::mismatch(actual.begin(), actual.end(), expected.begin()).first - actual.begin();
}

TEST(BlendTables, HoldTheFloorProductsAndAddUpToTheValue)
{
    for (int v = 0; v < 256; ++v) {
        for (int a = 0; a < 256; ++a) {
            ASSERT_EQ(g_blendSrc[a + 256 * v], v * a / 255);
            ASSERT_EQ(g_blendSrc[a + 256 * v] + g_blendDst[a + 256 * v], v);
            ASSERT_EQ(g_mulTable[256 * a + v], v * a / 255);
        }
    }
    EXPECT_EQ(TableBlend(200, 100, 128), 150);
    EXPECT_EQ(TableBlend(7, 250, 255), 7);
    EXPECT_EQ(TableBlend(7, 250, 0), 250);
}

TEST(BlendTables, DivisionIdentityHoldsForEverySixteenBitValue)
{
    for (uint32_t x = 0; x <= 65535; ++x) ASSERT_EQ((x * 0x8081) >> 23, x / 255) << x;
}

// Every kernel set the processor runs, over every source, destination and weight value;
// the reference is computed once and every set compared with it.
TEST(EveryKernel, BlendBytesMatchesTheTableBlendExhaustively)
{
    const auto kernels = SupportedBlendKernels();
    std::vector<uint8_t> under(65536), over(65536), out(65536);
    for (int i = 0; i < 65536; ++i) {
        under[size_t(i)] = uint8_t(i);
        over[size_t(i)] = uint8_t(i >> 8);
    }
    std::vector<uint8_t> expected(65536);
    for (int a = 0; a < 256; ++a) {
        uint8_t* e = expected.data();
        for (int i = 0; i < 65536; ++i) e[i] = uint8_t(Reference(i >> 8, i & 255, a));
        for (const BlendKernels* k : kernels) {
            k->blendBytes(out.data(), under.data(), over.data(), out.size(), uint8_t(a));
            ASSERT_EQ(FirstDifference(out, expected), -1) << k->name << " a=" << a;
        }
    }
}

TEST(EveryKernel, BlendPixels32MatchesTheTableBlendExhaustively)
{
    const auto kernels = SupportedBlendKernels();
    // Pixel i has weight i >> 8 and destination bytes derived from i & 255, so every
    // (s, d, a) meets every byte position.
    const size_t pixels = 65536;
    std::vector<uint8_t> under(4 * pixels), over(4 * pixels), out(4 * pixels), weights(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        weights[i] = uint8_t(i >> 8);
        for (int b = 0; b < 4; ++b) under[4 * i + b] = uint8_t((i & 255) + 64 * b);
    }
    std::vector<uint8_t> expected(4 * pixels);
    for (int s = 0; s < 256; ++s) {
        std::fill(over.begin(), over.end(), uint8_t(s));
        uint8_t* e = expected.data();
        const uint8_t *d = under.data(), *w = weights.data();
        for (size_t i = 0; i < 4 * pixels; ++i) e[i] = uint8_t(Reference(s, d[i], w[i / 4]));
        for (const BlendKernels* k : kernels) {
            k->blendPixels32(out.data(), under.data(), over.data(), weights.data(), pixels);
            ASSERT_EQ(FirstDifference(out, expected), -1) << k->name << " s=" << s;
        }
    }
}

TEST(EveryKernel, HandlesEveryTailLengthInPlace)
{
    for (const BlendKernels* kernel : SupportedBlendKernels()) {
    const BlendKernels& k = *kernel;
    for (size_t n = 0; n < 70; ++n) {
        std::vector<uint8_t> row(4 * n + 1, 0xEE), over(4 * n), weights(n), expect;
        for (size_t i = 0; i < 4 * n; ++i) {
            row[i] = uint8_t(i * 37);
            over[i] = uint8_t(255 - i * 11);
        }
        for (size_t i = 0; i < n; ++i) weights[i] = uint8_t(i * 53);
        expect = row;
        for (size_t i = 0; i < 4 * n; ++i) expect[i] = uint8_t(Reference(over[i], row[i], weights[i / 4]));
        k.blendPixels32(row.data(), row.data(), over.data(), weights.data(), n);
        ASSERT_EQ(row, expect) << k.name << " n=" << n;  // the guard byte stays 0xEE

        std::vector<uint8_t> bytes(n + 1, 0xEE), expectBytes;
        for (size_t i = 0; i < n; ++i) bytes[i] = uint8_t(i * 91);
        expectBytes = bytes;
        for (size_t i = 0; i < n; ++i) expectBytes[i] = uint8_t(Reference(over[i], bytes[i], 77));
        k.blendBytes(bytes.data(), bytes.data(), over.data(), n, 77);
        ASSERT_EQ(bytes, expectBytes) << k.name << " n=" << n;
    }
    }
}

TEST(EveryKernel, TheFastestSupportedSetIsActive)
{
    EXPECT_EQ(&ActiveBlendKernels(), SupportedBlendKernels().back());
    EXPECT_EQ(SupportedBlendKernels().front(), &ScalarBlendKernels());
}

}  // namespace
