/*
 * Provides several forms of the same row kernels as tables of function pointers: byte and
 * per-pixel blends, colour-key copies, saturating sampled adds, row sampling and the two zoom
 * passes. There is a scalar reference and, on x86, SSE2, AVX2 and AVX-512 sets. Each vector kernel
 * does whole blocks and hands the rest to the next narrower form, ending in a scalar loop, so any
 * count is accepted. SupportedBlendKernels lists the sets the processor runs, narrowest first. The
 * active set starts as the widest of them, and UseBlendKernels switches it by name.
 */
#include "game/graphics/BlendKernels.h"

#include <cstring>

#include "game/graphics/BlendTables.h"
#include "game/graphics/PixelFormat.h"
#include "game/graphics/SaturatingAdd.h"
#include "game/graphics/ZoomFilter.h"

// The vector kernels need an x86 processor; elsewhere only the scalar reference is built.
// Defining MIRTH_X86_BLEND_KERNELS as 0 builds the scalar path alone on x86 as well.
#ifndef MIRTH_X86_BLEND_KERNELS
#if defined(__x86_64__) || defined(__i386__)
#define MIRTH_X86_BLEND_KERNELS 1
#else
// Either branch leaves the macro defined as 0 or 1, so the code below tests it with #if.
#define MIRTH_X86_BLEND_KERNELS 0
#endif
#endif

#if MIRTH_X86_BLEND_KERNELS
#include <immintrin.h>
#endif

namespace {

// One weight for all n bytes. The vector byte blends pass their last, partial block here, so n is
// often below a block and n = 0 does nothing.
void ScalarBlendBytes(uint8_t* out, const uint8_t* under, const uint8_t* over, size_t n,
                      uint8_t weight)
{
    for (size_t i = 0; i < n; ++i) out[i] = TableBlend(over[i], under[i], weight);
}

// Pixel p's weight applies to each of its BytesPerPixel bytes, at byte BytesPerPixel * p + k. The
// pixel blends of both widths pass their leftover pixels here.
template <int BytesPerPixel>
void ScalarBlendPixels(uint8_t* out, const uint8_t* under, const uint8_t* over, const uint8_t* weights,
                       size_t pixels)
{
    for (size_t p = 0; p < pixels; ++p)
        for (size_t k = 0; k < BytesPerPixel; ++k) {
            const size_t at = BytesPerPixel * p + k;
            out[at] = TableBlend(over[at], under[at], weights[p]);
        }
}

// The packed 16-bit blend takes weight and 256 - weight, so weight runs 0..256 here, with 256
// giving over. The byte blends instead use 0..255.
template <class F>
void ScalarBlend16Constant(uint8_t* out, const uint8_t* under, const uint8_t* over, size_t pixels,
                           uint32_t weight)
{
    for (size_t i = 0; i < pixels; ++i)
        F::Store(out + 2 * i, F::BlendFields(F::Load(over + 2 * i), F::Load(under + 2 * i), weight, 256 - weight));
}

template <class F>
void ScalarBlend16PerPixel(uint8_t* out, const uint8_t* under, const uint8_t* over, const uint8_t* weights,
                           size_t pixels)
{
    // Each weight byte is mapped through F::AlphaWeight first. The vector forms of this loop turn
    // a weight byte into a + 1, or 0 for 0, and leave their leftover pixels to it.
    for (size_t i = 0; i < pixels; ++i) {
        const uint32_t m = F::AlphaWeight(weights[i]);
        F::Store(out + 2 * i, F::BlendFields(F::Load(over + 2 * i), F::Load(under + 2 * i), m, 256 - m));
    }
}

// Forward, pixel by pixel: a copy moving left reads each pixel before anything overwrites it.
template <class F>
void ScalarKeyedCopy(uint8_t* out, const uint8_t* in, size_t pixels)
{
    // memmove copies a whole pixel even when source and destination overlap by part of one. A
    // pixel equal to the colour key leaves its destination bytes as they were, which is what makes
    // the key see-through.
    constexpr size_t n = F::kBytesPerPixel;
    for (size_t i = 0; i < pixels; ++i)
        if (!F::IsColourKey(in + n * i)) std::memmove(out + n * i, in + n * i, n);
}

// columns[i] is a pixel index into row, so its bytes start at 4 * columns[i]. They are added, each
// byte saturating, into output pixel i, which is read and written in place.
void ScalarAddSampled32(uint8_t* out, const uint8_t* row, const uint32_t* columns, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i) pixel::AddPixelSaturating<pixel::Format8888>(out + 4 * i, out + 4 * i, row + 4 * size_t(columns[i]));
}

// Positions are 16.16 fixed point. pitch counts pixels, since the byte offset is 4 * (row * pitch
// + column): x0 = 0x10000 with stepX = 0x8000 reads columns 1, 1, 2, 2. Negative steps wrap as
// unsigned values and still add correctly modulo 2^32.
void ScalarSampleRow32(uint8_t* out, const uint8_t* source, int32_t pitch, int32_t x0, int32_t y0, int32_t stepX,
                       int32_t stepY, size_t pixels)
{
    // Unsigned, so stepping past the last pixel cannot overflow.
    uint32_t x = uint32_t(x0), y = uint32_t(y0);
    for (size_t i = 0; i < pixels; ++i, x += uint32_t(stepX), y += uint32_t(stepY))
        std::memcpy(out + 4 * i, source + 4 * (size_t(y >> 16) * size_t(pitch) + size_t(x >> 16)), 4);
}

using pixel::FormatLayout;
using pixel::kLayout555;
using pixel::kLayout565;
using pixel::Format888;
using pixel::Format8888;
// The byte-format keyed copies compare bytes 0, 1, 2 with 0, 255, 0.
static_assert(Format888::kGreenByte == 1 && Format8888::kGreenByte == 1);

#if MIRTH_X86_BLEND_KERNELS

// Per-function target attributes let these kernels use SSE2, AVX2 and AVX-512 without raising the
// instruction set of the whole file. The sets holding them reach callers only through
// SupportedBlendKernels, which asks the processor first.
#define MIRTH_SSE2 __attribute__((target("sse2")))
#define MIRTH_AVX2 __attribute__((target("avx2")))

// With one weight a (1..254), floor(v a / 255) = (v (257 a + 1)) >> 16 for every byte v:
// the multiplier overshoots a / 255 by less than 1/65536 per unit of v, and v a / 255 is
// never closer than 1/255 below an integer. It holds for a = 0 too (multiplier 1); only
// a = 255 (multiplier 65536) does not fit, and there the blend is the source itself.
// One mulhi per lane instead of mullo, mulhi and shift.
bool BlendBytesTrivially(uint8_t* out, const uint8_t* under, const uint8_t* over, size_t n, uint8_t weight)
{
    // Weight 0 copies under and 255 copies over; 255 is the one weight the identity above cannot
    // serve. memmove lets out overlap the source, and out equal to the source needs no copy at
    // all. A false return leaves the vector loop to run.
    if (weight != 0 && weight != 255) return false;
    const uint8_t* from = weight == 0 ? under : over;
    if (from != out && n) std::memmove(out, from, n);
    return true;
}

// Widens sixteen bytes to 16-bit lanes and keeps the high half of each product with its
// multiplier, which is floor(v a / 255) by the identity above, then packs back. The results are at
// most 255, so packus never saturates. Separate low and high multipliers let each byte carry its
// own weight.
MIRTH_SSE2 inline __m128i FloorProductsSse2(__m128i v, __m128i multiplierLo, __m128i multiplierHi)
{
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(_mm_mulhi_epu16(_mm_unpacklo_epi8(v, zero), multiplierLo),
                            _mm_mulhi_epu16(_mm_unpackhi_epi8(v, zero), multiplierHi));
}

// d - floor(d a/255) + floor(s a/255) stays within 0..255, so bytes do not wrap.
MIRTH_SSE2 inline __m128i TableBlendSse2(__m128i d, __m128i s, __m128i multiplierLo, __m128i multiplierHi)
{
    // Byte arithmetic wraps, so the sum needs no widening: d = 200, s = 10, a = 128 gives 200 -
    // 100 + 5 = 105.
    return _mm_add_epi8(_mm_sub_epi8(d, FloorProductsSse2(d, multiplierLo, multiplierHi)),
                        FloorProductsSse2(s, multiplierLo, multiplierHi));
}

