// The player's sound settings as the channels need them: volumes 0 (loudest) to 100 per
// group, mute switches, and whether music is lowered while a voice speaks.
#pragma once
#include <cstdint>

struct SoundVolumes {
    int32_t bgmVolume = 0;
    int32_t seVolume = 0;
    int32_t voiceVolume = 0;
    int32_t bgmMute = 0;
    int32_t seMute = 0;
    int32_t voiceMute = 0;
    int32_t duckBgmForVoice = 0;

    // Attenuation in 1/100 dB of a 0-to-100 setting.
    static int32_t Attenuation(int32_t setting) { return -70 * setting; }
};
