/*
 * Copies the volume, mute and ducking fields into the sound settings one for one, with no clamping
 * or range check.
 */
#include "game/persist/SystemSoundVolumes.h"

SoundVolumes SoundVolumesOf(const SystemData& system)
{
    SoundVolumes volumes;
    volumes.bgmVolume = system.bgmVolume;
    volumes.seVolume = system.seVolume;
    volumes.voiceVolume = system.voiceVolume;
    volumes.bgmMute = system.bgmMute;
    volumes.seMute = system.seMute;
    volumes.voiceMute = system.voiceMute;
    volumes.duckBgmForVoice = system.duckBgmForVoice;
    return volumes;
}
