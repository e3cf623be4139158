// IMA ADPCM as WAVE files hold it: 4-bit codes in blocks, each block opening per channel
// with its first sample and step index, then runs of four bytes (eight samples) per
// channel in turn.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "game/sound/WaveBlockDecoder.h"
#include "game/sound/WaveFormat.h"

class ImaAdpcm : public WaveBlockDecoder {
public:
    // Null unless one or two channels of 4 bits in blocks large enough for their headers.
    static std::unique_ptr<ImaAdpcm> Create(const WaveFormat& format);

    size_t BlockBytes() const override { return blockAlign_; }
    size_t FramesIn(size_t bytes) const override;
    void Decode(const uint8_t* block, size_t bytes, uint8_t* out) const override;

private:
    ImaAdpcm(uint16_t channels, uint16_t blockAlign) : channels_(channels), blockAlign_(blockAlign) {}

    uint16_t channels_;
    uint16_t blockAlign_;
};
