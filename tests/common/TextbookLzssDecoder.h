// The plain ring decoder, one byte at a time through a 4096-byte ring: the reference the
// archive's decoder is held to in tests and benchmarks.
#pragma once
#include <cstddef>
#include <cstdint>

// Decodes until `outputSize` bytes are made or the input ends; returns the bytes made and
// leaves the rest of `output` alone.
inline size_t TextbookLzssDecode(const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize)
{
    uint8_t ring[4096] = {};
    unsigned r = 4096 - 18, flags = 0;
    size_t in = 0, out = 0;
    for (;;) {
        if (((flags >>= 1) & 0x100) == 0) {
            if (in >= inputSize) return out;
            flags = input[in++] | 0xFF00u;
        }
        if (flags & 1) {
            if (in >= inputSize || out >= outputSize) return out;
            output[out++] = ring[r] = input[in++];
            r = (r + 1) & 4095;
        } else {
            if (in + 2 > inputSize) return out;
            const unsigned position = input[in] | ((input[in + 1] & 0xF0u) << 4);
            const unsigned length = (input[in + 1] & 0x0Fu) + 3;
            in += 2;
            for (unsigned k = 0; k < length; ++k) {
                if (out >= outputSize) return out;
                output[out++] = ring[r] = ring[(position + k) & 4095];
                r = (r + 1) & 4095;
            }
        }
    }
}
