#include "game/resources/LzssDecoder.h"

#include <cstring>

namespace lzss {

uint64_t MaxDecodedSize(uint64_t storedSize)
{
    // A group is one flag byte and eight two-byte references: 17 bytes give 8 * 18.
    return (storedSize / 17 + 1) * 8 * kMaxMatch;
}

size_t Decode(const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize)
{
    uint8_t ring[kRingSize] = {};
    size_t r = kRingStart;
    size_t in = 0;
    size_t out = 0;
    unsigned flags = 0;

    while (out < outputSize) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            if (in >= inputSize) break;
            flags = input[in++] | 0xFF00u;
        }
        if (flags & 1) {
            if (in >= inputSize) break;
            const uint8_t c = input[in++];
            output[out++] = c;
            ring[r] = c;
            r = (r + 1) & (kRingSize - 1);
            continue;
        }
        if (inputSize - in < 2) break;
        const unsigned b0 = input[in];
        const unsigned b1 = input[in + 1];
        in += 2;
        const size_t position = b0 | ((b1 & 0xF0u) << 4);
        size_t length = (b1 & 0x0Fu) + kThreshold + 1;
        if (length > outputSize - out) length = outputSize - out;
        // Byte by byte: a copy may read what it has just written (repeating patterns).
        for (size_t k = 0; k < length; ++k) {
            const uint8_t c = ring[(position + k) & (kRingSize - 1)];
            output[out++] = c;
            ring[r] = c;
            r = (r + 1) & (kRingSize - 1);
        }
    }
    if (out < outputSize) std::memset(output + out, 0, outputSize - out);
    return out;
}

}  // namespace lzss
