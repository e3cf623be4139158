/*
 * Serializes one byte-pair block: the 256-entry code table as alternating runs, then the size and
 * the bytes. Any failed Put ends the block.
 */
#include "install/data/PairBlockOutput.h"

bool WritePairBlock(BoundedOutput& out, const std::array<uint8_t, 256>& leftCode,
                    const std::array<uint8_t, 256>& rightCode, const uint8_t* bytes, size_t size)
{
    int c = 0;
    while (c < 256) {
        int len;
        if (c == leftCode[c]) {
            len = 1;
            ++c;
            while (len < 127 && c < 256 && c == leftCode[c]) {
                ++len;
                ++c;
            }
            // A run of 1 to 127 codes that stand for themselves becomes one byte from 128 to 254.
            // For example, codes 0 to 64 give 192, and code 65 is then written with its pair.
            if (!out.Put(static_cast<uint8_t>(len + 127)))
                return false;
            len = 0;
            if (c == 256)
                break;
        } else {
            len = 0;
            ++c;
            while ((len < 127 && c < 256 && c != leftCode[c]) ||
                   (len < 125 && c < 254 && c + 1 != leftCode[c + 1])) {
                ++len;
                ++c;
            }
            if (!out.Put(static_cast<uint8_t>(len)))
                return false;
            c -= len + 1;
        }
        for (int i = 0; i <= len; ++i) {
            if (!out.Put(leftCode[c]))
                return false;
            if (c != leftCode[c] && !out.Put(rightCode[c]))
                return false;
            ++c;
        }
    }
    if (!out.Put(static_cast<uint8_t>(size >> 8)) || !out.Put(static_cast<uint8_t>(size & 255)))
        return false;
    return out.Put(bytes, size);
}
