/*
 * Produces the expected compressor output. The input is move-to-front coded, then byte-pair
 * encoded block by block, and the result gets a header holding a flag and the original length. One
 * PairBlock is reused for every block: Read fills it and counts adjacent pairs, Pair repeatedly
 * replaces the most frequent pair with an unused byte value, and Write hands its code tables and
 * bytes to WritePairBlock. When encoding fails, the move-to-front bytes are stored instead, with
 * flag 0.
 */
#include "tests/install/ReferencePairCompressor.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>

#include "install/data/PairBlockOutput.h"
#include "install/data/compManager.h"

namespace {

// Each byte becomes its current position in a list that starts as 0..255, and that value then
// moves to the front: the input 5, 5, 3 gives 5, 0, 4.
void PlainMoveToFront(std::vector<uint8_t>& bytes)
{
    std::array<uint8_t, 256> list {};
    std::iota(list.begin(), list.end(), uint8_t{0});
    for (uint8_t& b : bytes) {
        size_t position = 0;
        while (list[position] != b)
            ++position;
        for (size_t i = position; i > 0; --i)
            list[i] = list[i - 1];
        list[0] = b;
        b = static_cast<uint8_t>(position);
    }
}

constexpr size_t kHashSize = 4096;
// Reading stops after 200 distinct byte values, so at least 56 values stay free to stand for
// pairs.
constexpr int kMaxChars = 200;
constexpr int kThreshold = 3;

// One block of the byte-pair encoder: the block's bytes, the pair-count hash table and
// the code table.
class PairBlock {
public:
    // Takes bytes from `input` starting at `pos` until the block is full or holds 200
    // distinct values; returns the new position.
    size_t Read(const uint8_t* input, size_t length, size_t pos)
    {
        count_.fill(0);
        for (int c = 0; c < 256; ++c) {
            // The code tables start as identity. While reading, rightCode_ marks each byte value
            // seen, so Pair only takes values absent from the block as pair codes.
            leftCode_[c] = static_cast<uint8_t>(c);
            rightCode_[c] = 0;
        }
        size_ = 0;
        tableFull_ = false;
        int used = 0;
        while (size_ < compManager::kBlockSize && used < kMaxChars && pos < length) {
            const uint8_t c = input[pos++];
            // Each byte after the first counts the pair it forms with the byte before it.
            if (size_ > 0)
                Increment(Lookup(buffer_[size_ - 1], c));
            buffer_[size_++] = c;
            if (!rightCode_[c]) {
                rightCode_[c] = 1;
                ++used;
            }
        }
        return pos;
    }

    void Pair()
    {
        for (int code = 255; !tableFull_; --code) {
            // A value is free while it still maps to itself with no right half: it never appeared
            // and was never assigned.
            while (code >= 0 && !(leftCode_[code] == code && !rightCode_[code]))
                --code;
            if (code < 0)
                return;
            // Only counts above 2 compete, and ties go to the lowest slot because the comparison
            // is strict.
            int best = kThreshold - 1;
            uint8_t leftCh = 0, rightCh = 0;
            for (size_t index = 0; index < kHashSize; ++index) {
                if (count_[index] > best) {
                    best = count_[index];
                    leftCh = left_[index];
                    rightCh = right_[index];
                }
            }
            if (best < kThreshold)
                return;
            Replace(leftCh, rightCh, static_cast<uint8_t>(code));
        }
    }

    bool Write(BoundedOutput& out) const
    {
        return WritePairBlock(out, leftCode_, rightCode_, buffer_.data(), size_);
    }

private:
    static constexpr int kNoSlot = -1;

