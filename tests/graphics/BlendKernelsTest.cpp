#include "game/graphics/BlendKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "game/graphics/BlendTables.h"
#include "platform/PixelFormats.h"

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

namespace {

constexpr uint8_t kGuard = 0xEE;

struct Packed16Case {
    const char* name;
    const pixel::FormatLayout& layout;
    const Packed16Kernels& (*of)(const BlendKernels&);
};

const Packed16Case kPacked16Cases[] = {
    {"555", pixel::kLayout555, [](const BlendKernels& k) -> const Packed16Kernels& { return k.packed555; }},
    {"565", pixel::kLayout565, [](const BlendKernels& k) -> const Packed16Kernels& { return k.packed565; }},
};

uint32_t Compose16(const pixel::FormatLayout& l, uint32_t r, uint32_t g, uint32_t b)
{
    return r << l.red.shift | g << l.green.shift | b << l.blue.shift;
}

void Store16(std::vector<uint8_t>& row, size_t i, uint32_t v)
{
    row[2 * i] = uint8_t(v);
    row[2 * i + 1] = uint8_t(v >> 8);
}

// 4096 + 13 pixels (the 13 reach the kernels' tails) in which every pair of over and under
// values of every field occurs; unused top bits are set here and there and must come out 0.
constexpr size_t kFieldPairPixels = 4096 + 13;

struct FieldPairRows {
    std::vector<uint8_t> over, under;  // `under` carries guard bytes after the row
};

FieldPairRows MakeFieldPairRows(const pixel::FormatLayout& l)
{
    FieldPairRows rows{std::vector<uint8_t>(2 * kFieldPairPixels), std::vector<uint8_t>(2 * kFieldPairPixels + 16, kGuard)};
    for (size_t i = 0; i < kFieldPairPixels; ++i) {
        const uint32_t k = uint32_t(i) & 4095, high = k >> 6, low = k & 63;
        const uint32_t spare = ~(l.red.Mask() | l.green.Mask() | l.blue.Mask()) & 0xFFFF;
        Store16(rows.over, i, Compose16(l, high & l.red.Max(), high & l.green.Max(), low & l.blue.Max()) | (i % 2 ? spare : 0));
        Store16(rows.under, i, Compose16(l, low & l.red.Max(), low & l.green.Max(), high & l.blue.Max()) | (i % 3 ? 0 : spare));
    }
    return rows;
}

// Every field (over w + under (256 - w)) >> 8, computed field by field.
uint32_t BlendFieldsReference(const pixel::FormatLayout& l, uint32_t over, uint32_t under, uint32_t w)
{
    auto field = [&](const pixel::ChannelField& f) { return (f.Of(over) * w + f.Of(under) * (256 - w)) >> 8; };
    return Compose16(l, field(l.red), field(l.green), field(l.blue));
}

std::vector<uint8_t> Expected16(const pixel::FormatLayout& l, const FieldPairRows& rows, const uint8_t* weights,
                                uint32_t constant)
{
    std::vector<uint8_t> expected = rows.under;
    for (size_t i = 0; i < kFieldPairPixels; ++i) {
        const uint32_t w = weights ? (weights[i] ? weights[i] + 1u : 0u) : constant;
        const uint32_t over = rows.over[2 * i] | rows.over[2 * i + 1] << 8;
        const uint32_t under = rows.under[2 * i] | rows.under[2 * i + 1] << 8;
        Store16(expected, i, BlendFieldsReference(l, over, under, w));
    }
    return expected;
}

// Every kernel set, in place, over every over, under and weight value of every field.
TEST(EveryKernel, Packed16BlendsMatchTheFieldRuleExhaustively)
{
    for (const Packed16Case& c : kPacked16Cases) {
        const FieldPairRows rows = MakeFieldPairRows(c.layout);
        std::vector<uint8_t> row, weights(kFieldPairPixels);
        for (uint32_t w = 0; w <= 256; ++w) {
            const std::vector<uint8_t> expected = Expected16(c.layout, rows, nullptr, w);
            for (const BlendKernels* k : SupportedBlendKernels()) {
                row = rows.under;
                c.of(*k).blendConstant(row.data(), row.data(), rows.over.data(), kFieldPairPixels, w);
                ASSERT_EQ(FirstDifference(row, expected), -1) << k->name << " " << c.name << " constant w=" << w;
            }
        }
        for (int a = 0; a < 256; ++a) {
            // Each pixel meets every weight byte over the sweep.
            for (size_t i = 0; i < kFieldPairPixels; ++i) weights[i] = uint8_t(a + i);
            const std::vector<uint8_t> expected = Expected16(c.layout, rows, weights.data(), 0);
            for (const BlendKernels* k : SupportedBlendKernels()) {
                row = rows.under;
                c.of(*k).blendPerPixel(row.data(), row.data(), rows.over.data(), weights.data(), kFieldPairPixels);
                ASSERT_EQ(FirstDifference(row, expected), -1) << k->name << " " << c.name << " per pixel a=" << a;
            }
        }
    }
}

// Pixel i of 65536 + 13 has weight (i >> 8) and destination bytes covering every value per
// weight across the three byte positions; with every source value in turn, every (s, d, a)
// occurs.
TEST(EveryKernel, BlendPixels24MatchesTheTableBlendExhaustively)
{
    constexpr size_t kPixelsPerWeight = 86;  // 258 bytes: every d for each weight
    constexpr size_t pixels = 256 * kPixelsPerWeight + 13;
    std::vector<uint8_t> under(3 * pixels + 16, kGuard), over(3 * pixels), weights(pixels), out;
    for (size_t p = 0; p < pixels; ++p) {
        weights[p] = uint8_t(p / kPixelsPerWeight);
        for (size_t b = 0; b < 3; ++b) under[3 * p + b] = uint8_t(3 * p + b - 258 * (p / kPixelsPerWeight));
    }
    std::vector<uint8_t> expected = under;
    for (int s = 0; s < 256; ++s) {
        std::fill(over.begin(), over.end(), uint8_t(s));
        for (size_t i = 0; i < 3 * pixels; ++i) expected[i] = uint8_t(Reference(s, under[i], weights[i / 3]));
        for (const BlendKernels* k : SupportedBlendKernels()) {
            out = under;
            k->blendPixels24(out.data(), out.data(), over.data(), weights.data(), pixels);
            ASSERT_EQ(FirstDifference(out, expected), -1) << k->name << " s=" << s;
        }
    }
}

struct KeyedCase {
    const char* name;
    size_t bytesPerPixel;
    KeyedCopyFn (*of)(const BlendKernels&);
    std::vector<uint8_t> key;
};

const KeyedCase kKeyedCases[] = {
    {"555", 2, [](const BlendKernels& k) { return k.packed555.keyedCopy; }, {0xE0, 0x03}},
    {"565", 2, [](const BlendKernels& k) { return k.packed565.keyedCopy; }, {0xE0, 0x07}},
    {"888", 3, [](const BlendKernels& k) { return k.keyedCopy24; }, {0, 0xFF, 0}},
    {"8888", 4, [](const BlendKernels& k) { return k.keyedCopy32; }, {0, 0xFF, 0, 0x5A}},
};

// The source pixels of a keyed copy: each byte of the key through all 256 values with the
// others kept (so only the key itself is skipped, and X never counts), then blocks mixing
// key and other pixels in many patterns, the block length of every kernel included.
std::vector<uint8_t> KeyedSource(const KeyedCase& c)
{
    std::vector<uint8_t> in;
    for (size_t b = 0; b < c.bytesPerPixel; ++b)
        for (int v = 0; v < 256; ++v) {
            std::vector<uint8_t> pixel = c.key;
            pixel[b] = uint8_t(v);
            in.insert(in.end(), pixel.begin(), pixel.end());
        }
    std::mt19937 random(9);
    for (int block = 0; block < 400; ++block) {
        const uint32_t pattern = block < 2 ? (block ? ~0u : 0u) : uint32_t(random());
        for (int i = 0; i < 32; ++i)
            for (size_t b = 0; b < c.bytesPerPixel; ++b)
                in.push_back(pattern >> i & 1 ? c.key[b] : uint8_t(random()));
    }
    return in;
}

TEST(EveryKernel, KeyedCopiesSkipExactlyTheKey)
{
    for (const KeyedCase& c : kKeyedCases) {
        const size_t n = c.bytesPerPixel;
        const std::vector<uint8_t> in = KeyedSource(c);
        const size_t pixels = in.size() / n;
        for (size_t length : {pixels, pixels - 1, size_t(0), size_t(1), size_t(7), size_t(15), size_t(17), size_t(33)}) {
            std::vector<uint8_t> dest(n * length + 16, kGuard);
            for (size_t i = 0; i < n * length; ++i) dest[i] = uint8_t(i * 13);
            std::vector<uint8_t> expected = dest;
            for (size_t p = 0; p < length; ++p)
                if (!std::equal(c.key.begin(), c.key.begin() + std::min<size_t>(n, 3), in.begin() + n * p))
                    std::copy_n(in.begin() + n * p, n, expected.begin() + n * p);
            for (const BlendKernels* k : SupportedBlendKernels()) {
                std::vector<uint8_t> out = dest;
                c.of(*k)(out.data(), in.data(), length);
                ASSERT_EQ(FirstDifference(out, expected), -1) << k->name << " " << c.name << " length " << length;
            }
        }
    }
}

// A copy onto itself moving left by fewer pixels than a block reads every pixel before it
// is overwritten, as the pixel-by-pixel reference does.
TEST(EveryKernel, KeyedCopiesMovingLeftWithinTheRowMatchTheReference)
{
    for (const KeyedCase& c : kKeyedCases) {
        const std::vector<uint8_t> source = KeyedSource(c);
        const size_t n = c.bytesPerPixel, pixels = 200;
        for (size_t shift = 1; shift <= 40; ++shift) {
            std::vector<uint8_t> expected(source.begin(), source.begin() + n * (pixels + shift));
            c.of(ScalarBlendKernels())(expected.data(), expected.data() + n * shift, pixels);
            for (const BlendKernels* k : SupportedBlendKernels()) {
                std::vector<uint8_t> row(source.begin(), source.begin() + n * (pixels + shift));
                c.of(*k)(row.data(), row.data() + n * shift, pixels);
                ASSERT_EQ(FirstDifference(row, expected), -1) << k->name << " " << c.name << " shift " << shift;
            }
        }
    }
}

}  // namespace

