#include "game/resources/LzssBlockGroups.h"

#include <array>
#include <bit>

#include "game/resources/LzssDecoder.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MIRTH_LZSS_BLOCK_GROUPS 1
#else
#define MIRTH_LZSS_BLOCK_GROUPS 0
#endif

namespace lzss {

#if MIRTH_LZSS_BLOCK_GROUPS

#define MIRTH_BLOCK_TARGET __attribute__((target("avx2,popcnt")))

namespace {

// Input and output room a group needs: a literal's block reads 32 bytes from as far as 15
// bytes after the flag byte; the last item starts at most 126 bytes into the group and
// writes 32.
constexpr size_t kBlockGroupInput = 1 + 15 + 32;
constexpr size_t kBlockGroupOutput = 7 * kMaxMatch + 32;

// For each flag byte, where each item lies among the 16 input bytes after it: item k takes
// 16-bit lane k, b0 | b1 << 8 for a reference, the byte alone for a literal (its high byte's
// shuffle index has the top bit set, which makes a zero).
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

// The byte indices of a near reference's block: byte k of the block is byte k mod d of the
// bytes it repeats, d bytes back. Row 0 keeps every byte where it is (in each 16-byte half,
// as a shuffle sees them).
struct NearPatterns {
    alignas(32) uint8_t permutes[kMaxMatch][32];  // a 32-byte source
    alignas(32) uint8_t shuffles[16][32];         // the source's first 16 bytes in both halves
    alignas(32) uint32_t halves[16][8];           // puts them there: row 0 keeps both halves
};

constexpr NearPatterns MakeNearPatterns()
{
    NearPatterns t{};
    for (size_t d = 0; d < kMaxMatch; ++d)
        for (size_t k = 0; k < 32; ++k) t.permutes[d][k] = uint8_t(d ? k % d : k);
    for (int d = 0; d < 16; ++d) {
        for (int k = 0; k < 32; ++k) t.shuffles[d][k] = uint8_t(d ? k % d : k % 16);
        for (int k = 0; k < 8; ++k) t.halves[d][k] = uint32_t(d ? k % 4 : k);
    }
    return t;
}

constexpr NearPatterns kNearPatterns = MakeNearPatterns();

// The 32-byte byte permute of AVX-512 VBMI. The loop below is built for AVX2 and reaches
// this only where the processor has it, so it is written out rather than enabled for the
// whole loop (which would let the compiler use AVX-512 on every path).
MIRTH_BLOCK_TARGET inline __m256i PermuteBytes(__m256i index, __m256i bytes)
{
    __m256i permuted;
    asm("vpermb %2, %1, %0" : "=x"(permuted) : "x"(index), "xm"(bytes));
    return permuted;
}

// Where a group's items go and where they come from.
struct GroupPlan {
    alignas(32) int64_t source[8];    // from the group's start in the output
    alignas(16) uint16_t at[8];       // start in the group
    alignas(16) uint16_t pattern[8];  // a near reference's distance back, 0 for the others
};

template <NearCopies kNear>
MIRTH_BLOCK_TARGET void CopyGroupsWith(
    const uint8_t* input, size_t inputSize, size_t& inRef, uint8_t* output, size_t outputSize, size_t& outRef)
{
    size_t in = inRef, out = outRef;
    const __m128i flagBits = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
    const __m128i words1 = _mm_set1_epi16(1), words15 = _mm_set1_epi16(15), words3 = _mm_set1_epi16(kThreshold + 1),
                  lowByte = _mm_set1_epi16(0xFF), highNibble = _mm_set1_epi16(0x0F00),
                  ringMask = _mm_set1_epi16(kRingSize - 1);
    GroupPlan plan;
    while (inputSize - in >= kBlockGroupInput && outputSize - out >= kBlockGroupOutput) {
        const unsigned flags = input[in];
        const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(input + in + 1));
        const __m128i control = _mm_load_si128(reinterpret_cast<const __m128i*>(kItemBytes.lanes[flags].data()));
        const __m128i items = _mm_shuffle_epi8(after, control);
        const __m128i literal = _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(int16_t(flags)), flagBits), flagBits);

        // Lengths, their running sums (item k ends at `end`) and starts.
        const __m128i length = _mm_blendv_epi8(
            _mm_add_epi16(_mm_and_si128(_mm_srli_epi16(items, 8), words15), words3), words1, literal);
        __m128i end = _mm_add_epi16(length, _mm_slli_si128(length, 2));
        end = _mm_add_epi16(end, _mm_slli_si128(end, 4));
        end = _mm_add_epi16(end, _mm_slli_si128(end, 8));
        const __m128i start = _mm_sub_epi16(end, length);