    // The slot of the pair, claiming an empty one for a new pair. A table with no slot
    // left for a new pair answers kNoSlot and ends the pairing of this block.
    int Lookup(uint8_t a, uint8_t b)
    {
        // Example: a 0x41 and b 0x02 hash to 0x41 ^ 0x40 = 0x01. Probing steps one slot at a time,
        // and a slot with count 0 counts as empty and is claimed at once, its count left for
        // Increment.
        size_t index = (a ^ (size_t{b} << 5)) & (kHashSize - 1);
        for (size_t probes = 0; (left_[index] != a || right_[index] != b) && count_[index] != 0; ++probes) {
            if (probes == kHashSize) {
                tableFull_ = true;
                return kNoSlot;
            }
            index = (index + 1) & (kHashSize - 1);
        }
        left_[index] = a;
        right_[index] = b;
        return static_cast<int>(index);
    }

    void Increment(int index)
    {
        if (index != kNoSlot && count_[index] < 255)
            ++count_[index];
    }

    void Decrement(int index)
    {
        // Counts never drop below 1, so a used slot never looks empty to Lookup. An empty-looking
        // slot would end the probe chains of pairs stored past it.
        if (index != kNoSlot && count_[index] > 1)
            --count_[index];
    }

    void Replace(uint8_t leftCh, uint8_t rightCh, uint8_t code)
    {
        // oldSize is the last index that can start a pair. w trails r as bytes are written back in
        // place.
        const size_t oldSize = size_ - 1;
        size_t w = 0, r = 0;
        for (; r < oldSize; ++r) {
            if (buffer_[r] == leftCh && buffer_[r + 1] == rightCh) {
                if (r > 0) {
                    // The left neighbour is read from the rewritten output, so a code placed
                    // earlier in this pass is counted: "abab" with (a,b) as X becomes "XX",
                    // counting (X,X).
                    Decrement(Lookup(buffer_[w - 1], leftCh));
                    Increment(Lookup(buffer_[w - 1], code));
                }
                // This holds only when a byte follows the pair in the data as it stood before this
                // pass.
                if (r < oldSize - 1) {
                    Decrement(Lookup(rightCh, buffer_[r + 2]));
                    Increment(Lookup(code, buffer_[r + 2]));
                }
                buffer_[w++] = code;
                ++r;
                --size_;
            } else {
                buffer_[w++] = buffer_[r];
            }
        }
        buffer_[w] = buffer_[r];
        leftCode_[code] = leftCh;
        rightCode_[code] = rightCh;
        // A count of 1 puts the replaced pair below the threshold without emptying its slot.
        const int index = Lookup(leftCh, rightCh);
        if (index != kNoSlot)
            count_[index] = 1;
    }

    std::array<uint8_t, compManager::kBlockSize> buffer_ {};
    std::array<uint8_t, 256> leftCode_ {}, rightCode_ {};
    std::array<uint8_t, kHashSize> left_ {}, right_ {}, count_ {};
    size_t size_ = 0;
    bool tableFull_ = false;
};

bool EncodePairs(const std::vector<uint8_t>& input, BoundedOutput& out)
{
    // The block's arrays are large, so it lives on the heap and is reused, with Read resetting it.
    // Because of the do-while, empty input still writes one block.
    auto block = std::make_unique<PairBlock>();
    size_t pos = 0;
    do {
        pos = block->Read(input.data(), input.size(), pos);
        block->Pair();
        if (!block->Write(out))
            return false;
    } while (pos < input.size());
    return true;
}

}  // namespace

std::vector<uint8_t> ReferenceCompress(const uint8_t* bytes, size_t length)
{
    std::vector<uint8_t> moved(bytes, bytes + length);
    PlainMoveToFront(moved);
    // EncodePairs returns false as soon as a block's Write fails.
    BoundedOutput paired(length);
    const bool pairsPay = EncodePairs(moved, paired);
    const std::vector<uint8_t>& payload = pairsPay ? paired.bytes() : moved;
    std::vector<uint8_t> out(compManager::kHeaderSize + payload.size());
    out[0] = pairsPay ? 1 : 0;
    // Bytes 1 to 4 hold the input length, low byte first; only its low 32 bits are kept.
    for (int i = 0; i < 4; ++i)
        out[1 + i] = static_cast<uint8_t>(length >> (8 * i));
    std::copy(payload.begin(), payload.end(), out.begin() + compManager::kHeaderSize);
    return out;
}