// The table blend of 16 bytes, each with its own weight byte in w.
MIRTH_SSE2 inline __m128i WeightedBlendSse2(__m128i d, __m128i s, __m128i w)
{
    const __m128i one = _mm_set1_epi16(1);
    // Unpacking w with itself puts weight a in both bytes of a 16-bit lane, which is 257 a. Adding
    // 1 gives the multiplier 257 a + 1 for the byte at the same position in d and s.
    const __m128i blended =
        TableBlendSse2(d, s, _mm_add_epi16(_mm_unpacklo_epi8(w, w), one), _mm_add_epi16(_mm_unpackhi_epi8(w, w), one));
    // For a = 255 the multiplier wraps to 0 and the blend would give d, so those bytes take s
    // through this mask.
    const __m128i full = _mm_cmpeq_epi8(w, _mm_set1_epi8(-1));
    return _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, blended));
}

MIRTH_SSE2 void Sse2BlendBytes(uint8_t* out, const uint8_t* under, const uint8_t* over, size_t n, uint8_t weight)
{
    if (BlendBytesTrivially(out, under, over, n, weight)) return;
    // Weight 128 gives 32897: for v = 255 the product 8388735 >> 16 is 128, which is floor(255 *
    // 128 / 255). The int16_t cast only reinterprets the bits, since mulhi_epu16 reads each lane
    // as unsigned.
    const __m128i multiplier = _mm_set1_epi16(int16_t(257 * weight + 1));
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), TableBlendSse2(d, s, multiplier, multiplier));
    }
    // Fewer than sixteen bytes remain, and the scalar loop finishes them with the same weight.
    ScalarBlendBytes(out + i, under + i, over + i, n - i, weight);
}

MIRTH_SSE2 void Sse2BlendPixels32(uint8_t* out, const uint8_t* under, const uint8_t* over, const uint8_t* weights,
                                  size_t pixels)
{
    size_t p = 0;
    for (; p + 4 <= pixels; p += 4) {
        int32_t four;
        // memcpy reads the four weight bytes with no alignment requirement. The two self-unpacks
        // then turn w0 w1 w2 w3 into each weight repeated over the four bytes of its pixel.
        std::memcpy(&four, weights + p, 4);
        __m128i w = _mm_cvtsi32_si128(four);
        w = _mm_unpacklo_epi8(w, w);
        w = _mm_unpacklo_epi16(w, w);  // each weight in the four bytes of its pixel
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + 4 * p));
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + 4 * p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * p), WeightedBlendSse2(d, s, w));
    }
    ScalarBlendPixels<4>(out + 4 * p, under + 4 * p, over + 4 * p, weights + p, pixels - p);
}

// Sixteen 3-byte pixels at a time; without byte shuffles the weights are spread through a
// small buffer.
MIRTH_SSE2 void Sse2BlendPixels24(uint8_t* out, const uint8_t* under, const uint8_t* over, const uint8_t* weights,
                                  size_t pixels)
{
    size_t p = 0;
    alignas(16) uint8_t spread[48];
    for (; p + 16 <= pixels; p += 16) {
        // Byte k of the 48 takes the weight of pixel k / 3, so each weight covers its pixel's
        // three bytes. The buffer is 16-byte aligned for the aligned loads below.
        for (size_t k = 0; k < 48; ++k) spread[k] = weights[p + k / 3];
        for (size_t part = 0; part < 48; part += 16) {
            const size_t at = 3 * p + part;
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + at));
            __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + at));
            __m128i w = _mm_load_si128(reinterpret_cast<const __m128i*>(spread + part));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), WeightedBlendSse2(d, s, w));
        }
    }
    ScalarBlendPixels<3>(out + 3 * p, under + 3 * p, over + 3 * p, weights + p, pixels - p);
}

// The change of one field of eight 16-bit pixels: floor((o - u) w / 256) 2^Shift modulo
// 2^16. u + floor((o - u) w / 256) is (o w + u (256 - w)) >> 8, since u 256 is a whole
// multiple of 256, and lies within the field; so the pixel is its fields of u plus the three
// changes, with no carry between fields, and each change only has to be right modulo 2^16
// with its bits below Shift clear. w8 is w 8, shared by the fields that need it. Each field
// position takes the form with the fewest operations.
template <int Shift, int Bits>
MIRTH_SSE2 inline __m128i FieldChangeSse2(__m128i o, __m128i u, __m128i w, __m128i w8)
{
    constexpr int kMax = (1 << Bits) - 1;
    if constexpr (Shift == 0) {
        // |o - u| w <= 63 * 256 fits a signed lane.
        const __m128i max = _mm_set1_epi16(kMax);
        const __m128i diff = _mm_sub_epi16(_mm_and_si128(o, max), _mm_and_si128(u, max));
        // srai floors negative products as the formula needs: diff = -3 with w = 128 gives -384 >>
        // 8 = -2, which is floor(-1.5).
        return _mm_srai_epi16(_mm_mullo_epi16(diff, w), 8);
    } else if constexpr ((kMax << Shift) < 32768) {
        // (o - u) 2^Shift times w 8 has floor((o - u) w / 2^(13 - Shift)) as its high half;
        // dropping its low Shift - 5 bits leaves floor((o - u) w / 256).
        static_assert(Shift >= 5);
        const __m128i field = _mm_set1_epi16(int16_t(kMax << Shift));
        const __m128i diff = _mm_sub_epi16(_mm_and_si128(o, field), _mm_and_si128(u, field));
        // A 6-bit field at shift 5 (63 << 5 = 2016) takes this branch. Fields 40 and 10 give diff
        // 960, and w = 128 gives w8 = 1024. mulhi yields 960 * 1024 >> 16 = 15, and the shift
        // gives 15 << 5, which is floor(30 * 128 / 256) in place.
        const __m128i change = _mm_slli_epi16(_mm_mulhi_epi16(diff, w8), 5);
        if constexpr (Shift == 5) return change;
        else return _mm_and_si128(change, _mm_set1_epi16(int16_t(0xFFFF << Shift)));
    } else {
        // The top field: (o - u) w 8 modulo 2^16 holds floor((o - u) w / 256) in bits 11 up.
        static_assert(Shift == 11 && Shift + Bits == 16);
        const __m128i diff = _mm_sub_epi16(_mm_srli_epi16(o, Shift), _mm_srli_epi16(u, Shift));
        // Fields differing by 5 with w = 100 give 5 * 800 = 4000, and the mask keeps 2048, which
        // is 1 << 11; floor(500 / 256) is 1. Bits carried above bit 15 are dropped, which the
        // modulo 2^16 argument allows.
        return _mm_and_si128(_mm_mullo_epi16(diff, w8), _mm_set1_epi16(int16_t(0xFFFF << Shift)));
    }
}

// The bits outside the three fields (the top bit of 555) come out 0.
template <const FormatLayout& L>
MIRTH_SSE2 inline __m128i Blend16Sse2(__m128i o, __m128i u, __m128i w)
{
    constexpr int kFields = L.red.Mask() | L.green.Mask() | L.blue.Mask();
    const __m128i w8 = _mm_slli_epi16(w, 3);
    const __m128i changes = _mm_add_epi16(_mm_add_epi16(FieldChangeSse2<L.red.shift, L.red.bits>(o, u, w, w8),
                                                        FieldChangeSse2<L.green.shift, L.green.bits>(o, u, w, w8)),
                                          FieldChangeSse2<L.blue.shift, L.blue.bits>(o, u, w, w8));
    // When the fields leave bits over, u is masked first, since the changes are 0 there and the
    // addition would otherwise carry those bits through.
    if constexpr (kFields == 0xFFFF) return _mm_add_epi16(u, changes);
    else return _mm_add_epi16(_mm_and_si128(u, _mm_set1_epi16(int16_t(kFields))), changes);
}

