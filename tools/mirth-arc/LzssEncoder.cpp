#include "tools/mirth-arc/LzssEncoder.h"

#include <algorithm>

#include "game/resources/LzssDecoder.h"

namespace lzss {
namespace {

constexpr size_t kMinMatch = kThreshold + 1;
// A slot of the ring is overwritten 4096 bytes after it was written; keep clear of that.
constexpr size_t kMaxDistance = kRingSize - 1;
constexpr size_t kMaxChain = 256;
constexpr size_t kHashBits = 15;

struct Match {
    size_t length = 0;
    size_t source = 0;  // position in the padded buffer
};

// The data behind a run of ring-sized zeros: positions before the data stand for the
// decoder's initial ring, so leading zeros can be matched too.
class MatchFinder {
public:
    MatchFinder(const uint8_t* data, size_t size)
        : buffer_(kRingSize + size, 0), head_(size_t{1} << kHashBits, -1), prev_(buffer_.size(), -1)
    {
        std::copy(data, data + size, buffer_.begin() + kRingSize);
    }

    size_t End() const { return buffer_.size(); }
    uint8_t At(size_t position) const { return buffer_[position]; }

    // Makes every position before `limit` available as a match source.
    void InsertUpTo(size_t limit)
    {
        for (; inserted_ < limit && inserted_ + kMinMatch <= buffer_.size(); ++inserted_) {
            const size_t h = Hash(inserted_);
            prev_[inserted_] = head_[h];
            head_[h] = static_cast<int64_t>(inserted_);
        }
        inserted_ = std::max(inserted_, limit);
    }

    Match Longest(size_t position) const
    {
        Match best;
        const size_t room = std::min(kMaxMatch, buffer_.size() - position);
        if (room < kMinMatch) return best;
        size_t chain = 0;
        for (int64_t c = head_[Hash(position)]; c >= 0 && chain < kMaxChain; c = prev_[c], ++chain) {
            const auto candidate = static_cast<size_t>(c);
            if (position - candidate > kMaxDistance) break;
            size_t length = 0;
            while (length < room && buffer_[candidate + length] == buffer_[position + length]) ++length;
            if (length > best.length) {
                best = {length, candidate};
                if (length == room) break;
            }
        }
        if (best.length < kMinMatch) best.length = 0;
        return best;
    }

private:
    size_t Hash(size_t p) const
    {
        const uint32_t v = uint32_t{buffer_[p]} << 16 | uint32_t{buffer_[p + 1]} << 8 | buffer_[p + 2];
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    std::vector<uint8_t> buffer_;
    std::vector<int64_t> head_;
    std::vector<int64_t> prev_;
    size_t inserted_ = 0;
};

class ItemWriter {
public:
    void Literal(uint8_t c)
    {
        StartItem(true);
        out_.push_back(c);
    }
    void Reference(size_t ringPosition, size_t length)
    {
        StartItem(false);
        out_.push_back(static_cast<uint8_t>(ringPosition & 0xFF));
        out_.push_back(static_cast<uint8_t>(((ringPosition >> 4) & 0xF0) | (length - kMinMatch)));
    }
    std::vector<uint8_t> Take() { return std::move(out_); }

private:
    void StartItem(bool literal)
    {
        if (bit_ == 8) {
            flagIndex_ = out_.size();
            out_.push_back(0);
            bit_ = 0;
        }
        if (literal) out_[flagIndex_] |= static_cast<uint8_t>(1u << bit_);
        ++bit_;
    }

    std::vector<uint8_t> out_;
    size_t flagIndex_ = 0;
    unsigned bit_ = 8;
};

}  // namespace

std::vector<uint8_t> Encode(const uint8_t* data, size_t size)
{
    MatchFinder finder(data, size);
    ItemWriter writer;
    size_t p = kRingSize;
    while (p < finder.End()) {
        finder.InsertUpTo(p);
        Match match = finder.Longest(p);
        if (match.length > 0 && match.length < kMaxMatch) {
            // Lazy step: a longer match one byte later is worth a literal now.
            finder.InsertUpTo(p + 1);
            if (finder.Longest(p + 1).length > match.length) match.length = 0;
        }
        if (match.length == 0) {
            writer.Literal(finder.At(p));
            ++p;
            continue;
        }
        // Buffer position i sits at ring slot (i + kRingStart) mod kRingSize.
        writer.Reference((match.source + kRingStart) % kRingSize, match.length);
        p += match.length;
    }
    return writer.Take();
}

}  // namespace lzss
