// What one block of the byte-pair encoder writes: its code table in runs, then its size
// and its bytes, into an output that gives up where pairing stops paying.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Output that gives up once it would reach the input's length, the point where pairing
// no longer pays.
class BoundedOutput {
public:
    explicit BoundedOutput(size_t limit) : limit_(limit) { bytes_.reserve(limit); }
    bool Put(uint8_t byte)
    {
        if (bytes_.size() + 1 >= limit_)
            return false;
        bytes_.push_back(byte);
        return true;
    }
    bool Put(const uint8_t* bytes, size_t count)
    {
        if (bytes_.size() + count >= limit_ && count > 0)
            return false;
        bytes_.insert(bytes_.end(), bytes, bytes + count);
        return true;
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    size_t limit_;
    std::vector<uint8_t> bytes_;
};

// Writes a block whose code c stands for the pair (leftCode[c], rightCode[c]), or for
// itself where leftCode[c] == c: runs of codes standing for themselves as a count above
// 127, other runs as a count and their pairs, then the size (two bytes, high first) and
// the `size` encoded bytes. False when the output gave up.
bool WritePairBlock(BoundedOutput& out, const std::array<uint8_t, 256>& leftCode,
                    const std::array<uint8_t, 256>& rightCode, const uint8_t* bytes, size_t size);