template <const FormatLayout& L>
MIRTH_SSE2 void Sse2Blend16Constant(uint8_t* out, const uint8_t* under, const uint8_t* over, size_t pixels,
                                    uint32_t weight)
{
    // The same weight, 0..256, sits in all eight lanes, one per 16-bit pixel. Fewer than eight
    // pixels left over go to the scalar loop.
    const __m128i w = _mm_set1_epi16(int16_t(weight));
    size_t i = 0;
    for (; i + 8 <= pixels; i += 8) {
        __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + 2 * i));
        __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + 2 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), Blend16Sse2<L>(o, u, w));
    }
    ScalarBlend16Constant<pixel::Packed16<L>>(out + 2 * i, under + 2 * i, over + 2 * i, pixels - i, weight);
}

// The alpha-copy weight of eight weight bytes: a + 1, or 0 for 0.
MIRTH_SSE2 inline __m128i AlphaWeightsSse2(const uint8_t* weights)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(weights)), zero);
    // min(a, 1) is 1 for any nonzero a and 0 for 0, so one add gives the weight: 255 becomes 256,
    // which returns over unchanged, and 0 stays 0. The 8-byte load reads exactly the block's eight
    // weights.
    return _mm_add_epi16(a, _mm_min_epi16(a, _mm_set1_epi16(1)));
}

template <const FormatLayout& L>
MIRTH_SSE2 void Sse2Blend16PerPixel(uint8_t* out, const uint8_t* under, const uint8_t* over, const uint8_t* weights,
                                    size_t pixels)
{
    size_t i = 0;
    for (; i + 8 <= pixels; i += 8) {
        __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + 2 * i));
        __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + 2 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), Blend16Sse2<L>(o, u, AlphaWeightsSse2(weights + i)));
    }
    ScalarBlend16PerPixel<pixel::Packed16<L>>(out + 2 * i, under + 2 * i, over + 2 * i, weights + i, pixels - i);
}

// Both rows are loaded before anything is stored, so a copy moving left stays exact.
MIRTH_SSE2 inline void KeyedStoreSse2(uint8_t* out, __m128i s, __m128i isKey)
{
    // Every byte of the block is written: key lanes get back the destination bytes just read, and
    // the others get the source.
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm_and_si128(isKey, d), _mm_andnot_si128(isKey, s)));
}

template <const FormatLayout& L>
MIRTH_SSE2 void Sse2KeyedCopy16(uint8_t* out, const uint8_t* in, size_t pixels)
{
    // A pixel is left alone only when its whole 16-bit value equals the format's colour key.
    const __m128i key = _mm_set1_epi16(int16_t(pixel::Packed16<L>::kColourKey));
    size_t i = 0;
    for (; i + 8 <= pixels; i += 8) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 2 * i));
        KeyedStoreSse2(out + 2 * i, s, _mm_cmpeq_epi16(s, key));
    }
    ScalarKeyedCopy<pixel::Packed16<L>>(out + 2 * i, in + 2 * i, pixels - i);
}

MIRTH_SSE2 void Sse2KeyedCopy32(uint8_t* out, const uint8_t* in, size_t pixels)
{
    // Only the low three bytes are compared, which are bytes 0, 255, 0 in memory order on
    // little-endian x86. The fourth byte of a pixel does not decide whether it is the key.
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF), key = _mm_set1_epi32(0x0000FF00);
    size_t i = 0;
    for (; i + 4 <= pixels; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * i));
        KeyedStoreSse2(out + 4 * i, s, _mm_cmpeq_epi32(_mm_and_si128(s, colour), key));
    }
    ScalarKeyedCopy<Format8888>(out + 4 * i, in + 4 * i, pixels - i);
}

// Sixteen 3-byte pixels at a time. The byte matches become a 48-bit mask; a pixel is the key
// where its three bits are set. Blocks without a key pixel are copied whole, blocks of key
// pixels only are skipped, and mixed blocks go pixel by pixel.
MIRTH_SSE2 void Sse2KeyedCopy24(uint8_t* out, const uint8_t* in, size_t pixels)
{
    // Byte k of the block holds 255 in the key where k % 3 == 1.
    const __m128i key0 = _mm_setr_epi8(0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0);
    const __m128i key1 = _mm_setr_epi8(-1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1);
    const __m128i key2 = _mm_setr_epi8(0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0);
    constexpr uint64_t kFirstBits = 0x249249249249ull;  // bit 3 p of every pixel p
    size_t i = 0;
    for (; i + 16 <= pixels; i += 16) {
        const uint8_t* s = in + 3 * i;
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
        const uint64_t matches = uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(a, key0)))) |
                                 uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(b, key1)))) << 16 |
                                 uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(c, key2)))) << 32;
        // Bit b of matches says byte b agrees with the key byte at its position, and pixel p owns
        // bits 3p to 3p + 2. ANDing with both shifts and kFirstBits keeps bit 3p only when all
        // three are set: a key at pixel 2 (bits 6, 7, 8) leaves bit 6.
        const uint64_t keys = matches & (matches >> 1) & (matches >> 2) & kFirstBits;
        // With no key pixel, the 48 bytes are stored as loaded.
        if (keys == 0) {
            uint8_t* d = out + 3 * i;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), b);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 32), c);
        } else if (keys != kFirstBits) {
            ScalarKeyedCopy<Format888>(out + 3 * i, s, 16);
        }
    }
    ScalarKeyedCopy<Format888>(out + 3 * i, in + 3 * i, pixels - i);
}

MIRTH_SSE2 void Sse2AddSampled32(uint8_t* out, const uint8_t* row, const uint32_t* columns, size_t pixels)
{
    // SSE2 has no gather, so the four sampled pixels are fetched one by one with memcpy from their
    // pixel indices in row. They are then added with per-byte unsigned saturation, so 200 + 100
    // gives 255.
    const auto* source = reinterpret_cast<const int32_t*>(row);
    size_t i = 0;
    for (; i + 4 <= pixels; i += 4) {
        int32_t p[4];
        for (size_t k = 0; k < 4; ++k) std::memcpy(&p[k], source + columns[i + k], 4);
        const __m128i sampled = _mm_setr_epi32(p[0], p[1], p[2], p[3]);
        auto* at = reinterpret_cast<__m128i*>(out + 4 * i);
        _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), sampled));
    }
    ScalarAddSampled32(out + 4 * i, row, columns + i, pixels - i);
}

// floor(x / 255) for x <= 65535 is (x * 0x8081) >> 23.
MIRTH_SSE2 inline __m128i Div255Sse2(__m128i x)
{
    // mulhi supplies 16 of the 23 bits of shift and srli the other 7. x = 65535 gives 257, and 255
    // * 255 = 65025 gives 255.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(int16_t(0x8081))), 7);
}

// (c0 (256 - f) + c1 f) >> 8 on sixteen bytes, f per 16-bit lane of each half.
MIRTH_SSE2 inline __m128i Lerp16Sse2(__m128i c0, __m128i c1, __m128i fLo, __m128i fHi)
{
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
    // For f in 0..256 the sum a (256 - f) + b f is at most 255 * 256 = 65280, within an unsigned
    // 16-bit lane. The low product halves are therefore enough, and the shift is logical.
    auto half = [&](__m128i a, __m128i b, __m128i f) MIRTH_SSE2 {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(full, f)), _mm_mullo_epi16(b, f)), 8);
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(c0, zero), _mm_unpacklo_epi8(c1, zero), fLo),
                            half(_mm_unpackhi_epi8(c0, zero), _mm_unpackhi_epi8(c1, zero), fHi));
}

