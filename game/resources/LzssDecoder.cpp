#include "game/resources/LzssDecoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "game/resources/LzssBlockGroups.h"

// Near references take byte shuffles where the processor has them (checked at run time);
// elsewhere, and when MIRTH_X86_LZSS_SHUFFLES is defined as 0, they go in 8-byte blocks.
#ifndef MIRTH_X86_LZSS_SHUFFLES
#if defined(__x86_64__) || defined(__i386__)
#define MIRTH_X86_LZSS_SHUFFLES 1
#else
#define MIRTH_X86_LZSS_SHUFFLES 0
#endif
#endif

#if MIRTH_X86_LZSS_SHUFFLES
#include <immintrin.h>
#endif

namespace lzss {

namespace {

// The output itself serves as the ring: ring position p seen from output index `out` holds
// the byte written `Distance` bytes back, 1..4096; before the output's start it still holds
// the ring's zeros.
inline size_t Distance(size_t out, size_t position)
{
    const size_t distance = (kRingStart + out - position) & (kRingSize - 1);
    return distance ? distance : kRingSize;
}

// A reference byte by byte, as the ring gives it: a copy may read what it has just written
// (repeating patterns), and bytes from before the output's start are zero.
inline void CopyBytes(uint8_t* output, size_t out, size_t distance, size_t length)
{
    for (size_t k = 0; k < length; ++k) output[out + k] = out + k >= distance ? output[out + k - distance] : 0;
}

// A near reference (closer than its length can be) in 8-byte blocks, which may run up to 6
// bytes past its end. Closer than 8 bytes, the first 8 go byte by byte; then each block is
// read from a whole number of pattern periods back, at least 8 bytes, so it never reads
// what it writes.
inline void CopyNear(uint8_t* output, size_t out, size_t distance, size_t length)
{
    static constexpr uint8_t kPeriodsBack[8] = {0, 8, 8, 9, 8, 10, 12, 14};
    uint8_t* to = output + out;
    size_t back = distance;
    size_t k = 0;
    if (distance < 8) {
        for (; k < 8; ++k) to[k] = *(to + k - distance);
        back = kPeriodsBack[distance];
    }
    for (; k < length; k += 8) std::memcpy(to + k, to + k - back, 8);
}

#if MIRTH_X86_LZSS_SHUFFLES

// Byte k of a near reference's first 32 bytes is byte k mod distance of its source: for each
// distance below 16, the shuffles giving bytes 0..15 and 16..31 from the source's first 16.
struct NearShuffles {
    alignas(16) std::array<std::array<uint8_t, 16>, 16> first{}, second{};
};

constexpr NearShuffles MakeNearShuffles()
{
    NearShuffles s;
    for (size_t distance = 1; distance < 16; ++distance)
        for (size_t k = 0; k < 16; ++k) {
            s.first[distance][k] = uint8_t(k % distance);
            s.second[distance][k] = uint8_t((16 + k) % distance);
        }
    return s;
}

constexpr NearShuffles kNearShuffles = MakeNearShuffles();

// 32 bytes of the pattern from one load; no byte read is one written here.
__attribute__((target("ssse3"))) void CopyNearShuffled(uint8_t* to, size_t distance)
{
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to - distance));
    const auto* first = reinterpret_cast<const __m128i*>(kNearShuffles.first[distance].data());
    const auto* second = reinterpret_cast<const __m128i*>(kNearShuffles.second[distance].data());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi8(source, _mm_load_si128(first)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16), _mm_shuffle_epi8(source, _mm_load_si128(second)));
}

bool HasShuffles()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3");
}

#endif

// A near reference: distances 16 and 17 copy 16 bytes that do not overlap, then two more.
inline void CopyNearFast(uint8_t* output, size_t out, size_t distance, size_t length)
{
    uint8_t* to = output + out;
    if (distance >= 16) {
        std::memcpy(to, to - distance, 16);
        to[16] = *(to + 16 - distance);
        to[17] = *(to + 17 - distance);
        return;
    }
#if MIRTH_X86_LZSS_SHUFFLES
    static const bool shuffles = HasShuffles();
    if (shuffles) return CopyNearShuffled(to, distance);
#endif
    CopyNear(output, out, distance, length);
}

// A group's eight items read at most 16 bytes after the flag byte and write at most 8 * 18.
// With a literal copied as an 18-byte block and a near reference written 32 bytes long, this
// much room both ways lets a group run without further checks, every item writing past its
// own end for the later items to overwrite.
constexpr size_t kGroupInput = 16 + kMaxMatch;
constexpr size_t kGroupOutput = 7 * kMaxMatch + 32;

