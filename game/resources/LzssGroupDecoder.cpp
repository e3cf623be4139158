#include "game/resources/LzssGroupDecoder.h"

#include <array>
#include <bit>

#include "game/resources/LzssDecoder.h"

#if defined(__x86_64__) || defined(__i386__)
// GCC 12's 512-bit intrinsics start lanes they then fill from an undefined value, and warn
// that it may be used uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#define MIRTH_LZSS_GROUPS 1
#else
#define MIRTH_LZSS_GROUPS 0
#endif

namespace lzss {

#if MIRTH_LZSS_GROUPS

namespace {

// For each flag byte, where each item's bytes lie among the 16 input bytes after it: item k
// takes 16-bit lane k, b0 | b1 << 8 for a reference, the byte alone for a literal.
struct ItemBytes {
    alignas(16) std::array<std::array<uint8_t, 16>, 256> lanes{};
};

constexpr ItemBytes MakeItemBytes()
{
    ItemBytes t;
    for (unsigned flags = 0; flags < 256; ++flags) {
        uint8_t at = 0;
        for (unsigned k = 0; k < 8; ++k) {
            const bool literal = flags >> k & 1;
            t.lanes[flags][2 * k] = at;
            t.lanes[flags][2 * k + 1] = literal ? 0x80 : uint8_t(at + 1);
            at = uint8_t(at + (literal ? 1 : 2));
        }
    }
    return t;
}

constexpr ItemBytes kItemBytes = MakeItemBytes();

}  // namespace

#define MIRTH_GROUP_TARGET __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,popcnt,bmi2")))

namespace {

// Keeps a constant in a register for the whole loop; left alone, the compiler rebuilds
// broadcasts inside it, which costs this loop about a tenth of its time.
template <class Vector>
MIRTH_GROUP_TARGET inline Vector Pinned(Vector v)
{
    asm("" : "+v"(v));
    return v;
}

}  // namespace

bool CanDecodeGroups()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi2");
}

