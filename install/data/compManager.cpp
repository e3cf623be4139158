#include "install/data/compManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "install/data/MoveToFront.h"
#include "install/data/PairBlockOutput.h"

// The pair search compares 16 positions at once on x86 processors (SSE2 is part of every
// x86-64); elsewhere byte by byte.
#if defined(__x86_64__)
#define MIRTH_X86_PAIR_SEARCH 1
#include <immintrin.h>
#else
#define MIRTH_X86_PAIR_SEARCH 0
#endif

namespace {

constexpr size_t kHashSize = 4096;
constexpr int kMaxChars = 200;
constexpr int kThreshold = 3;

void PutLength(std::vector<uint8_t>& out, size_t at, uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(length >> (8 * i));
}

// The first i in [from, end) with bytes[i] == a and bytes[i + 1] == b, or `end`.
// bytes[end] must be readable.
size_t FindPair(const uint8_t* bytes, size_t from, size_t end, uint8_t a, uint8_t b)
{
    size_t i = from;
#if MIRTH_X86_PAIR_SEARCH
    const __m128i left = _mm_set1_epi8(static_cast<char>(a));
    const __m128i right = _mm_set1_epi8(static_cast<char>(b));
    for (; i + 16 <= end; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 1));
        const auto hits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, left), _mm_cmpeq_epi8(next, right))));
        if (hits)
            return i + static_cast<size_t>(std::countr_zero(hits));
    }
#endif
    for (; i < end; ++i)
        if (bytes[i] == a && bytes[i + 1] == b)
            return i;
    return end;
}

// One block of the byte-pair encoder: the block's bytes, the pair-count hash table and
// the code table.
class PairBlock {
public:
    // Takes bytes from `input` starting at `pos` until the block is full or holds 200
    // distinct values; returns the new position.
    size_t Read(const uint8_t* input, size_t length, size_t pos)
    {
        ClearSlots();
        for (int c = 0; c < 256; ++c) {
            leftCode_[c] = static_cast<uint8_t>(c);
            rightCode_[c] = 0;
        }
        size_ = 0;
        tableFull_ = false;
        int used = 0;
        while (size_ < compManager::kBlockSize && used < kMaxChars && pos < length) {
            const uint8_t c = input[pos++];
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
            while (code >= 0 && !(leftCode_[code] == code && !rightCode_[code]))
                --code;
            if (code < 0)
                return;
            // The most frequent pair, the first slot in table order on a tie.
            uint8_t best = 0;
            for (uint8_t count : count_)
                best = std::max(best, count);
            if (best < kThreshold)
                return;
            const auto* slot = static_cast<const uint8_t*>(std::memchr(count_.data(), best, kHashSize));
            const size_t index = static_cast<size_t>(slot - count_.data());
            Replace(left_[index], right_[index], static_cast<uint8_t>(code));
        }
    }

    bool Write(BoundedOutput& out) const
    {
        return WritePairBlock(out, leftCode_, rightCode_, buffer_.data(), size_);
    }

private:
    static constexpr int kNoSlot = -1;

    static std::array<int16_t, 256 * 256> NoSlots()
    {
        std::array<int16_t, 256 * 256> slots;
        slots.fill(kNoSlot);
        return slots;
    }

    // The slot of the pair, claiming an empty one for a new pair: the first slot, probing
    // linearly from the pair's hash, that holds the pair or is empty (count 0). Slots never
    // empty again within a block and never change their pair, so a stored pair is found
    // through `slotOf_` and a new one takes the first empty slot of the occupancy bits. A
    // table with no slot left for a new pair answers kNoSlot and ends the pairing of this
    // block.
    int Lookup(uint8_t a, uint8_t b)
    {
        const int stored = slotOf_[PairKey(a, b)];
        if (stored != kNoSlot)
            return stored;
        const int index = FirstEmptySlot((a ^ (size_t{b} << 5)) & (kHashSize - 1));
        if (index == kNoSlot) {
            tableFull_ = true;
            return kNoSlot;
        }
        left_[index] = a;
        right_[index] = b;
        return index;
    }

    static size_t PairKey(uint8_t a, uint8_t b) { return size_t{a} << 8 | b; }

    int FirstEmptySlot(size_t from) const
    {
        size_t word = from / 64;
        uint64_t empty = ~occupied_[word] & (~uint64_t{0} << (from % 64));
        for (size_t step = 0; step <= occupied_.size(); ++step) {
            if (empty)
                return static_cast<int>(word * 64 + static_cast<size_t>(std::countr_zero(empty)));
            word = (word + 1) % occupied_.size();
            empty = ~occupied_[word];
        }
        return kNoSlot;
    }

    void Occupy(size_t index)
    {
        occupied_[index / 64] |= uint64_t{1} << (index % 64);
        slotOf_[PairKey(left_[index], right_[index])] = static_cast<int16_t>(index);
    }

