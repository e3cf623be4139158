// The installer's file compressor: move-to-front, then byte-pair encoding in blocks of at
// most 5000 bytes; output that would not be smaller than the input keeps the move-to-front
// bytes alone. Output: method byte (1 paired, 0 move-to-front only), 32-bit little-endian
// length N, then the payload.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class compManager {
public:
    enum Result { kOk = 0, kTruncated = 1, kCorrupt = 2, kTooLarge = 3 };

    static constexpr size_t kHeaderSize = 5;
    static constexpr size_t kBlockSize = 5000;

    static std::vector<uint8_t> Compress(const uint8_t* bytes, size_t length);
    // Restores the bytes of one Compress output. Refuses output longer than `maxLength`,
    // reads past the end of `data`, and blocks that would restore more than a block holds.
    static Result Expand(const uint8_t* data, size_t size, std::vector<uint8_t>& out,
                         size_t maxLength);
};
