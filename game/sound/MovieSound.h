// A movie's sound on our mixer: a one-second ring that the movie's task refills each frame
// with what has played since, from the decoder, and with silence once the sound has ended.
// Without a sound device the host's silent stand-in takes it and nothing is heard.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/MovieDecoder.h"

class MovieSound {
public:
    static constexpr uint32_t kRingBytes = platform::kMovieAudioRate * platform::kMovieAudioBlock;

    // Fills the ring and starts it; nothing when the movie has no sound. `attenuation` in
    // 1/100 dB.
    void Start(platform::AudioDevice& device, platform::MovieDecoder& decoder, int32_t attenuation);
    // Writes the next sound over what has played since the last call.
    void Refill(platform::MovieDecoder& decoder);
    void Stop();
    bool IsPlaying() const { return buffer_ != nullptr; }

private:
    void Write(platform::MovieDecoder& decoder, uint32_t length);

    std::unique_ptr<platform::AudioBuffer> buffer_;
    uint32_t writeOffset_ = 0;
    std::vector<uint8_t> chunk_;
};