        // Distance back, 1..4096: ring position p seen from output index i is (kRingStart + i
        // - p - 1) mod 4096 + 1 bytes back.
        const __m128i position =
            _mm_or_si128(_mm_and_si128(items, lowByte), _mm_and_si128(_mm_srli_epi16(items, 4), highNibble));
        const __m128i distance = _mm_add_epi16(
            _mm_and_si128(_mm_sub_epi16(_mm_add_epi16(_mm_set1_epi16(int16_t(kRingStart + out - 1)), start), position),
                          ringMask),
            words1);
        const __m128i nearDistance =
            _mm_and_si128(_mm_andnot_si128(literal, _mm_cmpgt_epi16(length, distance)), distance);
        if constexpr (kNear == NearCopies::kNone) {
            if (!_mm_testz_si128(nearDistance, nearDistance)) break;
        } else if constexpr (kNear == NearCopies::kShuffles) {
            if (_mm_movemask_epi8(_mm_cmpgt_epi16(nearDistance, words15))) break;
        }

        // Each item's source from the group's start in the output: the input byte for a
        // literal, `distance` back from where the item starts for a reference.
        const __m128i back = _mm_blendv_epi8(_mm_sub_epi16(start, distance), _mm_and_si128(control, lowByte), literal);
        const __m256i toInput = _mm256_set1_epi64x(int64_t(input + in + 1 - (output + out)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(plan.source),
                           _mm256_add_epi64(_mm256_cvtepi16_epi64(back),
                                            _mm256_and_si256(_mm256_cvtepi16_epi64(literal), toInput)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(plan.source + 4),
                           _mm256_add_epi64(_mm256_cvtepi16_epi64(_mm_unpackhi_epi64(back, back)),
                                            _mm256_and_si256(_mm256_cvtepi16_epi64(_mm_unpackhi_epi64(literal, literal)),
                                                             toInput)));
        _mm_store_si128(reinterpret_cast<__m128i*>(plan.at), start);
        _mm_store_si128(reinterpret_cast<__m128i*>(plan.pattern), nearDistance);
        // Read back from memory: a load each is cheaper than taking them out of the registers.
        asm("" : : "m"(plan) : "memory");

        uint8_t* const group = output + out;
        for (int item = 0; item < 8; ++item) {
            __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group + plan.source[item]));
            const unsigned pattern = plan.pattern[item];
            if constexpr (kNear == NearCopies::kShuffles) {
                block = _mm256_permutevar8x32_epi32(
                    block, _mm256_load_si256(reinterpret_cast<const __m256i*>(kNearPatterns.halves[pattern])));
                block = _mm256_shuffle_epi8(
                    block, _mm256_load_si256(reinterpret_cast<const __m256i*>(kNearPatterns.shuffles[pattern])));
            } else if constexpr (kNear == NearCopies::kPermutes) {
                block = PermuteBytes(_mm256_load_si256(reinterpret_cast<const __m256i*>(kNearPatterns.permutes[pattern])),
                                     block);
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(group + plan.at[item]), block);
        }
        out += uint16_t(_mm_extract_epi16(end, 7));
        in += 17 - size_t(std::popcount(flags));
    }
    inRef = in;
    outRef = out;
}

}  // namespace

bool CanCopyGroups()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

bool CanPermuteNearCopies()
{
    return CanCopyGroups() && __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vl");
}

void CopyGroups(NearCopies near, const uint8_t* input, size_t inputSize, size_t& in, uint8_t* output,
                size_t outputSize, size_t& out)
{
    switch (near) {
    case NearCopies::kNone: return CopyGroupsWith<NearCopies::kNone>(input, inputSize, in, output, outputSize, out);
    case NearCopies::kShuffles:
        return CopyGroupsWith<NearCopies::kShuffles>(input, inputSize, in, output, outputSize, out);
    case NearCopies::kPermutes:
        return CopyGroupsWith<NearCopies::kPermutes>(input, inputSize, in, output, outputSize, out);
    }
}

#else

bool CanCopyGroups() { return false; }

bool CanPermuteNearCopies() { return false; }

void CopyGroups(NearCopies, const uint8_t*, size_t, size_t&, uint8_t*, size_t, size_t&) {}

#endif

}  // namespace lzss
