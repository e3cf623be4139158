#include "install/data/compManager.h"

#include <array>
#include <algorithm>
#include <memory>

#include "install/data/MoveToFront.h"

namespace {

constexpr size_t kHashSize = 4096;
constexpr int kMaxChars = 200;
constexpr int kThreshold = 3;
// Codes are assigned from earlier codes only, so a genuine expansion never nests deeper
// than there are codes; anything deeper is a cycle in hostile data.
constexpr size_t kMaxStack = 2 * 256 + 2;

void PutLength(std::vector<uint8_t>& out, size_t at, uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(length >> (8 * i));
}

// Output that gives up once it would reach the input's length, the point where pairing
// no longer pays.
class BoundedOutput {
public:
    explicit BoundedOutput(size_t limit) : limit_(limit) {}
    bool Put(uint8_t byte)
    {
        if (bytes_.size() + 1 >= limit_)
            return false;
        bytes_.push_back(byte);
        return true;
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    size_t limit_;
    std::vector<uint8_t> bytes_;
};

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
        int c = 0;
        while (c < 256) {
            int len;
            if (c == leftCode_[c]) {
                len = 1;
                ++c;
                while (len < 127 && c < 256 && c == leftCode_[c]) {
                    ++len;
                    ++c;
                }
                if (!out.Put(static_cast<uint8_t>(len + 127)))
                    return false;
                len = 0;
                if (c == 256)
                    break;
            } else {
                len = 0;
                ++c;
                while ((len < 127 && c < 256 && c != leftCode_[c]) ||
                       (len < 125 && c < 254 && c + 1 != leftCode_[c + 1])) {
                    ++len;
                    ++c;
                }
                if (!out.Put(static_cast<uint8_t>(len)))
                    return false;
                c -= len + 1;
            }
            for (int i = 0; i <= len; ++i) {
                if (!out.Put(leftCode_[c]))
                    return false;
                if (c != leftCode_[c] && !out.Put(rightCode_[c]))
                    return false;
                ++c;
            }
        }
        if (!out.Put(static_cast<uint8_t>(size_ >> 8)) || !out.Put(static_cast<uint8_t>(size_ & 255)))
            return false;
        for (size_t i = 0; i < size_; ++i)
            if (!out.Put(buffer_[i]))
                return false;
        return true;
    }

private:
    static constexpr int kNoSlot = -1;

    // The slot of the pair, claiming an empty one for a new pair. A table with no slot
    // left for a new pair answers kNoSlot and ends the pairing of this block.
    int Lookup(uint8_t a, uint8_t b)
    {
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
        if (index != kNoSlot && count_[index] > 1)
            --count_[index];
    }

    void Replace(uint8_t leftCh, uint8_t rightCh, uint8_t code)
    {
        const size_t oldSize = size_ - 1;
        size_t w = 0, r = 0;
        for (; r < oldSize; ++r) {
            if (buffer_[r] == leftCh && buffer_[r + 1] == rightCh) {
                if (r > 0) {
                    Decrement(Lookup(buffer_[w - 1], leftCh));
                    Increment(Lookup(buffer_[w - 1], code));
                }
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
    bool AtEnd() const { return pos_ >= size_; }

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

compManager::Result ExpandPairs(Reader& in, std::vector<uint8_t>& out, size_t length)
{
    std::array<uint8_t, 256> left {}, right {};
    std::array<uint8_t, kMaxStack> stack {};
    while (out.size() < length) {
        if (auto result = ReadPairTable(in, left, right); result != compManager::kOk)
            return result;
        uint8_t high, low;
        if (!in.Get(high) || !in.Get(low))
            return compManager::kTruncated;
        size_t blockSize = size_t{high} << 8 | low;
        if (blockSize > compManager::kBlockSize)
            return compManager::kCorrupt;
        const size_t blockEnd = out.size() + compManager::kBlockSize;
        for (size_t depth = 0;;) {
            uint8_t c;
            if (depth) {
                c = stack[--depth];
            } else {
                if (blockSize-- == 0)
                    break;
                if (!in.Get(c))
                    return compManager::kTruncated;
            }
            if (c == left[c]) {
                if (out.size() >= length || out.size() >= blockEnd)
                    return compManager::kCorrupt;
                out.push_back(c);
            } else {
                if (depth + 2 > stack.size())
                    return compManager::kCorrupt;
                stack[depth++] = right[c];
                stack[depth++] = left[c];
            }
        }
    }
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