namespace {

// Destination byte i & 255 meets sampled byte i >> 8 for every i, the samples read through
// repeated and reversed columns; 13 more pixels reach the tails, and the guard stays.
TEST(EveryKernel, AddSampled32SaturatesEveryBytePair)
{
    constexpr size_t pixels = 65536 / 4 + 13;
    std::vector<uint8_t> row(4 * pixels), dest(4 * pixels + 16, kGuard);
    std::vector<uint32_t> columns(pixels);
    for (size_t p = 0; p < pixels; ++p) columns[p] = uint32_t(pixels - 1 - p);
    for (size_t i = 0; i < 4 * pixels; ++i) {
        dest[i] = uint8_t(i);
        row[4 * columns[i / 4] + i % 4] = uint8_t((i & 0xFFFF) >> 8);
    }
    std::vector<uint8_t> expected = dest;
    for (size_t i = 0; i < 4 * pixels; ++i) expected[i] = uint8_t(std::min(255, dest[i] + int((i & 0xFFFF) >> 8)));
    for (const BlendKernels* k : SupportedBlendKernels()) {
        std::vector<uint8_t> out = dest;
        k->addSampled32(out.data(), row.data(), columns.data(), pixels);
        ASSERT_EQ(FirstDifference(out, expected), -1) << k->name;
    }
}

}  // namespace