// Four columns at a time; the samples are gathered one by one.
MIRTH_SSE2 void Sse2ZoomFilterRow(uint32_t* colour, uint8_t* coverage, uint8_t* firstAlpha, const uint8_t* pixels,
                                  const uint8_t* alpha, const uint32_t* left, const uint32_t* right,
                                  const uint32_t* fraction, size_t count)
{
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        int32_t p0[4], p1[4];
        for (size_t k = 0; k < 4; ++k) {
            std::memcpy(&p0[k], pixels + 4 * size_t(left[i + k]), 4);
            std::memcpy(&p1[k], pixels + 4 * size_t(right[i + k]), 4);
        }
        const __m128i f32 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fraction + i));
        // packs_epi32 narrows the four 32-bit fractions to 16 bits. Repeating each twice, then
        // each pair twice, lays every fraction over its pixel's four bytes: f0 and f1 for the low
        // unpack half, f2 and f3 for the high.
        const __m128i f = _mm_packs_epi32(f32, f32);  // f0..f3 in the low four 16-bit lanes
        const __m128i pairs = _mm_unpacklo_epi16(f, f);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(colour + i),
                         Lerp16Sse2(_mm_setr_epi32(p0[0], p0[1], p0[2], p0[3]), _mm_setr_epi32(p1[0], p1[1], p1[2], p1[3]),
                                    _mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs)));
        // Alpha is blended on a 255 scale, each term floored on its own: a0 = 255, a1 = 0, f = 128
        // gives floor(255 * 127 / 255) = 127. Each product stays below 65536, within what
        // Div255Sse2 handles.
        const __m128i a0 = _mm_setr_epi16(alpha[left[i]], alpha[left[i + 1]], alpha[left[i + 2]], alpha[left[i + 3]], 0, 0, 0, 0);
        const __m128i a1 = _mm_setr_epi16(alpha[right[i]], alpha[right[i + 1]], alpha[right[i + 2]], alpha[right[i + 3]], 0, 0, 0, 0);
        const __m128i a = _mm_add_epi16(Div255Sse2(_mm_mullo_epi16(a0, _mm_sub_epi16(full, f))),
                                        Div255Sse2(_mm_mullo_epi16(a1, f)));
        const int32_t covered = _mm_cvtsi128_si32(_mm_packus_epi16(a, zero));
        // firstAlpha receives the left sample's raw alpha, and the cover-row kernels skip pixels
        // whose firstAlpha byte is 0.
        const int32_t first = _mm_cvtsi128_si32(_mm_packus_epi16(a0, zero));
        std::memcpy(coverage + i, &covered, 4);
        std::memcpy(firstAlpha + i, &first, 4);
    }
    zoom::FilterRowScalar(colour + i, coverage + i, firstAlpha + i, pixels, alpha, left + i, right + i, fraction + i,
                          count - i);
}

// Four pixels at a time.
MIRTH_SSE2 void Sse2ZoomCoverRow(uint8_t* out, uint8_t* coverage, const uint32_t* top, const uint32_t* bottom,
                                 const uint8_t* topCoverage, const uint8_t* bottomCoverage, const uint8_t* firstAlpha,
                                 uint32_t f, size_t pixels)
{
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    // Colour mixes the top and bottom rows with f on Lerp16's 256 scale, while coverage mixes
    // their coverages with 255 - f and f on a 255 scale.
    const __m128i fWeight = _mm_set1_epi16(int16_t(f)), fCoverage = _mm_set1_epi16(int16_t(255 - f));
    size_t i = 0;
    for (; i + 4 <= pixels; i += 4) {
        int32_t first, topFour, bottomFour;
        std::memcpy(&first, firstAlpha + i, 4);
        std::memcpy(&topFour, topCoverage + i, 4);
        std::memcpy(&bottomFour, bottomCoverage + i, 4);
        const __m128i colour = Lerp16Sse2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i)), fWeight, fWeight);
        // Coverage of the four pixels in the low four 16-bit lanes.
        const __m128i a = _mm_add_epi16(
            Div255Sse2(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(topFour), zero), fCoverage)),
            Div255Sse2(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bottomFour), zero), fWeight)));
        // m is a + 1 for nonzero coverage and 0 for none, so coverage 255 gives 256 and the
        // sampled colour replaces the destination outright.
        const __m128i m = _mm_add_epi16(a, _mm_min_epi16(a, one));
        const __m128i pairs = _mm_unpacklo_epi16(m, m);
        uint8_t* at = out + 4 * i;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i blended = Lerp16Sse2(d, colour, _mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs));
        // Pixels whose first sample is transparent keep every byte.
        __m128i skip = _mm_cmpeq_epi8(_mm_cvtsi32_si128(first), zero);
        // Two self-unpacks stretch each of the four low mask bytes over its pixel's four bytes.
        // The upper mask bytes are set too, since the upper lanes of first are zero, but the
        // unpacks never reach them.
        const __m128i skipBytes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(skip, skip), _mm_unpacklo_epi8(skip, skip));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
                         _mm_or_si128(_mm_and_si128(skipBytes, d), _mm_andnot_si128(skipBytes, blended)));
        // When a coverage row is given, coverage accumulates and saturates at 255, while skipped
        // pixels keep their old value. When it is null, this step is left out.
        if (coverage) {
            int32_t four;
            std::memcpy(&four, coverage + i, 4);
            const __m128i old = _mm_cvtsi32_si128(four);
            const __m128i added = _mm_adds_epu8(old, _mm_packus_epi16(a, zero));
            four = _mm_cvtsi128_si32(_mm_or_si128(_mm_and_si128(skip, old), _mm_andnot_si128(skip, added)));
            std::memcpy(coverage + i, &four, 4);
        }
    }
    zoom::CoverRowScalar(out + 4 * i, coverage ? coverage + i : nullptr, top + i, bottom + i, topCoverage + i,
                         bottomCoverage + i, firstAlpha + i, f, pixels - i);
}

// The SSE2 arithmetic on 32 bytes: each 128-bit lane widens, multiplies and packs its own sixteen
// bytes.
MIRTH_AVX2 inline __m256i FloorProductsAvx2(__m256i v, __m256i multiplierLo, __m256i multiplierHi)
{
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(_mm256_mulhi_epu16(_mm256_unpacklo_epi8(v, zero), multiplierLo),
                               _mm256_mulhi_epu16(_mm256_unpackhi_epi8(v, zero), multiplierHi));
}

// Unpack and pack both work within 128-bit lanes, so the byte order survives.
MIRTH_AVX2 inline __m256i TableBlendAvx2(__m256i d, __m256i s, __m256i multiplierLo, __m256i multiplierHi)
{
    return _mm256_add_epi8(_mm256_sub_epi8(d, FloorProductsAvx2(d, multiplierLo, multiplierHi)),
                           FloorProductsAvx2(s, multiplierLo, multiplierHi));
}

MIRTH_AVX2 inline __m256i WeightedBlendAvx2(__m256i d, __m256i s, __m256i w)
{
    const __m256i one = _mm256_set1_epi16(1);
    const __m256i blended = TableBlendAvx2(d, s, _mm256_add_epi16(_mm256_unpacklo_epi8(w, w), one),
                                           _mm256_add_epi16(_mm256_unpackhi_epi8(w, w), one));
    // blendv takes s wherever the weight byte is 255, where the multiplier would have wrapped to
    // 0.
    return _mm256_blendv_epi8(blended, s, _mm256_cmpeq_epi8(w, _mm256_set1_epi8(-1)));
}

MIRTH_AVX2 void Avx2BlendBytes(uint8_t* out, const uint8_t* under, const uint8_t* over, size_t n, uint8_t weight)
{
    if (BlendBytesTrivially(out, under, over, n, weight)) return;
    const __m256i multiplier = _mm256_set1_epi16(int16_t(257 * weight + 1));
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + i));
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), TableBlendAvx2(d, s, multiplier, multiplier));
    }
    // The fewer than 32 remaining bytes go to the SSE2 form. Its trivial check fails again, since
    // the weight is neither 0 nor 255.
    Sse2BlendBytes(out + i, under + i, over + i, n - i, weight);
}

MIRTH_AVX2 void Avx2BlendPixels32(uint8_t* out, const uint8_t* under, const uint8_t* over, const uint8_t* weights,
                                  size_t pixels)
{
    // Weights 0..3 spread over the low lane's pixels, 4..7 over the high lane's.
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,  //
                                            4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
    size_t p = 0;
    for (; p + 8 <= pixels; p += 8) {
        const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(weights + p));
        // shuffle_epi8 indexes only within its own 128-bit lane, so the eight weights are
        // broadcast to both lanes, letting the high lane pick weights 4 to 7.
        const __m256i w = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(eight), spread);
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + 4 * p));
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + 4 * p));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * p), WeightedBlendAvx2(d, s, w));
    }
    Sse2BlendPixels32(out + 4 * p, under + 4 * p, over + 4 * p, weights + p, pixels - p);
}

