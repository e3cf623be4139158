// One way of turning a WAVE file's sample data into 16-bit PCM, a block at a time. A block
// is the unit the format is coded in (one ADPCM block, or a run of whole PCM frames); the
// last block of a file may be cut short and still gives what its bytes hold.
#pragma once
#include <cstddef>
#include <cstdint>

class WaveBlockDecoder {
public:
    virtual ~WaveBlockDecoder() = default;
    // Source bytes of one whole block.
    virtual size_t BlockBytes() const = 0;
    // Frames (one sample per channel) that a block of `bytes`, at most BlockBytes(), gives.
    virtual size_t FramesIn(size_t bytes) const = 0;
    // Writes FramesIn(bytes) interleaved frames of little-endian 16-bit PCM to `out`.
    virtual void Decode(const uint8_t* block, size_t bytes, uint8_t* out) const = 0;
};
