#include "game/graphics/BlendKernels.h"

#include <cstring>

#include "game/graphics/BlendTables.h"

// The vector kernels need an x86 processor; elsewhere only the scalar reference is built.
// Defining MIRTH_X86_BLEND_KERNELS as 0 builds the scalar path alone on x86 as well.
#ifndef MIRTH_X86_BLEND_KERNELS
#if defined(__x86_64__) || defined(__i386__)
#define MIRTH_X86_BLEND_KERNELS 1
#else
#define MIRTH_X86_BLEND_KERNELS 0
#endif
#endif

#if MIRTH_X86_BLEND_KERNELS
#include <immintrin.h>
#endif

namespace {

void ScalarBlendBytes(uint8_t* out, const uint8_t* under, const uint8_t* over, size_t n,
                      uint8_t weight)
{
    for (size_t i = 0; i < n; ++i) out[i] = TableBlend(over[i], under[i], weight);
}

void ScalarBlendPixels32(uint8_t* out, const uint8_t* under, const uint8_t* over,
                         const uint8_t* weights, size_t pixels)
{
    for (size_t p = 0; p < pixels; ++p)
        for (size_t k = 0; k < 4; ++k)
            out[4 * p + k] = TableBlend(over[4 * p + k], under[4 * p + k], weights[p]);
}

#if MIRTH_X86_BLEND_KERNELS

// floor(x / 255) == (x * 0x8081) >> 23 for every x <= 65535; mulhi gives the >> 16.
__attribute__((target("sse2"))) inline __m128i Div255Sse2(__m128i x)
{
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(int16_t(0x8081))), 7);
}

// Blends 16 bytes with 16-bit weights given for the low and high eight.
__attribute__((target("sse2"))) inline __m128i Blend16Sse2(__m128i d, __m128i s, __m128i wLo,
                                                          __m128i wHi)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
    __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
    __m128i lo = _mm_add_epi16(dLo, _mm_sub_epi16(Div255Sse2(_mm_mullo_epi16(sLo, wLo)),
                                                  Div255Sse2(_mm_mullo_epi16(dLo, wLo))));
    __m128i hi = _mm_add_epi16(dHi, _mm_sub_epi16(Div255Sse2(_mm_mullo_epi16(sHi, wHi)),
                                                  Div255Sse2(_mm_mullo_epi16(dHi, wHi))));
    return _mm_packus_epi16(lo, hi);
}

// With one weight a (1..254), floor(v a / 255) = (v (257 a + 1)) >> 16 for every byte v:
// the multiplier overshoots a / 255 by less than 1/65536 per unit of v, and v a / 255 is
// never closer than 1/255 below an integer. One mulhi per lane instead of mullo, mulhi and
// shift. Weights 0 and 255 are plain copies.
bool BlendBytesTrivially(uint8_t* out, const uint8_t* under, const uint8_t* over, size_t n, uint8_t weight)
{
    if (weight != 0 && weight != 255) return false;
    const uint8_t* from = weight == 0 ? under : over;
    if (from != out && n) std::memmove(out, from, n);
    return true;
}

__attribute__((target("sse2"))) inline __m128i FloorProductsSse2(__m128i v, __m128i multiplier)
{
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(_mm_mulhi_epu16(_mm_unpacklo_epi8(v, zero), multiplier),
                            _mm_mulhi_epu16(_mm_unpackhi_epi8(v, zero), multiplier));
}

__attribute__((target("sse2"))) void Sse2BlendBytes(uint8_t* out, const uint8_t* under,
                                                    const uint8_t* over, size_t n, uint8_t weight)
{
    if (BlendBytesTrivially(out, under, over, n, weight)) return;
    const __m128i multiplier = _mm_set1_epi16(int16_t(257 * weight + 1));
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + i));
        // d - floor(d a/255) + floor(s a/255) stays within 0..255, so bytes do not wrap.
        __m128i r = _mm_add_epi8(_mm_sub_epi8(d, FloorProductsSse2(d, multiplier)), FloorProductsSse2(s, multiplier));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), r);
    }
    ScalarBlendBytes(out + i, under + i, over + i, n - i, weight);
}