// 3-byte pixels, the weights spread by byte shuffles: 32 at a time, then 16 over 32 + 16 bytes.
MIRTH_AVX2 void Avx2BlendPixels24(uint8_t* out, const uint8_t* under, const uint8_t* over, const uint8_t* weights,
                                  size_t pixels)
{
    const __m256i spreadLow = _mm256_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5,  //
                                               5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const __m128i spreadHigh = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    // Thirty-two pixels first, three full vectors: their 16-byte lanes start at pixels 0, 5,
    // 10, 16, 21, 26, at byte 0, 1, 2, 0, 1, 2 of it, and each spreads six weights loaded from
    // its own first pixel.
    const __m128i phase0 = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m128i phase1 = _mm_setr_epi8(0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5);
    const __m128i phase2 = _mm_setr_epi8(0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5);
    const __m256i spreadA = _mm256_setr_m128i(phase0, phase1), spreadB = _mm256_setr_m128i(phase2, phase0),
                  spreadC = _mm256_setr_m128i(phase1, phase2);
    auto lanes = [weights](size_t first, size_t second) MIRTH_AVX2 {
        return _mm256_setr_m128i(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(weights + first)),
                                 _mm_loadl_epi64(reinterpret_cast<const __m128i*>(weights + second)));
    };
    size_t p = 0;
    // The last lane's eight weights reach two pixels past the block.
    for (; p + 34 <= pixels; p += 32) {
        const __m256i w[3] = {_mm256_shuffle_epi8(lanes(p, p + 5), spreadA), _mm256_shuffle_epi8(lanes(p + 10, p + 16), spreadB),
                              _mm256_shuffle_epi8(lanes(p + 21, p + 26), spreadC)};
        for (size_t part = 0; part < 3; ++part) {
            const size_t at = 3 * p + 32 * part;
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + at));
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + at));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at), WeightedBlendAvx2(d, s, w[part]));
        }
    }
    // Sixteen pixels are 48 bytes. The first 32 take weights through spreadLow, with both lanes
    // holding the same sixteen weights. The last 16 start at pixel 10's third byte (32 = 3 * 10 +
    // 2) and take theirs through spreadHigh.
    for (; p + 16 <= pixels; p += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + p));
        const __m256i wLow = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(sixteen), spreadLow);
        const __m128i wHigh = _mm_shuffle_epi8(sixteen, spreadHigh);
        const size_t at = 3 * p;
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + at));
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + at));
        __m128i d2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + at + 32));
        __m128i s2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + at + 32));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at), WeightedBlendAvx2(d, s, wLow));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + 32), WeightedBlendSse2(d2, s2, wHigh));
    }
    ScalarBlendPixels<3>(out + 3 * p, under + 3 * p, over + 3 * p, weights + p, pixels - p);
}

// The three cases of FieldChangeSse2 on sixteen lanes. A row's blocks run here and its tail in the
// SSE2 form, so a change to this arithmetic belongs in both, and in the AVX-512 form.
template <int Shift, int Bits>
MIRTH_AVX2 inline __m256i FieldChangeAvx2(__m256i o, __m256i u, __m256i w, __m256i w8)
{
    constexpr int kMax = (1 << Bits) - 1;
    if constexpr (Shift == 0) {
        const __m256i max = _mm256_set1_epi16(kMax);
        const __m256i diff = _mm256_sub_epi16(_mm256_and_si256(o, max), _mm256_and_si256(u, max));
        return _mm256_srai_epi16(_mm256_mullo_epi16(diff, w), 8);
    } else if constexpr ((kMax << Shift) < 32768) {
        static_assert(Shift >= 5);
        const __m256i field = _mm256_set1_epi16(int16_t(kMax << Shift));
        const __m256i diff = _mm256_sub_epi16(_mm256_and_si256(o, field), _mm256_and_si256(u, field));
        const __m256i change = _mm256_slli_epi16(_mm256_mulhi_epi16(diff, w8), 5);
        if constexpr (Shift == 5) return change;
        else return _mm256_and_si256(change, _mm256_set1_epi16(int16_t(0xFFFF << Shift)));
    } else {
        static_assert(Shift == 11 && Shift + Bits == 16);
        const __m256i diff = _mm256_sub_epi16(_mm256_srli_epi16(o, Shift), _mm256_srli_epi16(u, Shift));
        return _mm256_and_si256(_mm256_mullo_epi16(diff, w8), _mm256_set1_epi16(int16_t(0xFFFF << Shift)));
    }
}

template <const FormatLayout& L>
MIRTH_AVX2 inline __m256i Blend16Avx2(__m256i o, __m256i u, __m256i w)
{
    constexpr int kFields = L.red.Mask() | L.green.Mask() | L.blue.Mask();
    const __m256i w8 = _mm256_slli_epi16(w, 3);
    const __m256i changes = _mm256_add_epi16(_mm256_add_epi16(FieldChangeAvx2<L.red.shift, L.red.bits>(o, u, w, w8),
                                                              FieldChangeAvx2<L.green.shift, L.green.bits>(o, u, w, w8)),
                                             FieldChangeAvx2<L.blue.shift, L.blue.bits>(o, u, w, w8));
    if constexpr (kFields == 0xFFFF) return _mm256_add_epi16(u, changes);
    else return _mm256_add_epi16(_mm256_and_si256(u, _mm256_set1_epi16(int16_t(kFields))), changes);
}

template <const FormatLayout& L>
MIRTH_AVX2 void Avx2Blend16Constant(uint8_t* out, const uint8_t* under, const uint8_t* over, size_t pixels,
                                    uint32_t weight)
{
    const __m256i w = _mm256_set1_epi16(int16_t(weight));
    size_t i = 0;
    for (; i + 16 <= pixels; i += 16) {
        __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + 2 * i));
        __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + 2 * i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * i), Blend16Avx2<L>(o, u, w));
    }
    Sse2Blend16Constant<L>(out + 2 * i, under + 2 * i, over + 2 * i, pixels - i, weight);
}

template <const FormatLayout& L>
MIRTH_AVX2 void Avx2Blend16PerPixel(uint8_t* out, const uint8_t* under, const uint8_t* over, const uint8_t* weights,
                                    size_t pixels)
{
    const __m256i one = _mm256_set1_epi16(1);
    size_t i = 0;
    for (; i + 16 <= pixels; i += 16) {
        const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + i)));
        // Sixteen weights are widened to 16-bit lanes. min_epu16, the unsigned form of the SSE2
        // min, gives the same result for 0..255: weight a becomes a + 1, or 0 for 0.
        const __m256i m = _mm256_add_epi16(a, _mm256_min_epu16(a, one));
        __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + 2 * i));
        __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + 2 * i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * i), Blend16Avx2<L>(o, u, m));
    }
    Sse2Blend16PerPixel<L>(out + 2 * i, under + 2 * i, over + 2 * i, weights + i, pixels - i);
}

MIRTH_AVX2 inline void KeyedStoreAvx2(uint8_t* out, __m256i s, __m256i isKey)
{
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
    // blendv takes the old destination byte wherever the key mask is set.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_blendv_epi8(s, d, isKey));
}

template <const FormatLayout& L>
MIRTH_AVX2 void Avx2KeyedCopy16(uint8_t* out, const uint8_t* in, size_t pixels)
{
    const __m256i key = _mm256_set1_epi16(int16_t(pixel::Packed16<L>::kColourKey));
    size_t i = 0;
    for (; i + 16 <= pixels; i += 16) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 2 * i));
        KeyedStoreAvx2(out + 2 * i, s, _mm256_cmpeq_epi16(s, key));
    }
    Sse2KeyedCopy16<L>(out + 2 * i, in + 2 * i, pixels - i);
}

MIRTH_AVX2 void Avx2KeyedCopy32(uint8_t* out, const uint8_t* in, size_t pixels)
{
    // The same low-three-byte key test as the SSE2 form, eight pixels per vector.
    const __m256i colour = _mm256_set1_epi32(0x00FFFFFF), key = _mm256_set1_epi32(0x0000FF00);
    size_t i = 0;
    for (; i + 8 <= pixels; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * i));
        KeyedStoreAvx2(out + 4 * i, s, _mm256_cmpeq_epi32(_mm256_and_si256(s, colour), key));
    }
    Sse2KeyedCopy32(out + 4 * i, in + 4 * i, pixels - i);
}