    // Empties the table for the next block.
    void ClearSlots()
    {
        for (size_t word = 0; word < occupied_.size(); ++word)
            for (uint64_t bits = occupied_[word]; bits; bits &= bits - 1) {
                const size_t index = word * 64 + static_cast<size_t>(std::countr_zero(bits));
                slotOf_[PairKey(left_[index], right_[index])] = kNoSlot;
            }
        occupied_.fill(0);
        count_.fill(0);
    }

    void Increment(int index)
    {
        if (index == kNoSlot || count_[index] == 255)
            return;
        if (count_[index]++ == 0)
            Occupy(static_cast<size_t>(index));
    }

    void Decrement(int index)
    {
        if (index != kNoSlot && count_[index] > 1)
            --count_[index];
    }

    // Replaces every pair (leftCh, rightCh), left to right without overlap, by `code`,
    // moving the bytes between pairs in one piece.
    void Replace(uint8_t leftCh, uint8_t rightCh, uint8_t code)
    {
        uint8_t* buffer = buffer_.data();
        const size_t oldSize = size_ - 1;
        size_t w = 0, r = 0;
        while (r < oldSize) {
            const size_t next = FindPair(buffer, r, oldSize, leftCh, rightCh);
            if (w != r)
                std::memmove(buffer + w, buffer + r, next - r);
            w += next - r;
            r = next;
            if (r == oldSize)
                break;
            if (r > 0) {
                Decrement(Lookup(buffer[w - 1], leftCh));
                Increment(Lookup(buffer[w - 1], code));
            }
            if (r < oldSize - 1) {
                Decrement(Lookup(rightCh, buffer[r + 2]));
                Increment(Lookup(code, buffer[r + 2]));
            }
            buffer[w++] = code;
            r += 2;
            --size_;
        }
        // The last byte, unless the last pair took it.
        if (r == oldSize)
            buffer[w] = buffer[r];
        leftCode_[code] = leftCh;
        rightCode_[code] = rightCh;
        const int index = Lookup(leftCh, rightCh);
        if (index != kNoSlot) {
            if (count_[index] == 0)
                Occupy(static_cast<size_t>(index));
            count_[index] = 1;
        }
    }

    std::array<uint8_t, compManager::kBlockSize> buffer_ {};
    std::array<uint8_t, 256> leftCode_ {}, rightCode_ {};
    std::array<uint8_t, kHashSize> left_ {}, right_ {}, count_ {};
    std::array<uint64_t, kHashSize / 64> occupied_ {};
    std::array<int16_t, 256 * 256> slotOf_ = NoSlots();
    size_t size_ = 0;
    bool tableFull_ = false;
};

