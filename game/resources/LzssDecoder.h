// Decoder of the archives' LZSS stream: a 4096-byte ring that starts zero-filled with the
// write position at 4078, one flag bit per item (least significant first, 1 = literal),
// references of 12-bit ring position and 4-bit length (3 to 18 bytes).
#pragma once
#include <cstddef>
#include <cstdint>

namespace lzss {

inline constexpr size_t kRingSize = 4096;
inline constexpr size_t kMaxMatch = 18;
inline constexpr size_t kThreshold = 2;  // references are longer than this
inline constexpr size_t kRingStart = kRingSize - kMaxMatch;

// The most bytes `storedSize` input bytes can expand to (every item an 18-byte reference);
// a larger claimed size cannot be real data.
uint64_t MaxDecodedSize(uint64_t storedSize);

// Decodes `input` until `outputSize` bytes are produced or the input ends, never reading
// or writing past either end. Returns the number of bytes produced; when the input ends
// early the rest of `output` is set to zero.
size_t Decode(const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize);

// The widest vectors Decode may use, so that tests and benchmarks can run the paths of
// narrower processors here too. The default is what the processor has.
enum class Vectors { kNone, k256Bit, k512Bit };
void LimitVectors(Vectors widest);

}  // namespace lzss
