/*
 * Drives the eight channels as three groups, split by index: below kFirstEffect is music, below
 * kFirstVoice is effects, the rest is voice. Archive, mute and volume are all chosen by that
 * split. lowered_ records whether the music is currently ducked, so UpdateDucking changes volumes
 * only on a transition. ApplyVolumes clears it because it restores the full music volume.
 */
#include "game/sound/ScriptChannels.h"

void ScriptChannels::Bind(CSoundManager& manager, CTaskList& tasks, CWindowListenerList& listeners,
                          const CArchive& bgm, const CArchive& se, const CArchive& voice)
{
    for (int i = 0; i < kCount; ++i) {
        channels_[i].Bind(manager, tasks, listeners);
        // Channels 0-1 use bgm, 2-4 use se and 5-7 use voice.
        channels_[i].SetArchive(i < kFirstEffect ? &bgm : i < kFirstVoice ? &se : &voice);
    }
}

int32_t ScriptChannels::GroupVolume(int index, const SoundVolumes& volumes) const
{
    const int32_t setting = index < kFirstEffect ? volumes.bgmVolume : index < kFirstVoice ? volumes.seVolume : volumes.voiceVolume;
    return SoundVolumes::Attenuation(setting);
}

void ScriptChannels::ApplyVolumes(const SoundVolumes& volumes)
{
    for (int i = 0; i < kCount; ++i) {
        channels_[i].SetMute(i < kFirstEffect ? volumes.bgmMute : i < kFirstVoice ? volumes.seMute : volumes.voiceMute);
        channels_[i].SetVolumes(GroupVolume(i, volumes));
    }
    lowered_ = false;
}

void ScriptChannels::UpdateDucking(const SoundVolumes& volumes)
{
    // Only the value 1 enables ducking.
    if (volumes.duckBgmForVoice != 1) return;
    bool musicPlays = false;
    for (int i = 0; i < kFirstEffect; ++i) musicPlays = musicPlays || channels_[i].IsPlaying();
    // With no music playing nothing changes, and lowered_ keeps its value until music plays again.
    if (!musicPlays) return;
    bool voicePlays = false;
    for (int i = kFirstVoice; i < kCount; ++i) voicePlays = voicePlays || channels_[i].IsPlaying();
    const int32_t music = SoundVolumes::Attenuation(volumes.bgmVolume);
    if (voicePlays && !lowered_) {
        // A music setting of 20 gives -1400, which ducks to -2100.
        for (int i = 0; i < kFirstEffect; ++i) channels_[i].SetVolumes(music - kDucking);
        lowered_ = true;
    } else if (!voicePlays && lowered_) {
        // The volume is recomputed from the current setting, so a change made while ducked is
        // picked up.
        for (int i = 0; i < kFirstEffect; ++i) channels_[i].SetVolumes(music);
        lowered_ = false;
    }
}

void ScriptChannels::ReleaseAll()
{
    for (CSoundChannel& channel : channels_) channel.Release();
}