__attribute__((target("sse2"))) void Sse2BlendPixels32(uint8_t* out, const uint8_t* under,
                                                       const uint8_t* over, const uint8_t* weights,
                                                       size_t pixels)
{
    const __m128i zero = _mm_setzero_si128();
    size_t p = 0;
    for (; p + 4 <= pixels; p += 4) {
        int32_t four;
        __builtin_memcpy(&four, weights + p, 4);
        __m128i w = _mm_cvtsi32_si128(four);
        w = _mm_unpacklo_epi8(w, w);
        w = _mm_unpacklo_epi16(w, w);  // each weight in the four bytes of its pixel
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + 4 * p));
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + 4 * p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * p),
                         Blend16Sse2(d, s, _mm_unpacklo_epi8(w, zero), _mm_unpackhi_epi8(w, zero)));
    }
    ScalarBlendPixels32(out + 4 * p, under + 4 * p, over + 4 * p, weights + p, pixels - p);
}

__attribute__((target("avx2"))) inline __m256i Div255Avx2(__m256i x)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(int16_t(0x8081))), 7);
}

// Unpack and pack both work within 128-bit lanes, so the byte order survives.
__attribute__((target("avx2"))) inline __m256i Blend32Avx2(__m256i d, __m256i s, __m256i wLo,
                                                          __m256i wHi)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i dLo = _mm256_unpacklo_epi8(d, zero), dHi = _mm256_unpackhi_epi8(d, zero);
    __m256i sLo = _mm256_unpacklo_epi8(s, zero), sHi = _mm256_unpackhi_epi8(s, zero);
    __m256i lo = _mm256_add_epi16(dLo, _mm256_sub_epi16(Div255Avx2(_mm256_mullo_epi16(sLo, wLo)),
                                                        Div255Avx2(_mm256_mullo_epi16(dLo, wLo))));
    __m256i hi = _mm256_add_epi16(dHi, _mm256_sub_epi16(Div255Avx2(_mm256_mullo_epi16(sHi, wHi)),
                                                        Div255Avx2(_mm256_mullo_epi16(dHi, wHi))));
    return _mm256_packus_epi16(lo, hi);
}

__attribute__((target("avx2"))) inline __m256i FloorProductsAvx2(__m256i v, __m256i multiplier)
{
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(_mm256_mulhi_epu16(_mm256_unpacklo_epi8(v, zero), multiplier),
                               _mm256_mulhi_epu16(_mm256_unpackhi_epi8(v, zero), multiplier));
}

__attribute__((target("avx2"))) void Avx2BlendBytes(uint8_t* out, const uint8_t* under,
                                                    const uint8_t* over, size_t n, uint8_t weight)
{
    if (BlendBytesTrivially(out, under, over, n, weight)) return;
    const __m256i multiplier = _mm256_set1_epi16(int16_t(257 * weight + 1));
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + i));
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + i));
        __m256i r = _mm256_add_epi8(_mm256_sub_epi8(d, FloorProductsAvx2(d, multiplier)),
                                    FloorProductsAvx2(s, multiplier));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), r);
    }
    Sse2BlendBytes(out + i, under + i, over + i, n - i, weight);
}

__attribute__((target("avx2"))) void Avx2BlendPixels32(uint8_t* out, const uint8_t* under,
                                                       const uint8_t* over, const uint8_t* weights,
                                                       size_t pixels)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i spread = _mm256_set1_epi32(0x01010101);
    size_t p = 0;
    for (; p + 8 <= pixels; p += 8) {
        __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(weights + p));
        __m256i w = _mm256_mullo_epi32(_mm256_cvtepu8_epi32(eight), spread);
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + 4 * p));
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + 4 * p));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(out + 4 * p),
            Blend32Avx2(d, s, _mm256_unpacklo_epi8(w, zero), _mm256_unpackhi_epi8(w, zero)));
    }
    Sse2BlendPixels32(out + 4 * p, under + 4 * p, over + 4 * p, weights + p, pixels - p);
}

#endif

const BlendKernels kScalar{"scalar", ScalarBlendBytes, ScalarBlendPixels32};
#if MIRTH_X86_BLEND_KERNELS
const BlendKernels kSse2{"sse2", Sse2BlendBytes, Sse2BlendPixels32};
const BlendKernels kAvx2{"avx2", Avx2BlendBytes, Avx2BlendPixels32};
#endif

}  // namespace

const BlendKernels& ScalarBlendKernels() { return kScalar; }

std::vector<const BlendKernels*> SupportedBlendKernels()
{
    std::vector<const BlendKernels*> sets{&kScalar};
#if MIRTH_X86_BLEND_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("sse2")) sets.push_back(&kSse2);
    if (__builtin_cpu_supports("avx2")) sets.push_back(&kAvx2);
#endif
    return sets;
}

const BlendKernels& ActiveBlendKernels()
{
    static const BlendKernels* active = SupportedBlendKernels().back();
    return *active;
}