namespace {

// The colour bytes of a 16384-pixel row run through every pair of top and bottom values, and
// the coverages above and below through every value; with every f in turn, every colour
// (top, bottom, f) and every coverage product meet. Every seventh pixel is skipped.
TEST(EveryKernel, ZoomCoverRowMatchesTheFilterExhaustively)
{
    constexpr size_t pixels = 16384 + 13;
    std::vector<uint32_t> top(pixels), bottom(pixels);
    std::vector<uint8_t> topCoverage(pixels), bottomCoverage(pixels), first(pixels), out(4 * pixels + 16, kGuard),
        coverage(pixels + 16, kGuard);
    for (size_t p = 0; p < pixels; ++p) {
        topCoverage[p] = uint8_t(p);
        bottomCoverage[p] = uint8_t(p >> 6);
        first[p] = p % 7 ? uint8_t(p * 3 + 1) : 0;
        coverage[p] = uint8_t(p * 13);
        for (size_t k = 0; k < 4; ++k) {
            const size_t i = (4 * p + k) & 0xFFFF;
            top[p] |= uint32_t(i & 255) << (8 * k);
            bottom[p] |= uint32_t(i >> 8) << (8 * k);
            out[4 * p + k] = uint8_t(p * 7 + k * 50);
        }
    }
    std::vector<uint8_t> expectedOut, expectedCoverage, gotOut, gotCoverage;
    for (uint32_t f = 0; f < 256; ++f) {
        expectedOut = out;
        expectedCoverage = coverage;
        for (size_t p = 0; p < pixels; ++p) {
            if (first[p] == 0) continue;
            const uint32_t a = topCoverage[p] * (255 - f) / 255 + bottomCoverage[p] * f / 255;
            const uint32_t m = a ? a + 1 : 0;
            for (size_t k = 0; k < 4; ++k) {
                const uint32_t colour = ((top[p] >> (8 * k) & 255) * (256 - f) + (bottom[p] >> (8 * k) & 255) * f) >> 8;
                expectedOut[4 * p + k] = uint8_t((out[4 * p + k] * (256 - m) + colour * m) >> 8);
            }
            expectedCoverage[p] = uint8_t(std::min(255u, coverage[p] + a));
        }
        for (const BlendKernels* k : SupportedBlendKernels()) {
            gotOut = out;
            gotCoverage = coverage;
            k->zoomCoverRow(gotOut.data(), gotCoverage.data(), top.data(), bottom.data(), topCoverage.data(),
                            bottomCoverage.data(), first.data(), f, pixels);
            ASSERT_EQ(FirstDifference(gotOut, expectedOut), -1) << k->name << " f=" << f;
            ASSERT_EQ(FirstDifference(gotCoverage, expectedCoverage), -1) << k->name << " f=" << f;
            gotOut = out;
            k->zoomCoverRow(gotOut.data(), nullptr, top.data(), bottom.data(), topCoverage.data(), bottomCoverage.data(),
                            first.data(), f, pixels);
            ASSERT_EQ(FirstDifference(gotOut, expectedOut), -1) << k->name << " f=" << f << " without a plane";
        }
    }
}

}  // namespace

