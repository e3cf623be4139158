#include "platform/desktop/SdlAudioDevice.h"

#include <SDL.h>

#include <cstdio>

namespace platform {

SdlAudioDevice::~SdlAudioDevice()
{
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open()
{
    // SDL would turn SIGINT and SIGTERM into a quit event nobody reads; the host decides.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound: no audio (%s), playing silently\n", SDL_GetError());
        return false;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(SoftwareMixer::kRate);
    want.format = AUDIO_S16SYS;
    want.channels = SoftwareMixer::kChannels;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts to whatever the hardware wants, so the callback always sees this format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        std::fprintf(stderr, "sound: no audio device (%s), playing silently\n", SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

std::unique_ptr<AudioBuffer> SdlAudioDevice::CreateBuffer(const PcmFormat& format, uint32_t size)
{
    return mixer_.CreateBuffer(format, size);
}

// On SDL's audio thread.
void SdlAudioDevice::Callback(void* user, uint8_t* stream, int length)
{
    auto* self = static_cast<SdlAudioDevice*>(user);
    const uint32_t frames = static_cast<uint32_t>(length) / (SoftwareMixer::kChannels * sizeof(int16_t));
    self->mixer_.Mix(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace platform
