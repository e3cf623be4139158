// The LZSS decoder's fastest path: a whole group (one flag byte and its eight items) at a
// time in 512-bit byte vectors, the last 64 bytes made kept in a register, so that items
// reading what the items just before them made never wait for memory.
#pragma once
#include <cstddef>
#include <cstdint>

namespace lzss {

// Whether this processor has the byte permutes DecodeGroups needs.
bool CanDecodeGroups();

// Decodes whole groups from `out` (at least a ring's worth into the output, so that every
// reference lies inside it) while 17 input bytes and 64 output bytes remain, and stops
// before the first group that makes more than 64 bytes. Advances `in` and `out`.
void DecodeGroups(const uint8_t* input, size_t inputSize, size_t& in, uint8_t* output, size_t outputSize, size_t& out);

}  // namespace lzss
