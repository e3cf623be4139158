// Linear PCM of another width made 16-bit: 8-bit unsigned, 16, 24 and 32-bit signed
// integers keep their top 16 bits; 32-bit floats (full scale 1.0) are rounded to nearest
// and clipped.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "game/sound/WaveBlockDecoder.h"
#include "game/sound/WaveFormat.h"

class PcmTo16 : public WaveBlockDecoder {
public:
    // Null unless one or two channels of 8, 16, 24 or 32-bit integers or 32-bit floats,
    // packed without gaps.
    static std::unique_ptr<PcmTo16> Create(const WaveFormat& format, bool isFloat);

    size_t BlockBytes() const override;
    size_t FramesIn(size_t bytes) const override;
    void Decode(const uint8_t* block, size_t bytes, uint8_t* out) const override;

private:
    PcmTo16(uint16_t channels, uint16_t bytesPerSample, bool isFloat)
        : channels_(channels), bytesPerSample_(bytesPerSample), float_(isFloat)
    {
    }

    uint16_t channels_;
    uint16_t bytesPerSample_;
    bool float_;
};
