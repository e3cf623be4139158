// The LZSS decoder's fast path past the first ring: a group's eight items placed by vector
// arithmetic (lengths, their running sums and distances at once), then each item copied as
// one 32-byte block, later items writing over the bytes the earlier ones wrote past their
// ends. A near reference (closer than its own length, so that it repeats the last bytes)
// takes its block through a byte shuffle of the bytes it repeats.
#pragma once
#include <cstddef>
#include <cstdint>

namespace lzss {

// How CopyGroups makes near references.
enum class NearCopies {
    kNone,      // it does not: it stops before a group with one (streams with few of them)
    kShuffles,  // 16-byte shuffles, for those closer than 16 bytes; it stops before a group
                // with one of 16 or 17 bytes
    kPermutes,  // 32-byte byte permutes, for all of them (AVX-512 VBMI)
};

// Whether this processor has the 256-bit vectors CopyGroups needs at all.
bool CanCopyGroups();
// Whether it has the byte permutes of NearCopies::kPermutes.
bool CanPermuteNearCopies();

// Decodes whole groups from `out` (at least a ring's worth into the output, so that every
// reference lies inside it) while the room above remains, and stops before the first group
// `near` cannot make. Advances `in` and `out`.
void CopyGroups(NearCopies near, const uint8_t* input, size_t inputSize, size_t& in, uint8_t* output,
                size_t outputSize, size_t& out);

}  // namespace lzss