// One group makes n <= 64 bytes at group offsets p = 0..n-1. Byte p belongs to item k(p) and
// comes from one of four places:
// - a literal: the input byte;
// - a reference more than 64 bytes back: the output in memory, long since written;
// - a reference at most 64 bytes back landing before the group (q = p - distance < 0): the
//   window register holding the last 64 bytes made;
// - one landing inside the group (q >= 0): byte q of this same group, resolved by pointer
//   jumping, each step doubling how far back a chain of such bytes is followed.
// The first two are gathered into one register (F, at offset p), so every byte ends as an
// index into window and F, and one two-register permute makes the group.
MIRTH_GROUP_TARGET void DecodeGroups(
    const uint8_t* input, size_t inputSize, size_t& inRef, uint8_t* output, size_t outputSize, size_t& outRef)
{
    size_t in = inRef, out = outRef;
    const __m512i iota = Pinned(_mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44,
                                         43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24,
                                         23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
    // The even bytes of an ItemBytes entry: each item's first input byte.
    const __m128i firstBytes = Pinned(_mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, -1, -1, -1, -1, -1, -1, -1, -1));
    const __m128i words1 = Pinned(_mm_set1_epi16(1)), words15 = Pinned(_mm_set1_epi16(15)),
                  words3 = Pinned(_mm_set1_epi16(kThreshold + 1)), words64 = Pinned(_mm_set1_epi16(64)),
                  words192 = Pinned(_mm_set1_epi16(192)), lowByte = Pinned(_mm_set1_epi16(0xFF)),
                  highNibble = Pinned(_mm_set1_epi16(0x0F00)), ringMask = Pinned(_mm_set1_epi16(kRingSize - 1));
    const __m512i bytes1 = Pinned(_mm512_set1_epi8(1)), bytes2 = Pinned(_mm512_set1_epi8(2)),
                  bytes4 = Pinned(_mm512_set1_epi8(4)), bytes64 = Pinned(_mm512_set1_epi8(64)),
                  bytes127 = Pinned(_mm512_set1_epi8(127)), bytesC0 = Pinned(_mm512_set1_epi8(char(0xC0))),
                  qwords1 = Pinned(_mm512_set1_epi64(1));
    __m512i window = _mm512_loadu_si512(output + out - 64);
    while (inputSize - in >= 17 && outputSize - out >= 64) {
        const unsigned flags = input[in];
        const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(input + in + 1));
        const __m128i control = _mm_load_si128(reinterpret_cast<const __m128i*>(kItemBytes.lanes[flags].data()));
        const __m128i items = _mm_shuffle_epi8(after, control);
        const __mmask8 literal = __mmask8(flags);

        const __m128i allLengths = _mm_mask_mov_epi16(
            _mm_add_epi16(_mm_and_si128(_mm_srli_epi16(items, 8), words15), words3), literal, words1);

        // The items of `active` (at most 64 bytes) after the ones before them, as if the others
        // made nothing.
        auto decodePart = [&](__mmask8 active) MIRTH_GROUP_TARGET __attribute__((always_inline)) {
            // Lengths, their running sums (item k ends at E_k) and starts.
            const __m128i length = _mm_maskz_mov_epi16(active, allLengths);
            __m128i end = _mm_add_epi16(length, _mm_slli_si128(length, 2));
            end = _mm_add_epi16(end, _mm_slli_si128(end, 4));
            end = _mm_add_epi16(end, _mm_slli_si128(end, 8));
            const unsigned made = unsigned(_mm_extract_epi16(end, 7));
            const __m128i start = _mm_sub_epi16(end, length);

            // Distance back, 1..4096: ring position p seen from output index i is (kRingStart + i
            // - p - 1) mod 4096 + 1 bytes back.
            const __m128i position = _mm_or_si128(_mm_and_si128(items, lowByte),
                                                  _mm_and_si128(_mm_srli_epi16(items, 4), highNibble));
            const __m128i distance = _mm_add_epi16(
                _mm_and_si128(_mm_sub_epi16(_mm_add_epi16(_mm_set1_epi16(int16_t(kRingStart + out - 1)), start), position),
                              ringMask),
                words1);
            const __mmask8 far = __mmask8(active & ~literal & _mm_cmpgt_epu16_mask(distance, words64));

            // Per item, what byte p adds to p: 64 - distance for a near reference (t = p + that
            // is q + 64), 192 for F (t = 192 + p).
            const __m128i offset16 = _mm_mask_mov_epi16(_mm_sub_epi16(words64, distance), __mmask8(literal | far),
                                                        words192);
            const __m512i offsets = _mm512_zextsi128_si512(_mm_packus_epi16(offset16, offset16));
            const __m512i starts = _mm512_zextsi128_si512(_mm_packus_epi16(start, start));

            // k(p), the last item starting at or before p, by binary search over the starts.
                    __m512i k = _mm512_maskz_mov_epi8(
                _mm512_cmple_epu8_mask(_mm512_permutexvar_epi8(bytes4, starts), iota), bytes4);
            k = _mm512_mask_add_epi8(
                k, _mm512_cmple_epu8_mask(_mm512_permutexvar_epi8(_mm512_add_epi8(k, bytes2), starts), iota), k, bytes2);
            k = _mm512_mask_add_epi8(
                k, _mm512_cmple_epu8_mask(_mm512_permutexvar_epi8(_mm512_add_epi8(k, bytes1), starts), iota), k, bytes1);

            // Each byte's source as an index into window (0..63) and F (64..127), once the bytes
            // taken from inside the group are followed back to where their chains end: every byte
            // points at itself, or at the byte q it copies, and each round of pointer jumping
            // doubles how far a pointer reaches. Bytes past the group's end do not matter.
            const __m512i t = _mm512_add_epi8(iota, _mm512_permutexvar_epi8(k, offsets));
            const __mmask64 inGroup = _mm512_cmpeq_epi8_mask(_mm512_and_si512(t, bytesC0), bytes64);
            __m512i pointer = _mm512_mask_sub_epi8(iota, inGroup, t, bytes64);
            for (int round = 0; round < 3; ++round) pointer = _mm512_permutexvar_epi8(pointer, pointer);
            // Chains longer than 8 steps are rare.
            const __mmask64 made64 = _bzhi_u64(~uint64_t{0}, made);
            for (__m512i next = _mm512_permutexvar_epi8(pointer, pointer); _mm512_mask_cmpneq_epi8_mask(made64, next, pointer);
                 next = _mm512_permutexvar_epi8(pointer, pointer))
                pointer = next;
            const __m512i index = _mm512_permutexvar_epi8(pointer, _mm512_and_si512(t, bytes127));

            // F: literals from the input, far references from the output, one masked load each,
            // the far items moved to the front; more than four are rare in pictures.
            const __m512i literalAt = _mm512_zextsi128_si512(_mm_shuffle_epi8(control, firstBytes));
            __m512i fromMemory =
                _mm512_permutexvar_epi8(_mm512_permutexvar_epi8(k, literalAt), _mm512_zextsi128_si512(after));
                    const __m512i below = _mm512_sub_epi64(_mm512_sllv_epi64(qwords1, _mm512_cvtepu16_epi64(end)), qwords1);
            const __m512i before = _mm512_sub_epi64(_mm512_sllv_epi64(qwords1, _mm512_cvtepu16_epi64(start)), qwords1);
            alignas(64) uint64_t bytes[8];
            alignas(64) uint64_t from[8];
            _mm512_store_si512(bytes, _mm512_maskz_compress_epi64(far, _mm512_andnot_si512(before, below)));
            // Slots left over read nothing, from an address that is mapped all the same.
            const __m512i here = _mm512_set1_epi64(int64_t(reinterpret_cast<uintptr_t>(output + out)));
            _mm512_store_si512(from, _mm512_mask_compress_epi64(here, far, _mm512_sub_epi64(here, _mm512_cvtepu16_epi64(distance))));
            for (int item = 0; item < 4; ++item)
                fromMemory = _mm512_mask_loadu_epi8(fromMemory, bytes[item], reinterpret_cast<const void*>(from[item]));
            if (std::popcount(unsigned(far)) > 4) {
                for (int item = 4; item < 8; ++item)
                    fromMemory = _mm512_mask_loadu_epi8(fromMemory, bytes[item], reinterpret_cast<const void*>(from[item]));
            }

            const __m512i group = _mm512_permutex2var_epi8(window, index, fromMemory);
            _mm512_storeu_si512(output + out, group);
            window = _mm512_permutex2var_epi8(window, _mm512_add_epi8(iota, _mm512_set1_epi8(char(made))), group);
            out += made;
        };
        // Groups of more than 64 bytes go as two halves, unless a half is too long as well.
        const __m128i allEnds = _mm_add_epi16(allLengths, _mm_slli_si128(allLengths, 2));
        const __m128i halfEnds = _mm_add_epi16(allEnds, _mm_slli_si128(allEnds, 4));
        const unsigned firstHalf = unsigned(_mm_extract_epi16(halfEnds, 3)), secondHalf = unsigned(_mm_extract_epi16(halfEnds, 7));
        if (firstHalf + secondHalf <= 64) {
            decodePart(0xFF);
        } else {
            if (firstHalf > 64 || secondHalf > 64 || outputSize - out < firstHalf + 64) break;
            decodePart(0x0F);
            decodePart(0xF0);
        }
        in += 17 - size_t(std::popcount(flags));
    }
    inRef = in;
    outRef = out;
}

#else

bool CanDecodeGroups() { return false; }

void DecodeGroups(const uint8_t*, size_t, size_t&, uint8_t*, size_t, size_t&) {}

#endif

}  // namespace lzss