namespace {

// Source pixel v holds bytes v + 64 k and coverage v. Column i samples v = i & 255 on the
// left and (i >> 8) & 63 on the right, so with the byte offsets every (left, right) colour
// pair meets every fraction over the sweep; 256 more columns bring every coverage to the right.
TEST(EveryKernel, ZoomFilterRowMatchesTheFilterExhaustively)
{
    std::vector<uint8_t> pixels(4 * 256), alpha(256);
    for (uint32_t v = 0; v < 256; ++v) {
        alpha[v] = uint8_t(v);
        for (uint32_t k = 0; k < 4; ++k) pixels[4 * v + k] = uint8_t(v + 64 * k);
    }
    std::vector<uint32_t> left, right, fraction;
    for (uint32_t i = 0; i < 16384 + 256 + 3; ++i) {
        left.push_back(i & 255);
        right.push_back(i < 16384 ? (i >> 8) & 63 : i & 255);
    }
    const size_t count = left.size();
    fraction.resize(count);
    for (uint32_t sweep = 0; sweep < 256; ++sweep) {
        for (size_t i = 0; i < count; ++i) fraction[i] = (sweep + (i >> 14)) & 255;
        std::vector<uint8_t> expectedColour(4 * count + 16, kGuard), expectedCoverage(count + 16, kGuard),
            expectedFirst(count + 16, kGuard);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t f = fraction[i];
            for (size_t k = 0; k < 4; ++k)
                expectedColour[4 * i + k] =
                    uint8_t((pixels[4 * left[i] + k] * (256 - f) + pixels[4 * right[i] + k] * f) >> 8);
            expectedCoverage[i] = uint8_t(alpha[left[i]] * (255 - f) / 255 + alpha[right[i]] * f / 255);
            expectedFirst[i] = alpha[left[i]];
        }
        for (const BlendKernels* k : SupportedBlendKernels()) {
            std::vector<uint8_t> colour(4 * count + 16, kGuard), coverage(count + 16, kGuard), first(count + 16, kGuard);
            std::vector<uint32_t> words(count + 4, 0xEEEEEEEEu);
            k->zoomFilterRow(words.data(), coverage.data(), first.data(), pixels.data(), alpha.data(), left.data(),
                             right.data(), fraction.data(), count);
            std::memcpy(colour.data(), words.data(), colour.size());
            ASSERT_EQ(FirstDifference(colour, expectedColour), -1) << k->name << " sweep " << sweep;
            ASSERT_EQ(FirstDifference(coverage, expectedCoverage), -1) << k->name << " sweep " << sweep;
            ASSERT_EQ(FirstDifference(first, expectedFirst), -1) << k->name << " sweep " << sweep;
        }
    }
}

}  // namespace