bool EncodePairs(const std::vector<uint8_t>& input, BoundedOutput& out)
{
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

// Reads the encoded stream field by field, refusing reads past its end.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Get(uint8_t& byte)
    {
        if (pos_ >= size_)
            return false;
        byte = data_[pos_++];
        return true;
    }
    size_t Remaining() const { return size_ - pos_; }
    // The next `count` bytes (no more than Remaining()), consumed.
    const uint8_t* Take(size_t count)
    {
        const uint8_t* at = data_ + pos_;
        pos_ += count;
        return at;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

compManager::Result ReadPairTable(Reader& in, std::array<uint8_t, 256>& left, std::array<uint8_t, 256>& right)
{
    for (int i = 0; i < 256; ++i)
        left[i] = static_cast<uint8_t>(i);
    uint8_t byte;
    if (!in.Get(byte))
        return compManager::kTruncated;
    int count = byte;
    for (int c = 0;;) {
        if (count > 127) {
            c += count - 127;
            count = 0;
        }
        if (c == 256)
            break;
        if (c > 256 || c + count > 255)
            return compManager::kCorrupt;
        for (int i = 0; i <= count; ++i, ++c) {
            if (!in.Get(left[c]))
                return compManager::kTruncated;
            if (c != left[c] && !in.Get(right[c]))
                return compManager::kTruncated;
        }
        if (c == 256)
            break;
        if (!in.Get(byte))
            return compManager::kTruncated;
        count = byte;
    }
    return compManager::kOk;
}

// The codes of one block: how long each expands and, for short expansions, the bytes
// themselves (made on first use), so that a code costs one copy instead of a walk.
class BlockCodes {
public:
    // Longer than any block: also the length of a code whose pairs form a cycle, which
    // hostile data can write.
    static constexpr uint32_t kTooLong = compManager::kBlockSize + 1;
    static constexpr size_t kShort = 32;

    std::array<uint8_t, 256> left {}, right {};

    // Finds every code's length once the block's pair table is read.
    void Prepare()
    {
        state_.fill(kUnknown);
        for (int c = 0; c < 256; ++c) {
            const auto code = static_cast<uint8_t>(c);
            // A byte standing for itself is its own expansion, ready at once.
            built_[c] = left[c] == code;
            short_[c][0] = code;
            Length(code);
        }
    }

    uint32_t LengthOf(uint8_t c) const { return length_[c]; }

    // The expansion of a code no longer than kShort, in kShort bytes.
    const uint8_t* Short(uint8_t c)
    {
        if (!built_[c])
            Build(c);
        return short_[c].data();
    }

    // Writes the expansion of `c` (a pair of known length over kShort and below kTooLong)
    // at `to`, which has room for kShort bytes more than that.
    void ExpandLong(uint8_t c, uint8_t* to)
    {
        // Acyclic, so the walk holds at most one pending right half per code.
        std::array<uint8_t, 2 * 256> pending;
        size_t depth = 0;
        pending[depth++] = c;
        while (depth) {
            const uint8_t code = pending[--depth];
            if (length_[code] <= kShort) {
                std::memcpy(to, Short(code), kShort);
                to += length_[code];
            } else {
                pending[depth++] = right[code];
                pending[depth++] = left[code];
            }
        }
    }

private:
    enum State : uint8_t { kUnknown, kVisiting, kKnown };

    uint32_t Length(uint8_t c)
    {
        if (state_[c] == kKnown)
            return length_[c];
        if (state_[c] == kVisiting)
            return kTooLong;
        if (left[c] == c) {
            length_[c] = 1;
        } else {
            state_[c] = kVisiting;
            length_[c] = std::min(Length(left[c]) + Length(right[c]), kTooLong);
        }
        state_[c] = kKnown;
        return length_[c];
    }

    void Build(uint8_t c)
    {
        built_[c] = true;
        uint8_t* bytes = short_[c].data();
        std::memcpy(bytes, Short(left[c]), length_[left[c]]);
        std::memcpy(bytes + length_[left[c]], Short(right[c]), length_[right[c]]);
    }

    std::array<State, 256> state_ {};
    std::array<uint32_t, 256> length_ {};
    std::array<bool, 256> built_ {};
    std::array<std::array<uint8_t, kShort>, 256> short_ {};
};

compManager::Result ExpandPairs(Reader& in, std::vector<uint8_t>& out, size_t length)
{
    auto codes = std::make_unique<BlockCodes>();
    size_t produced = 0;
    while (produced < length) {
        if (auto result = ReadPairTable(in, codes->left, codes->right); result != compManager::kOk)
            return result;
        uint8_t high, low;
        if (!in.Get(high) || !in.Get(low))
            return compManager::kTruncated;
        const size_t blockSize = size_t{high} << 8 | low;
        if (blockSize > compManager::kBlockSize)
            return compManager::kCorrupt;
        codes->Prepare();
        // A block restores at most a block's worth and never past the whole length.
        const size_t limit = std::min(length, produced + compManager::kBlockSize);
        out.resize(limit + BlockCodes::kShort);
        uint8_t* to = out.data();
        const size_t available = std::min(blockSize, in.Remaining());
        const uint8_t* bytes = in.Take(available);
        for (size_t i = 0; i < available; ++i) {
            const uint8_t c = bytes[i];
            const uint32_t expanded = codes->LengthOf(c);
            if (expanded > limit - produced)
                return compManager::kCorrupt;
            if (expanded <= BlockCodes::kShort)
                std::memcpy(to + produced, codes->Short(c), BlockCodes::kShort);
            else
                codes->ExpandLong(c, to + produced);
            produced += expanded;
        }
        if (available < blockSize)
            return compManager::kTruncated;
    }
    out.resize(produced);
    return compManager::kOk;
}

}  // namespace

std::vector<uint8_t> compManager::Compress(const uint8_t* bytes, size_t length)
{
    std::vector<uint8_t> moved(bytes, bytes + length);
    MoveToFrontEncode(moved.data(), moved.size());
    BoundedOutput paired(length);
    const bool pairsPay = EncodePairs(moved, paired);
    const std::vector<uint8_t>& payload = pairsPay ? paired.bytes() : moved;
    std::vector<uint8_t> out(kHeaderSize + payload.size());
    out[0] = pairsPay ? 1 : 0;
    PutLength(out, 1, static_cast<uint32_t>(length));
    std::copy(payload.begin(), payload.end(), out.begin() + kHeaderSize);
    return out;
}

compManager::Result compManager::Expand(const uint8_t* data, size_t size, std::vector<uint8_t>& out,
                                        size_t maxLength)
{
    out.clear();
    if (size < kHeaderSize)
        return kTruncated;
    const uint8_t method = data[0];
    const size_t length = size_t{data[1]} | size_t{data[2]} << 8 | size_t{data[3]} << 16 | size_t{data[4]} << 24;
    if (length > maxLength)
        return kTooLarge;
    Reader in(data + kHeaderSize, size - kHeaderSize);
    if (method == 0) {
        if (size - kHeaderSize < length)
            return kTruncated;
        out.assign(data + kHeaderSize, data + kHeaderSize + length);
    } else if (method == 1) {
        if (auto result = ExpandPairs(in, out, length); result != kOk) {
            out.clear();
            return result;
        }
    } else {
        return kCorrupt;
    }
    MoveToFrontDecode(out.data(), out.size());
    return kOk;
}