// (c0 (256 - f) + c1 f) >> 8 on 32 bytes, f per 16-bit lane of each half; unpack and pack
// both work within 128-bit lanes, so the byte order survives.
MIRTH_AVX2 inline __m256i Lerp16Avx2(__m256i c0, __m256i c1, __m256i fLo, __m256i fHi)
{
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(256);
    auto half = [&](__m256i a, __m256i b, __m256i f) MIRTH_AVX2 {
        return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, _mm256_sub_epi16(full, f)), _mm256_mullo_epi16(b, f)),
                                 8);
    };
    return _mm256_packus_epi16(half(_mm256_unpacklo_epi8(c0, zero), _mm256_unpacklo_epi8(c1, zero), fLo),
                               half(_mm256_unpackhi_epi8(c0, zero), _mm256_unpackhi_epi8(c1, zero), fHi));
}

MIRTH_AVX2 inline __m256i Div255Avx2(__m256i x)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(int16_t(0x8081))), 7);
}

// Eight columns at a time, the samples gathered; the alpha bytes are read one by one, since a
// gather of whole words could read past the plane's row.
MIRTH_AVX2 void Avx2ZoomFilterRow(uint32_t* colour, uint8_t* coverage, uint8_t* firstAlpha, const uint8_t* pixels,
                                  const uint8_t* alpha, const uint32_t* left, const uint32_t* right,
                                  const uint32_t* fraction, size_t count)
{
    const __m256i full = _mm256_set1_epi32(255);
    // The low byte of each 32-bit lane, lane order kept, into the low eight bytes.
    const __m256i lowBytes = _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                              0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    // store8 writes eight bytes: the low bytes of lanes 0 to 3 from the low 128-bit half, and
    // those of lanes 4 to 7 from the high half, whose first dword extract_epi32(..., 4) reads.
    auto store8 = [&](uint8_t* to, __m256i lanes) MIRTH_AVX2 {
        const __m256i packed = _mm256_shuffle_epi8(lanes, lowBytes);
        const int32_t first = _mm256_cvtsi256_si32(packed), second = _mm256_extract_epi32(packed, 4);
        std::memcpy(to, &first, 4);
        std::memcpy(to + 4, &second, 4);
    };
    const auto* words = reinterpret_cast<const int*>(pixels);
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i l = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(left + i));
        const __m256i r = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(right + i));
        const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fraction + i));
        // Each fraction over its pixel's four bytes, in the order the halves unpack.
        const __m256i pairs = _mm256_or_si256(f, _mm256_slli_epi32(f, 16));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(colour + i),
                            Lerp16Avx2(_mm256_i32gather_epi32(words, l, 4), _mm256_i32gather_epi32(words, r, 4),
                                       _mm256_unpacklo_epi32(pairs, pairs), _mm256_unpackhi_epi32(pairs, pairs)));
        const __m256i a0 = _mm256_setr_epi32(alpha[left[i]], alpha[left[i + 1]], alpha[left[i + 2]], alpha[left[i + 3]],
                                             alpha[left[i + 4]], alpha[left[i + 5]], alpha[left[i + 6]], alpha[left[i + 7]]);
        const __m256i a1 = _mm256_setr_epi32(alpha[right[i]], alpha[right[i + 1]], alpha[right[i + 2]], alpha[right[i + 3]],
                                             alpha[right[i + 4]], alpha[right[i + 5]], alpha[right[i + 6]], alpha[right[i + 7]]);
        // The products fit the low 16-bit half of each lane; the high halves stay 0.
        store8(coverage + i, _mm256_add_epi32(Div255Avx2(_mm256_mullo_epi16(a0, _mm256_sub_epi32(full, f))),
                                              Div255Avx2(_mm256_mullo_epi16(a1, f))));
        // The left alpha values are below 256, so store8's low bytes hold them whole.
        store8(firstAlpha + i, a0);
    }
    Sse2ZoomFilterRow(colour + i, coverage + i, firstAlpha + i, pixels, alpha, left + i, right + i, fraction + i, count - i);
}

// Eight pixels at a time.
MIRTH_AVX2 void Avx2ZoomCoverRow(uint8_t* out, uint8_t* coverage, const uint32_t* top, const uint32_t* bottom,
                                 const uint8_t* topCoverage, const uint8_t* bottomCoverage, const uint8_t* firstAlpha,
                                 uint32_t f, size_t pixels)
{
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i fWeight = _mm_set1_epi16(int16_t(f)), fCoverage = _mm_set1_epi16(int16_t(255 - f));
    // Colour is blended over whole 256-bit vectors, while the coverage of eight pixels fits one
    // 128-bit vector of 16-bit lanes.
    const __m256i fColour = _mm256_set1_epi16(int16_t(f));
    auto eight = [](const uint8_t* at) MIRTH_AVX2 { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)); };
    size_t i = 0;
    for (; i + 8 <= pixels; i += 8) {
        const __m256i colour = Lerp16Avx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i)),
                                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i)), fColour, fColour);
        // The coverage of the eight pixels, one per 16-bit lane.
        const __m128i a = _mm_add_epi16(Div255Sse2(_mm_mullo_epi16(_mm_cvtepu8_epi16(eight(topCoverage + i)), fCoverage)),
                                        Div255Sse2(_mm_mullo_epi16(_mm_cvtepu8_epi16(eight(bottomCoverage + i)), fWeight)));
        const __m128i m = _mm_add_epi16(a, _mm_min_epi16(a, one));
        // Each weight over its pixel's four bytes, in the order the halves unpack: pixels 0,
        // 1 and 4, 5 in the low halves, 2, 3 and 6, 7 in the high ones.
        const __m128i low = _mm_unpacklo_epi16(m, m), high = _mm_unpackhi_epi16(m, m);
        const __m256i wLo = _mm256_setr_m128i(_mm_unpacklo_epi32(low, low), _mm_unpacklo_epi32(high, high));
        const __m256i wHi = _mm256_setr_m128i(_mm_unpackhi_epi32(low, low), _mm_unpackhi_epi32(high, high));
        uint8_t* at = out + 4 * i;
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        // Pixels whose first sample is transparent keep every byte.
        const __m128i skip = _mm_cmpeq_epi8(eight(firstAlpha + i), zero);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(at),
                            _mm256_blendv_epi8(Lerp16Avx2(d, colour, wLo, wHi), d, _mm256_cvtepi8_epi32(skip)));
        if (coverage) {
            const __m128i old = eight(coverage + i);
            const __m128i added = _mm_adds_epu8(old, _mm_packus_epi16(a, zero));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(coverage + i), _mm_blendv_epi8(added, old, skip));
        }
    }
    Sse2ZoomCoverRow(out + 4 * i, coverage ? coverage + i : nullptr, top + i, bottom + i, topCoverage + i,
                     bottomCoverage + i, firstAlpha + i, f, pixels - i);
}

MIRTH_AVX2 void Avx2AddSampled32(uint8_t* out, const uint8_t* row, const uint32_t* columns, size_t pixels)
{
    size_t i = 0;
    for (; i + 8 <= pixels; i += 8) {
        const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i));
        // The gather reads eight 4-byte pixels at the columns scaled by 4, and adds_epu8 saturates
        // each byte.
        const __m256i sampled = _mm256_i32gather_epi32(reinterpret_cast<const int*>(row), index, 4);
        auto* at = reinterpret_cast<__m256i*>(out + 4 * i);
        _mm256_storeu_si256(at, _mm256_adds_epu8(_mm256_loadu_si256(at), sampled));
    }
    Sse2AddSampled32(out + 4 * i, row, columns + i, pixels - i);
}

