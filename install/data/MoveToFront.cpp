#include "install/data/MoveToFront.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>

// The vector form needs an x86 processor with SSSE3; elsewhere only the word form is built.
#if defined(__x86_64__) || defined(__i386__)
#define MIRTH_X86_MOVE_TO_FRONT 1
#include <immintrin.h>
#else
#define MIRTH_X86_MOVE_TO_FRONT 0
#endif

namespace {

static_assert(std::endian::native == std::endian::little, "the list's words hold entry 8k + i in byte i");

using List = std::array<uint8_t, 256>;

// Most positions in real content are small: the first 64 entries are searched and moved as
// 64-bit words (byte i of word k is entry 8k + i), the rest byte by byte.
constexpr size_t kWordEntries = 8;
constexpr size_t kWordRange = 64;
constexpr uint64_t kOnes = 0x0101010101010101u;

List IdentityList()
{
    List list {};
    std::iota(list.begin(), list.end(), uint8_t{0});
    return list;
}

uint64_t Word(const List& list, size_t k)
{
    uint64_t word;
    std::memcpy(&word, list.data() + kWordEntries * k, sizeof word);
    return word;
}

void SetWord(List& list, size_t k, uint64_t word)
{
    std::memcpy(list.data() + kWordEntries * k, &word, sizeof word);
}

// Byte `position` (below kWordEntries) of `word` dropped, `value` in front, the bytes
// between one place up.
uint64_t MoveInWord(uint64_t word, size_t position, uint8_t value)
{
    const uint64_t moved = (word << 8) | value;
    const uint64_t mask = position == kWordEntries - 1 ? ~uint64_t{0} : (uint64_t{1} << (8 * (position + 1))) - 1;
    return (moved & mask) | (word & ~mask);
}

// The byte position of `value` in `word`, or kWordEntries. A zero byte of word XOR value
// marks the entry; the lowest marked byte is exact.
size_t FindInWord(uint64_t word, uint8_t value)
{
    const uint64_t x = word ^ (kOnes * value);
    const uint64_t zero = (x - kOnes) & ~x & (kOnes << 7);
    return zero ? static_cast<size_t>(std::countr_zero(zero)) / 8 : kWordEntries;
}

// The position of `value` among the entries from `from` (a multiple of kWordEntries) on.
size_t FindFrom(const List& list, size_t from, uint8_t value)
{
    for (size_t k = from / kWordEntries; k < kWordRange / kWordEntries; ++k)
        if (const size_t position = FindInWord(Word(list, k), value); position < kWordEntries)
            return kWordEntries * k + position;
    const size_t start = std::max(from, kWordRange);
    const auto* found = static_cast<const uint8_t*>(std::memchr(list.data() + start, value, list.size() - start));
    return static_cast<size_t>(found - list.data());
}

// Drops entry `position`, moves the entries from `from` (a multiple of kWordEntries) up
// to it one place up and puts `value` at `from`.
inline void MoveUp(List& list, size_t from, size_t position, uint8_t value)
{
    if (position >= kWordRange) {
        std::memmove(list.data() + from + 1, list.data() + from, position - from);
        list[from] = value;
        return;
    }
    // Each word below the one holding the entry moves up a byte, its top byte carried
    // into the next word.
    uint64_t carry = value;
    const size_t last = position / kWordEntries;
    for (size_t k = from / kWordEntries; k < last; ++k) {
        const uint64_t word = Word(list, k);
        SetWord(list, k, (word << 8) | carry);
        carry = word >> 56;
    }
    SetWord(list, last, MoveInWord(Word(list, last), position % kWordEntries, static_cast<uint8_t>(carry)));
}

#if MIRTH_X86_MOVE_TO_FRONT

// The first 16 entries live in one vector, where positions below 16 (most of them in real
// content) move without a branch. The other entries stay in memory, where the vector is
// never stored, so a far move shifts them without waiting on it.
class VectorList {
public:
    static constexpr size_t kHead = 16;

    __attribute__((target("ssse3"))) VectorList() : list_(IdentityList())
    {
        head_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(list_.data()));
    }