// Whether near references (closer than 18 bytes) are common in the stream, judged from its
// first groups: pictures, whose pixels repeat their neighbours, are full of them, and there
// the block copies make them by shuffles; text, with few, goes faster without.
bool NearReferencesCommon(const uint8_t* input, size_t inputSize, size_t outputSize)
{
    constexpr size_t kSampledGroups = 256;
    // Too short for it to matter.
    if (outputSize < 2 * kRingSize) return false;
    size_t in = 0, out = 0, nearCount = 0;
    for (size_t group = 0; group < kSampledGroups && inputSize - in >= 17; ++group) {
        unsigned flags = input[in++];
        for (int item = 0; item < 8; ++item, flags >>= 1) {
            if (flags & 1) {
                ++in;
                ++out;
                continue;
            }
            const unsigned b0 = input[in], b1 = input[in + 1];
            in += 2;
            nearCount += Distance(out, b0 | ((b1 & 0xF0u) << 4)) < kMaxMatch;
            out += (b1 & 0x0Fu) + kThreshold + 1;
        }
    }
    return nearCount >= kSampledGroups * 3 / 4;
}

}  // namespace

uint64_t MaxDecodedSize(uint64_t storedSize)
{
    // A group is one flag byte and eight two-byte references: 17 bytes give 8 * 18.
    return (storedSize / 17 + 1) * 8 * kMaxMatch;
}

namespace {

// The decoder; past the first ring, with `blockGroups`, groups go through CopyGroups with
// `near`.
size_t DecodeStream(const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize, bool blockGroups,
                    NearCopies near)
{
    size_t in = 0;
    size_t out = 0;
    bool inputLeft = true;
    while (inputLeft && out < outputSize && in < inputSize) {
        if (blockGroups && out >= kRingSize) {
            CopyGroups(near, input, inputSize, in, output, outputSize, out);
            // The rest, or a group it cannot make, goes on here.
            if (out >= outputSize || in >= inputSize) continue;
        }
        unsigned flags = input[in++];
        // Past the first ring's worth every reference lies inside the output.
        if (out >= kRingSize && inputSize - in >= kGroupInput && outputSize - out >= kGroupOutput) {
            if (flags == 0xFF) {
                std::memcpy(output + out, input + in, 8);
                in += 8;
                out += 8;
                continue;
            }
            for (int item = 0; item < 8; ++item, flags >>= 1) {
                const unsigned b0 = input[in], b1 = input[in + 1];
                const size_t distance = Distance(out, b0 | ((b1 & 0xF0u) << 4));
                const size_t length = (b1 & 0x0Fu) + kThreshold + 1;
                // Literal or far reference is chosen with masks, not branches: the flags of
                // real streams are hard to predict. A literal never counts as near.
                const size_t literal = flags & 1, isLiteral = 0 - literal;
                if ((distance | (isLiteral & kRingSize)) < kMaxMatch) {
                    CopyNearFast(output, out, distance, length);
                } else {
                    const uintptr_t from = (reinterpret_cast<uintptr_t>(input + in) & isLiteral) |
                                           (reinterpret_cast<uintptr_t>(output + out - distance) & ~isLiteral);
                    std::memcpy(output + out, reinterpret_cast<const uint8_t*>(from), kMaxMatch);
                }
                out += (1 & isLiteral) | (length & ~isLiteral);
                in += 2 - literal;
            }
            continue;
        }
        for (int item = 0; item < 8 && out < outputSize; ++item, flags >>= 1) {
            if (flags & 1) {
                if (in >= inputSize) {
                    inputLeft = false;
                    break;
                }
                output[out++] = input[in++];
                continue;
            }
            if (inputSize - in < 2) {
                inputLeft = false;
                break;
            }
            const unsigned b0 = input[in], b1 = input[in + 1];
            in += 2;
            const size_t distance = Distance(out, b0 | ((b1 & 0xF0u) << 4));
            size_t length = (b1 & 0x0Fu) + kThreshold + 1;
            if (length > outputSize - out) length = outputSize - out;
            if (out >= distance && distance >= length) std::memcpy(output + out, output + out - distance, length);
            else CopyBytes(output, out, distance, length);
            out += length;
        }
    }
    if (out < outputSize) std::memset(output + out, 0, outputSize - out);
    return out;
}

Vectors AvailableVectors()
{
    return CanPermuteNearCopies() ? Vectors::k512Bit : CanCopyGroups() ? Vectors::k256Bit : Vectors::kNone;
}

Vectors& WidestVectors()
{
    static Vectors widest = AvailableVectors();
    return widest;
}

}  // namespace

void LimitVectors(Vectors widest) { WidestVectors() = std::min(widest, AvailableVectors()); }

size_t Decode(const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize)
{
    const Vectors widest = WidestVectors();
    NearCopies near = NearCopies::kNone;
    if (NearReferencesCommon(input, inputSize, outputSize))
        near = widest == Vectors::k512Bit ? NearCopies::kPermutes : NearCopies::kShuffles;
    return DecodeStream(input, inputSize, output, outputSize, widest != Vectors::kNone, near);
}

}  // namespace lzss
