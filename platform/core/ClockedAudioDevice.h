// An audio device without sound hardware: its buffers play as time passes on a clock,
// mixed whenever anyone looks at them. On the virtual clock of tests it keeps what it
// mixed for them to read; with the real clock it stands in, silent, for a missing device.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/Host.h"
#include "platform/core/SoftwareMixer.h"

namespace platform {

class ClockedAudioDevice : public AudioDevice {
public:
    ClockedAudioDevice(Clock& clock, bool keepOutput);

    std::unique_ptr<AudioBuffer> CreateBuffer(const PcmFormat& format, uint32_t size) override;
    bool IsSilent() const override { return true; }

    // What was mixed since the last TakeOutput, interleaved stereo, up to now.
    std::vector<int16_t> TakeOutput();
    // Stereo frames mixed so far.
    uint64_t MixedFrames();

private:
    void CatchUp();

    Clock& clock_;
    bool keepOutput_;
    SoftwareMixer mixer_;
    uint32_t lastMs_;
    uint32_t remainder_ = 0;  // frames x 1000 not yet due
    uint64_t mixedFrames_ = 0;
    std::vector<int16_t> scratch_;
    std::vector<int16_t> output_;
};

}  // namespace platform
