// The encoder matching the archive reader's LZSS decoder: hash chains over the last 4095
// bytes (and the zero-filled ring before the data), one-step lazy matching.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lzss {

std::vector<uint8_t> Encode(const uint8_t* data, size_t size);

}  // namespace lzss
