// The description of PCM that every decoder gives: format tag 1, 16-bit unless a WAVE file
// says otherwise, fields as a WAVEFORMATEX holds them.
#pragma once
#include <cstdint>

#include "platform/AudioDevice.h"

struct WaveFormat {
    uint16_t formatTag = 1;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;

    static WaveFormat Pcm16(uint16_t channels, uint32_t rate)
    {
        WaveFormat format;
        format.channels = channels;
        format.samplesPerSec = rate;
        format.blockAlign = static_cast<uint16_t>(2 * channels);
        format.avgBytesPerSec = format.blockAlign * rate;
        format.bitsPerSample = 16;
        return format;
    }

    platform::PcmFormat Pcm() const { return {channels, samplesPerSec, bitsPerSample}; }
};
