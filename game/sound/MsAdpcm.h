// Microsoft ADPCM: 4-bit deltas in blocks, each block opening per channel with its
// predictor choice, its step and its first two samples, so every block decodes alone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/sound/WaveBlockDecoder.h"
#include "game/sound/WaveFormat.h"

class MsAdpcm : public WaveBlockDecoder {
public:
    // Null when the "fmt " chunk describes nothing this decodes: not one or two channels
    // of 4 bits, a block too small for its headers, or a coefficient table that is empty
    // or runs past the chunk. A chunk without a table uses the standard seven pairs.
    static std::unique_ptr<MsAdpcm> Create(const WaveFormat& format, std::span<const uint8_t> formatChunk);

    size_t BlockBytes() const override { return blockAlign_; }
    size_t FramesIn(size_t bytes) const override;
    void Decode(const uint8_t* block, size_t bytes, uint8_t* out) const override;

private:
    struct Coefficients {
        int32_t first;
        int32_t second;
    };

    MsAdpcm(uint16_t channels, uint16_t blockAlign, std::vector<Coefficients> table);

    uint16_t channels_;
    uint16_t blockAlign_;
    std::vector<Coefficients> table_;
};