// Eight pixels at a time through one gather.
MIRTH_AVX2 void Avx2SampleRow32(uint8_t* out, const uint8_t* source, int32_t pitch, int32_t x0, int32_t y0,
                                int32_t stepX, int32_t stepY, size_t pixels)
{
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Lane i starts at x0 + i stepX, and every block adds 8 stepX. The 32-bit lane arithmetic
    // wraps as the scalar form's unsigned arithmetic does, and srli is a logical shift like uint32
    // >> 16.
    __m256i x = _mm256_add_epi32(_mm256_set1_epi32(x0), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(stepX)));
    __m256i y = _mm256_add_epi32(_mm256_set1_epi32(y0), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(stepY)));
    const __m256i eightX = _mm256_set1_epi32(int32_t(uint32_t(stepX) * 8u)), eightY = _mm256_set1_epi32(int32_t(uint32_t(stepY) * 8u));
    const __m256i rowPitch = _mm256_set1_epi32(pitch);
    size_t i = 0;
    for (; i + 8 <= pixels; i += 8) {
        // The gather treats index as a signed 32-bit pixel count and scales it by 4 bytes.
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(y, 16), rowPitch), _mm256_srli_epi32(x, 16));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * i),
                            _mm256_i32gather_epi32(reinterpret_cast<const int*>(source), index, 4));
        x = _mm256_add_epi32(x, eightX);
        y = _mm256_add_epi32(y, eightY);
    }
    // The tail restarts where the lanes stopped: i = 16, x0 = 0x10000, stepX = 0x8000 gives
    // 0x10000 + 16 * 0x8000 = 0x90000, which is column 9.
    ScalarSampleRow32(out + 4 * i, source, pitch, int32_t(uint32_t(x0) + uint32_t(i) * uint32_t(stepX)),
                      int32_t(uint32_t(y0) + uint32_t(i) * uint32_t(stepY)), stepX, stepY, pixels - i);
}

// 512-bit forms of the blends: the same arithmetic on 64 bytes at a time.
#define MIRTH_AVX512 __attribute__((target("avx512f,avx512bw")))

// The SSE2 arithmetic on 64 bytes; unpack and pack again work within each 128-bit lane.
MIRTH_AVX512 inline __m512i FloorProductsAvx512(__m512i v, __m512i multiplierLo, __m512i multiplierHi)
{
    const __m512i zero = _mm512_setzero_si512();
    return _mm512_packus_epi16(_mm512_mulhi_epu16(_mm512_unpacklo_epi8(v, zero), multiplierLo),
                               _mm512_mulhi_epu16(_mm512_unpackhi_epi8(v, zero), multiplierHi));
}

MIRTH_AVX512 inline __m512i TableBlendAvx512(__m512i d, __m512i s, __m512i multiplierLo, __m512i multiplierHi)
{
    return _mm512_add_epi8(_mm512_sub_epi8(d, FloorProductsAvx512(d, multiplierLo, multiplierHi)),
                           FloorProductsAvx512(s, multiplierLo, multiplierHi));
}

MIRTH_AVX512 inline __m512i WeightedBlendAvx512(__m512i d, __m512i s, __m512i w)
{
    const __m512i one = _mm512_set1_epi16(1);
    const __m512i blended = TableBlendAvx512(d, s, _mm512_add_epi16(_mm512_unpacklo_epi8(w, w), one),
                                             _mm512_add_epi16(_mm512_unpackhi_epi8(w, w), one));
    // The mask picks s where the weight byte is 255, as the AVX2 blendv does.
    return _mm512_mask_blend_epi8(_mm512_cmpeq_epi8_mask(w, _mm512_set1_epi8(-1)), blended, s);
}

MIRTH_AVX512 void Avx512BlendBytes(uint8_t* out, const uint8_t* under, const uint8_t* over, size_t n, uint8_t weight)
{
    if (BlendBytesTrivially(out, under, over, n, weight)) return;
    const __m512i multiplier = _mm512_set1_epi16(int16_t(257 * weight + 1));
    size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m512i d = _mm512_loadu_si512(under + i);
        const __m512i s = _mm512_loadu_si512(over + i);
        _mm512_storeu_si512(out + i, TableBlendAvx512(d, s, multiplier, multiplier));
    }
    // The remainder steps down through the AVX2, SSE2 and scalar forms in turn.
    Avx2BlendBytes(out + i, under + i, over + i, n - i, weight);
}

MIRTH_AVX512 void Avx512BlendPixels32(uint8_t* out, const uint8_t* under, const uint8_t* over, const uint8_t* weights,
                                      size_t pixels)
{
    // The sixteen weights in every 128-bit lane; lane k spreads weights 4k..4k+3.
    const __m512i spread = _mm512_set_epi32(0x0F0F0F0F, 0x0E0E0E0E, 0x0D0D0D0D, 0x0C0C0C0C, 0x0B0B0B0B, 0x0A0A0A0A,
                                            0x09090909, 0x08080808, 0x07070707, 0x06060606, 0x05050505, 0x04040404,
                                            0x03030303, 0x02020202, 0x01010101, 0x00000000);
    size_t p = 0;
    for (; p + 16 <= pixels; p += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + p));
        // The zero-masked broadcast with every lane kept: the plain one trips a false
        // uninitialised-value warning in GCC's header.
        const __m512i w = _mm512_shuffle_epi8(_mm512_maskz_broadcast_i32x4(0xFFFF, sixteen), spread);
        const __m512i d = _mm512_loadu_si512(under + 4 * p);
        const __m512i s = _mm512_loadu_si512(over + 4 * p);
        _mm512_storeu_si512(out + 4 * p, WeightedBlendAvx512(d, s, w));
    }
    Avx2BlendPixels32(out + 4 * p, under + 4 * p, over + 4 * p, weights + p, pixels - p);
}

// Thirty-two 3-byte pixels: 64 bytes whose 128-bit lanes start at pixels 0, 5, 10 and 16,
// each spreading sixteen weights loaded from its own start, then 32 bytes as in AVX2.
MIRTH_AVX512 void Avx512BlendPixels24(uint8_t* out, const uint8_t* under, const uint8_t* over, const uint8_t* weights,
                                      size_t pixels)
{
    // Byte j of lane k takes the weight of pixel (16 k + j) / 3, counted from its lane's first
    // pixel; _mm512_set_epi8 lists lane 3 first.
    const __m512i spread = _mm512_set_epi8(5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0,  //
                                           5, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0,  //
                                           5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0,  //
                                           5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0);
    const __m256i spreadTail = _mm256_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10,  //
                                                10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    size_t p = 0;
    for (; p + 32 <= pixels; p += 32) {
        const uint8_t* w = weights + p;
        auto load = [](const uint8_t* at) MIRTH_AVX512 { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
        // The four 128-bit lanes start at block bytes 0, 16, 32 and 48, that is at pixels 0, 5, 10
        // and 16. Each lane gets sixteen weights from its own first pixel, and spread allows for a
        // lane starting mid-pixel.
        const __m512i starts = _mm512_inserti32x4(
            _mm512_inserti32x4(_mm512_inserti32x4(_mm512_zextsi128_si512(load(w)), load(w + 5), 1), load(w + 10), 2),
            load(w + 16), 3);
        const __m512i wHead = _mm512_shuffle_epi8(starts, spread);
        // Bytes 64 to 95 begin at pixel 21's second byte (64 = 3 * 21 + 1), five pixels after 16,
        // so spreadTail indexes the weights loaded from pixel 16.
        const __m256i wTail = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(load(w + 16)), spreadTail);
        const size_t at = 3 * p;
        const __m512i d = _mm512_loadu_si512(under + at);
        const __m512i s = _mm512_loadu_si512(over + at);
        const __m256i d2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + at + 64));
        const __m256i s2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + at + 64));
        _mm512_storeu_si512(out + at, WeightedBlendAvx512(d, s, wHead));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at + 64), WeightedBlendAvx2(d2, s2, wTail));
    }
    // Fewer than 32 pixels remain for the AVX2 form and its own tails.
    Avx2BlendPixels24(out + 3 * p, under + 3 * p, over + 3 * p, weights + p, pixels - p);
}

template <int Shift, int Bits>
MIRTH_AVX512 inline __m512i FieldChangeAvx512(__m512i o, __m512i u, __m512i w, __m512i w8)
{
    constexpr int kMax = (1 << Bits) - 1;
    if constexpr (Shift == 0) {
        const __m512i max = _mm512_set1_epi16(kMax);
        const __m512i diff = _mm512_sub_epi16(_mm512_and_si512(o, max), _mm512_and_si512(u, max));
        return _mm512_srai_epi16(_mm512_mullo_epi16(diff, w), 8);
    } else if constexpr ((kMax << Shift) < 32768) {
        static_assert(Shift >= 5);
        const __m512i field = _mm512_set1_epi16(int16_t(kMax << Shift));
        const __m512i diff = _mm512_sub_epi16(_mm512_and_si512(o, field), _mm512_and_si512(u, field));
        const __m512i change = _mm512_slli_epi16(_mm512_mulhi_epi16(diff, w8), 5);
        if constexpr (Shift == 5) return change;
        else return _mm512_and_si512(change, _mm512_set1_epi16(int16_t(0xFFFF << Shift)));
    } else {
        static_assert(Shift == 11 && Shift + Bits == 16);
        const __m512i diff = _mm512_sub_epi16(_mm512_srli_epi16(o, Shift), _mm512_srli_epi16(u, Shift));
        return _mm512_and_si512(_mm512_mullo_epi16(diff, w8), _mm512_set1_epi16(int16_t(0xFFFF << Shift)));
    }
}

