// Sound output through SDL's audio device: the software mixer runs in the device's
// callback. Open fails (and the host uses a silent device) when SDL finds no output.
#pragma once
#include <cstdint>

#include "platform/AudioDevice.h"
#include "platform/core/SoftwareMixer.h"

namespace platform {

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;

    bool Open();
    std::unique_ptr<AudioBuffer> CreateBuffer(const PcmFormat& format, uint32_t size) override;
    bool IsSilent() const override { return false; }

private:
    static void Callback(void* user, uint8_t* stream, int length);

    SoftwareMixer mixer_;
    uint32_t device_ = 0;
    bool subsystemStarted_ = false;
};

}  // namespace platform
