// A RIFF "WAVE" file in memory: its "fmt " and "data" chunks, every size checked against
// the bytes that are there. Only PCM is taken.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/sound/WaveFormat.h"

class RiffWave {
public:
    enum Result {
        kOk = 0,
        kNotWave = 1,      // not a RIFF "WAVE" form: another decoder may know it
        kNoFormat = 4,     // no complete "fmt " chunk
        kNoData = 5,       // no "data" chunk
        kUnsupported = 6,  // not PCM of one or two channels, 8 or 16 bits
    };

    Result Parse(const uint8_t* data, size_t size);

    const WaveFormat& Format() const { return format_; }
    const uint8_t* Samples() const { return samples_; }
    // Whole blocks only. A chunk claiming more than the file holds is not taken.
    uint32_t SampleBytes() const { return sampleBytes_; }

private:
    WaveFormat format_;
    const uint8_t* samples_ = nullptr;
    uint32_t sampleBytes_ = 0;
};