    __attribute__((target("ssse3"))) uint8_t Take(size_t position)
    {
        if (position < kHead) {
            const __m128i value = _mm_shuffle_epi8(head_, _mm_set1_epi8(static_cast<char>(position)));
            head_ = MoveInHead(value, position);
            return static_cast<uint8_t>(_mm_cvtsi128_si32(value));
        }
        const uint8_t value = list_[position];
        MoveFar(position, value);
        return value;
    }

    __attribute__((target("ssse3"))) size_t Find(uint8_t byte)
    {
        const __m128i value = _mm_set1_epi8(static_cast<char>(byte));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(head_, value)));
        if (found) {
            const auto position = static_cast<size_t>(std::countr_zero(found));
            head_ = MoveInHead(value, position);
            return position;
        }
        const size_t position = FindFrom(list_, kHead, byte);
        MoveFar(position, byte);
        return position;
    }
private:
    // `value` in front, the head's entries below `position` one place up.
    __attribute__((target("ssse3"))) __m128i MoveInHead(__m128i value, size_t position) const
    {
        const __m128i moved = _mm_alignr_epi8(head_, value, 15);
        const __m128i below = _mm_cmplt_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                             _mm_set1_epi8(static_cast<char>(position + 1)));
        return _mm_or_si128(_mm_and_si128(below, moved), _mm_andnot_si128(below, head_));
    }

    // Entry `position` (kHead or more) to the front: the head's last entry moves out into
    // memory.
    __attribute__((target("ssse3"))) void MoveFar(size_t position, uint8_t value)
    {
        const auto out = static_cast<uint8_t>(_mm_cvtsi128_si32(_mm_srli_si128(head_, 15)));
        MoveUp(list_, kHead, position, out);
        head_ = _mm_alignr_epi8(head_, _mm_set1_epi8(static_cast<char>(value)), 15);
    }

    __m128i head_;
    List list_;  // entries 0 to 15 are stale: the vector holds them
};

__attribute__((target("ssse3"))) void VectorEncode(uint8_t* bytes, size_t length)
{
    VectorList list;
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(list.Find(bytes[i]));
}

__attribute__((target("ssse3"))) void VectorDecode(uint8_t* bytes, size_t length)
{
    VectorList list;
    for (size_t i = 0; i < length; ++i)
        bytes[i] = list.Take(bytes[i]);
}

#endif

void WordEncode(uint8_t* bytes, size_t length)
{
    List list = IdentityList();
    for (size_t i = 0; i < length; ++i) {
        const uint8_t value = bytes[i];
        const size_t position = FindFrom(list, 0, value);
        MoveUp(list, 0, position, value);
        bytes[i] = static_cast<uint8_t>(position);
    }
}

void WordDecode(uint8_t* bytes, size_t length)
{
    List list = IdentityList();
    for (size_t i = 0; i < length; ++i) {
        const size_t position = bytes[i];
        const uint8_t value = list[position];
        MoveUp(list, 0, position, value);
        bytes[i] = value;
    }
}

const MoveToFrontCoder kWordCoder{"word", WordEncode, WordDecode};
#if MIRTH_X86_MOVE_TO_FRONT
const MoveToFrontCoder kVectorCoder{"ssse3", VectorEncode, VectorDecode};
#endif

const MoveToFrontCoder& ActiveCoder()
{
    static const MoveToFrontCoder* active = SupportedMoveToFrontCoders().back();
    return *active;
}

}  // namespace

std::vector<const MoveToFrontCoder*> SupportedMoveToFrontCoders()
{
    std::vector<const MoveToFrontCoder*> coders{&kWordCoder};
#if MIRTH_X86_MOVE_TO_FRONT
    __builtin_cpu_init();
    if (__builtin_cpu_supports("ssse3"))
        coders.push_back(&kVectorCoder);
#endif
    return coders;
}

void MoveToFrontEncode(uint8_t* bytes, size_t length)
{
    ActiveCoder().encode(bytes, length);
}

void MoveToFrontDecode(uint8_t* bytes, size_t length)
{
    ActiveCoder().decode(bytes, length);
}