template <const FormatLayout& L>
MIRTH_AVX512 inline __m512i Blend16Avx512(__m512i o, __m512i u, __m512i w)
{
    constexpr int kFields = L.red.Mask() | L.green.Mask() | L.blue.Mask();
    const __m512i w8 = _mm512_slli_epi16(w, 3);
    const __m512i changes = _mm512_add_epi16(_mm512_add_epi16(FieldChangeAvx512<L.red.shift, L.red.bits>(o, u, w, w8),
                                                              FieldChangeAvx512<L.green.shift, L.green.bits>(o, u, w, w8)),
                                             FieldChangeAvx512<L.blue.shift, L.blue.bits>(o, u, w, w8));
    if constexpr (kFields == 0xFFFF) return _mm512_add_epi16(u, changes);
    else return _mm512_add_epi16(_mm512_and_si512(u, _mm512_set1_epi16(int16_t(kFields))), changes);
}

template <const FormatLayout& L>
MIRTH_AVX512 void Avx512Blend16Constant(uint8_t* out, const uint8_t* under, const uint8_t* over, size_t pixels,
                                        uint32_t weight)
{
    const __m512i w = _mm512_set1_epi16(int16_t(weight));
    size_t i = 0;
    for (; i + 32 <= pixels; i += 32) {
        const __m512i o = _mm512_loadu_si512(over + 2 * i);
        const __m512i u = _mm512_loadu_si512(under + 2 * i);
        _mm512_storeu_si512(out + 2 * i, Blend16Avx512<L>(o, u, w));
    }
    Avx2Blend16Constant<L>(out + 2 * i, under + 2 * i, over + 2 * i, pixels - i, weight);
}

template <const FormatLayout& L>
MIRTH_AVX512 void Avx512Blend16PerPixel(uint8_t* out, const uint8_t* under, const uint8_t* over, const uint8_t* weights,
                                        size_t pixels)
{
    const __m512i one = _mm512_set1_epi16(1);
    size_t i = 0;
    for (; i + 32 <= pixels; i += 32) {
        // Thirty-two weights are widened to 16-bit lanes, then turned into a + 1 or 0 as in the
        // narrower forms.
        const __m512i a = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + i)));
        const __m512i m = _mm512_add_epi16(a, _mm512_min_epu16(a, one));
        const __m512i o = _mm512_loadu_si512(over + 2 * i);
        const __m512i u = _mm512_loadu_si512(under + 2 * i);
        _mm512_storeu_si512(out + 2 * i, Blend16Avx512<L>(o, u, m));
    }
    Avx2Blend16PerPixel<L>(out + 2 * i, under + 2 * i, over + 2 * i, weights + i, pixels - i);
}

#endif

template <const FormatLayout& L>
constexpr Packed16Kernels kScalar16{ScalarBlend16Constant<pixel::Packed16<L>>, ScalarBlend16PerPixel<pixel::Packed16<L>>,
                                    ScalarKeyedCopy<pixel::Packed16<L>>};
// The initialisers are positional, so they follow the order of BlendKernels' members. The x86 sets
// below list the same kernels in the same order.
const BlendKernels kScalar{"scalar",
                           ScalarBlendBytes,
                           ScalarBlendPixels<3>,
                           ScalarBlendPixels<4>,
                           ScalarKeyedCopy<Format888>,
                           ScalarKeyedCopy<Format8888>,
                           ScalarAddSampled32,
                           ScalarSampleRow32,
                           zoom::FilterRowScalar,
                           zoom::CoverRowScalar,
                           kScalar16<kLayout555>,
                           kScalar16<kLayout565>};
#if MIRTH_X86_BLEND_KERNELS
template <const FormatLayout& L>
constexpr Packed16Kernels kSse216{Sse2Blend16Constant<L>, Sse2Blend16PerPixel<L>, Sse2KeyedCopy16<L>};
template <const FormatLayout& L>
constexpr Packed16Kernels kAvx216{Avx2Blend16Constant<L>, Avx2Blend16PerPixel<L>, Avx2KeyedCopy16<L>};
// The SSE2 set has forms of its own for every kernel except row sampling.
const BlendKernels kSse2{"sse2",          Sse2BlendBytes,   Sse2BlendPixels24,   Sse2BlendPixels32,  Sse2KeyedCopy24,
                         Sse2KeyedCopy32, Sse2AddSampled32, ScalarSampleRow32, Sse2ZoomFilterRow, Sse2ZoomCoverRow, kSse216<kLayout555>,
                         kSse216<kLayout565>};
// Without a wider form of its own, the 24-bit keyed copy keeps the 16-byte one; sampling
// without a gather stays scalar.
const BlendKernels kAvx2{"avx2",          Avx2BlendBytes,   Avx2BlendPixels24,   Avx2BlendPixels32,  Sse2KeyedCopy24,
                         Avx2KeyedCopy32, Avx2AddSampled32, Avx2SampleRow32, Avx2ZoomFilterRow, Avx2ZoomCoverRow, kAvx216<kLayout555>,
                         kAvx216<kLayout565>};
template <const FormatLayout& L>
constexpr Packed16Kernels kAvx51216{Avx512Blend16Constant<L>, Avx512Blend16PerPixel<L>, Avx2KeyedCopy16<L>};
// Only the blends have 512-bit forms; the keyed copies, sampling and zoom rows are the AVX2 or
// SSE2 ones.
const BlendKernels kAvx512{"avx512",        Avx512BlendBytes, Avx512BlendPixels24, Avx512BlendPixels32,  Sse2KeyedCopy24,
                           Avx2KeyedCopy32, Avx2AddSampled32, Avx2SampleRow32, Avx2ZoomFilterRow, Avx2ZoomCoverRow, kAvx51216<kLayout555>,
                           kAvx51216<kLayout565>};
#endif

}  // namespace

// Always the scalar set, whatever ActiveBlendKernels returns at the time.
const BlendKernels& ScalarBlendKernels() { return kScalar; }

// Narrowest first, so back() is the widest set this processor runs, and the scalar set always
// comes first.
std::vector<const BlendKernels*> SupportedBlendKernels()
{
    std::vector<const BlendKernels*> sets{&kScalar};
#if MIRTH_X86_BLEND_KERNELS
    // Prepares the processor feature data that the __builtin_cpu_supports queries read.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("sse2")) sets.push_back(&kSse2);
    if (__builtin_cpu_supports("avx2")) sets.push_back(&kAvx2);
    // AVX-512 also needs AVX2, since its kernels hand their tails to the AVX2 forms and the set
    // reuses AVX2 kernels. The 512-bit byte and word operations need avx512bw beyond avx512f.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        sets.push_back(&kAvx512);
#endif
    return sets;
}

namespace {

const BlendKernels*& ActiveSet()
{
    // Set once, on the first call, to the widest supported set. A reference to the pointer is
    // returned so UseBlendKernels can replace it.
    static const BlendKernels* active = SupportedBlendKernels().back();
    return active;
}

}  // namespace

// The set objects are static, so a held reference stays valid, but it does not follow a later
// UseBlendKernels.
const BlendKernels& ActiveBlendKernels() { return *ActiveSet(); }

bool UseBlendKernels(const char* name)
{
    // Only the supported sets are searched, so a known name the processor cannot run, such as
    // "avx512" without those features, returns false and leaves the active set unchanged.
    for (const BlendKernels* set : SupportedBlendKernels())
        if (std::strcmp(set->name, name) == 0) {
            ActiveSet() = set;
            return true;
        }
    return false;
}
