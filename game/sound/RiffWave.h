// A RIFF "WAVE" file in memory: its "fmt " and "data" chunks, every size checked against
// the bytes that are there. Any format is taken; IsPlainPcm tells whether a sound buffer
// plays the samples as they are or they need converting.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/sound/WaveFormat.h"

class RiffWave {
public:
    enum Result {
        kOk = 0,
        kNotWave = 1,      // not a RIFF "WAVE" form: another decoder may know it
        kNoFormat = 4,     // no complete "fmt " chunk
        kNoData = 5,       // no "data" chunk
    };

    Result Parse(const uint8_t* data, size_t size);

    const WaveFormat& Format() const { return format_; }
    // The whole "fmt " chunk, for formats that keep more than the basic fields.
    std::span<const uint8_t> FormatChunk() const { return formatChunk_; }
    // PCM of one or two channels, 8 or 16 bits, that a buffer plays as it is.
    bool IsPlainPcm() const;
    const uint8_t* Samples() const { return samples_; }
    // Whole blocks only for plain PCM; any other format's last block may be cut. A chunk
    // claiming more than the file holds is not taken.
    uint32_t SampleBytes() const { return sampleBytes_; }

private:
    WaveFormat format_;
    std::span<const uint8_t> formatChunk_;
    const uint8_t* samples_ = nullptr;
    uint32_t sampleBytes_ = 0;
};