namespace {

// Straight lines through a 61 x 47 source in every direction, of every length up to 40, each
// pixel read at its floored 16.16 position; the guard after the row stays.
TEST(EveryKernel, SampleRow32ReadsEveryPositionOfTheLine)
{
    constexpr int32_t width = 61, height = 47, pitch = 64;
    std::vector<uint8_t> source(4 * pitch * height);
    for (size_t i = 0; i < source.size(); ++i) source[i] = uint8_t(i * 7 + i / 251);
    std::mt19937 random(12);
    for (int line = 0; line < 3000; ++line) {
        const size_t count = 1 + random() % 40;
        const int32_t x0 = int32_t(random() % (width << 16)), y0 = int32_t(random() % (height << 16));
        const int32_t x1 = int32_t(random() % (width << 16)), y1 = int32_t(random() % (height << 16));
        const int32_t steps = int32_t(std::max<size_t>(count - 1, 1));
        const int32_t stepX = (x1 - x0) / steps, stepY = (y1 - y0) / steps;
        std::vector<uint8_t> expected(4 * count + 16, kGuard);
        for (size_t i = 0; i < count; ++i) {
            const int32_t x = x0 + int32_t(i) * stepX, y = y0 + int32_t(i) * stepY;
            std::memcpy(&expected[4 * i], &source[4 * size_t((y >> 16) * pitch + (x >> 16))], 4);
        }
        for (const BlendKernels* k : SupportedBlendKernels()) {
            std::vector<uint8_t> out(4 * count + 16, kGuard);
            k->sampleRow32(out.data(), source.data(), pitch, x0, y0, stepX, stepY, count);
            ASSERT_EQ(FirstDifference(out, expected), -1) << k->name << " line " << line;
        }
    }
}

}  // namespace

namespace {

// Rows of every length up to two of the widest blocks and a tail, with separate rows of their
// exact size (so a read past the end shows) and a guard after the output, against the scalar
// reference.
TEST(EveryKernel, PerPixelAndPackedBlendsHandleEveryRowLength)
{
    for (size_t n = 0; n < 100; ++n) {
        std::vector<uint8_t> under(4 * n), over(4 * n), weights(n);
        for (size_t i = 0; i < 4 * n; ++i) {
            under[i] = uint8_t(i * 37 + 5);
            over[i] = uint8_t(255 - i * 11);
        }
        for (size_t i = 0; i < n; ++i) weights[i] = uint8_t(i * 53 + n);
        using Run = void (*)(const BlendKernels&, uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, size_t);
        const struct {
            const char* name;
            size_t bytesPerPixel;
            Run run;
        } kinds[] = {
            {"24-bit", 3, [](const BlendKernels& k, uint8_t* o, const uint8_t* u, const uint8_t* v, const uint8_t* w, size_t p) { k.blendPixels24(o, u, v, w, p); }},
            {"555 per pixel", 2, [](const BlendKernels& k, uint8_t* o, const uint8_t* u, const uint8_t* v, const uint8_t* w, size_t p) { k.packed555.blendPerPixel(o, u, v, w, p); }},
            {"565 per pixel", 2, [](const BlendKernels& k, uint8_t* o, const uint8_t* u, const uint8_t* v, const uint8_t* w, size_t p) { k.packed565.blendPerPixel(o, u, v, w, p); }},
            {"555 constant", 2, [](const BlendKernels& k, uint8_t* o, const uint8_t* u, const uint8_t* v, const uint8_t*, size_t p) { k.packed555.blendConstant(o, u, v, p, 77); }},
            {"565 constant", 2, [](const BlendKernels& k, uint8_t* o, const uint8_t* u, const uint8_t* v, const uint8_t*, size_t p) { k.packed565.blendConstant(o, u, v, p, 200); }},
        };
        for (const auto& kind : kinds) {
            const size_t bytes = kind.bytesPerPixel * n;
            const std::vector<uint8_t> u(under.begin(), under.begin() + long(bytes)), o(over.begin(), over.begin() + long(bytes));
            std::vector<uint8_t> expected(bytes + 16, kGuard);
            kind.run(ScalarBlendKernels(), expected.data(), u.data(), o.data(), weights.data(), n);
            for (const BlendKernels* k : SupportedBlendKernels()) {
                std::vector<uint8_t> out(bytes + 16, kGuard);
                kind.run(*k, out.data(), u.data(), o.data(), weights.data(), n);
                ASSERT_EQ(FirstDifference(out, expected), -1) << k->name << " " << kind.name << " n=" << n;
            }
        }
    }
}

}  // namespace
