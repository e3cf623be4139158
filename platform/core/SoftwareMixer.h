// The mixer behind every audio device: it owns the buffers' memory and, when asked for
// output, adds every playing buffer at its gain into 16-bit 44100 Hz stereo, saturating.
// Buffers of other rates or of one channel are stepped through at their own rate.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/AudioDevice.h"

namespace platform {

class MixerBuffer;

class SoftwareMixer {
public:
    static constexpr uint32_t kRate = 44100;
    static constexpr uint32_t kChannels = 2;

    SoftwareMixer();
    ~SoftwareMixer();

    std::unique_ptr<AudioBuffer> CreateBuffer(const PcmFormat& format, uint32_t size);
    // Mixes `frames` stereo frames into `out` (interleaved) and moves every playing buffer on.
    void Mix(int16_t* out, uint32_t frames);
    // Runs before every buffer operation, under the mixer's lock: a device whose output
    // follows a clock mixes up to now there (with MixLocked).
    void SetCatchUp(std::function<void()> catchUp) { catchUp_ = std::move(catchUp); }
    void MixLocked(int16_t* out, uint32_t frames);
    bool AnyPlayingLocked() const;
    bool AnyBufferLocked() const { return !buffers_.empty(); }
    // Takes the lock and lets the device catch up.
    std::unique_lock<std::mutex> Enter();

private:
    friend class MixerBuffer;
    void Remove(MixerBuffer* buffer);

    std::mutex lock_;
    std::vector<MixerBuffer*> buffers_;
    std::vector<int32_t> sums_;
    std::function<void()> catchUp_;
};

}  // namespace platform
