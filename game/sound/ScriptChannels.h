// The eight channels the script plays on: "bgm01", "bgm02" on the music archive, "se01" to
// "se03" on the sound-effect archive, "voice01" to "voice03" on the voice archive. Keeps
// their volumes at the player's settings and lowers the music while a voice speaks.
#pragma once
#include <cstdint>

#include "game/sound/CSoundChannel.h"
#include "game/sound/SoundVolumes.h"

class CArchive;

class ScriptChannels {
public:
    static constexpr int kCount = 8;
    static constexpr int kFirstEffect = 2;
    static constexpr int kFirstVoice = 5;
    // Ducking lowers the music by 7 dB.
    static constexpr int32_t kDucking = 700;

    void Bind(CSoundManager& manager, CTaskList& tasks, CWindowListenerList& listeners, const CArchive& bgm,
              const CArchive& se, const CArchive& voice);
    CSoundChannel& Channel(int index) { return channels_[index]; }
    // -70 x the setting of the channel's group.
    int32_t GroupVolume(int index, const SoundVolumes& volumes) const;
    // Mute switches and volumes of all eight channels.
    void ApplyVolumes(const SoundVolumes& volumes);
    // Once a frame: music 7 dB lower while a voice plays, back when none does.
    void UpdateDucking(const SoundVolumes& volumes);
    // Ends fades and silences every channel; their tasks leave the list at its next sweep.
    void ReleaseAll();

private:
    CSoundChannel channels_[kCount];
    bool lowered_ = false;
};
