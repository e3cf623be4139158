#include "game/resources/LzssDecoder.h"

#include <cstring>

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
        for (; k < 8; ++k) to[k] = to[k - distance];
        back = kPeriodsBack[distance];
    }
    for (; k < length; k += 8) std::memcpy(to + k, to + k - back, 8);
}

// A group's eight items read at most 16 bytes after the flag byte and write at most 8 * 18.
// With a literal copied as an 18-byte block, and near references in 8-byte blocks, this much
// room both ways lets a group run without further checks, every item writing past its own end
// for the later items to overwrite.
constexpr size_t kGroupInput = 16 + kMaxMatch;
constexpr size_t kGroupOutput = 8 * kMaxMatch + 6;

}  // namespace

uint64_t MaxDecodedSize(uint64_t storedSize)
{
    // A group is one flag byte and eight two-byte references: 17 bytes give 8 * 18.
    return (storedSize / 17 + 1) * 8 * kMaxMatch;
}

size_t Decode(const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize)
{
    size_t in = 0;
    size_t out = 0;
    bool inputLeft = true;
    while (inputLeft && out < outputSize && in < inputSize) {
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
                const bool literal = flags & 1;
                if (!literal && distance < kMaxMatch) {
                    CopyNear(output, out, distance, length);
                } else {
                    // Chosen without a branch: the flags of real streams are hard to predict.
                    std::memcpy(output + out, literal ? input + in : output + out - distance, kMaxMatch);
                }
                out += literal ? 1 : length;
                in += literal ? 1 : 2;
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

}  // namespace lzss
