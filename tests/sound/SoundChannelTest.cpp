// Channels on the headless device: sounds loaded from an archive, and the fade curves
// frame by frame under the virtual clock.
#include <gtest/gtest.h>

#include <fstream>

#include "game/base/CTaskList.h"
#include "game/base/CWindowListenerList.h"
#include "game/resources/CArchive.h"
#include "game/sound/CSoundChannel.h"
#include "game/sound/CSoundManager.h"
#include "game/sound/ScriptChannels.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/common/TempFolder.h"
#include "tests/sound/SoundData.h"
#include "tools/mirth-arc/ArchiveWriter.h"

using namespace sound_test;

namespace {

// Members are destroyed in reverse order of declaration, so the channel goes first, while the
// manager, task list, listener list and archive it was bound to still exist.
struct ChannelFixture : ::testing::Test {
    platform::HeadlessHost host;
    CSoundManager manager;
    CTaskList tasks;
    CWindowListenerList listeners;
    TempFolder folder;
    CArchive archive;
    CSoundChannel channel;

    void SetUp() override
    {
        manager.Init(host.audio(), host.timers());
        std::vector<uint8_t> image;
        // An empty string back from BuildArchive is success; the archive holds one entry,
        // tone.ogg, with the bytes of tone3s.ogg from the sound data folder.
        ASSERT_EQ(BuildArchive({{"tone.ogg", ReadData("tone3s.ogg")}}, "", false, image), "");
        const std::string path = folder.path() + "/Bgm.arc";
        // The stream is a temporary that closes at the end of this statement, so the whole image
        // is on disk before Open reads it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
        ASSERT_TRUE(archive.Open(platform::EnginePath(path).c_str()));
        // Frames drives fades through this task list; the fade-out test checks that the channel is
        // in it during the fade and out of it afterwards.
        channel.Bind(manager, tasks, listeners);
        channel.SetArchive(&archive);
    }

    // Runs 33 ms frames until `ms` have passed; the volume after each frame.
    std::vector<int32_t> Frames(int ms)
    {
        std::vector<int32_t> volumes;
        // One frame for each started 33 ms, so 1100 ms gives 34 frames, and frame k is read with
        // the clock 33 (k + 1) ms on: frame 14 at 495 ms, frame 30 at 1023 ms.
        for (int t = 0; t < ms; t += 33) {
            host.virtualClock().Advance(33);
            tasks.RunPhase(TASK_MOVE);
            tasks.Sweep();
            volumes.push_back(channel.GetBuffer().GetVolume());
        }
        return volumes;
    }
};

TEST_F(ChannelFixture, LoadsFromTheArchiveAndStopsToResume)
{
    EXPECT_EQ(channel.LoadAndPlay(2, "missing.ogg", 0), -2);
    ASSERT_EQ(channel.LoadAndPlay(2, "tone.ogg", 1), 0);
    EXPECT_EQ(channel.IsPlaying(), 1);
    // After Stop the name reads empty, yet Replay still restarts the sound.
    channel.Stop();
    EXPECT_EQ(channel.IsPlaying(), 0);
    EXPECT_EQ(channel.GetName(), "");
    EXPECT_EQ(channel.Replay(1), 0);
    EXPECT_EQ(channel.IsPlaying(), 1);
}

TEST_F(ChannelFixture, FadeOutFallsToTheFloorInItsTimeThenPausesAtFullVolume)
{
    channel.SetVolumes(0);  // bgmVolume 0
    ASSERT_EQ(channel.LoadAndPlay(2, "tone.ogg", 1), 0);
    channel.FadeOut(1, 1000);
    EXPECT_EQ(tasks.Contains(&channel), 1);
    const std::vector<int32_t> volumes = Frames(1100);
    // The fall from 0 is linear at 5 per ms: 495 ms gives -2475 and 990 ms gives -4950. The -5000
    // floor is passed at 1000 ms, so the 1023 ms frame shows the volume back at 0 with playback
    // stopped.
    EXPECT_NEAR(volumes[14], -2475, 5);  // 495 ms
    const size_t end = std::find(volumes.begin(), volumes.end(), 0) - volumes.begin();
    EXPECT_EQ(end, 30u);  // the frame at 990 ms still fades, the one at 1023 ms ends it
    EXPECT_EQ(volumes[29], -4950);
    EXPECT_EQ(channel.IsPlaying(), 0);
    EXPECT_EQ(channel.IsFading(), 0);
    EXPECT_EQ(tasks.Contains(&channel), 0);
}

TEST_F(ChannelFixture, FadeInRisesFromTheFloorAtTheIntegerStepRate)
{
    // bgmVolume 10: V = -700, R = 5700, one step per ms and two steps per step: -700 is
    // reached after 2150 ms.
    channel.SetVolumes(-700);
    channel.FadeIn(2, "tone.ogg", 1, 0, 2000);
    EXPECT_EQ(channel.IsPlaying(), 1);
    EXPECT_EQ(channel.GetBuffer().GetVolume(), -5000);
    const std::vector<int32_t> volumes = Frames(2300);
    // The rise is 2 per ms from -5000: 33 ms gives +66, 495 ms gives +990, and 2145 ms gives
    // +4290, that is -710, still short of -700.
    EXPECT_EQ(volumes[0], -5000 + 66);
    EXPECT_EQ(volumes[14], -5000 + 990);
    EXPECT_EQ(volumes[64], -710);  // 2145 ms
    EXPECT_GE(volumes[65], -700);  // 2178 ms, the first frame after 2150
    EXPECT_EQ(channel.IsFading(), 0);
}

TEST_F(ChannelFixture, TooQuietToFadePlaysOrStopsAtOnce)
{
    // -70 × 72 is -5040, already below the -5000 that a fade starts from, so FadeIn sets the
    // volume at once with no fade, and FadeOut stops at once.
    channel.SetVolumes(-70 * 72);
    channel.FadeIn(2, "tone.ogg", 1, 0, 2000);
    EXPECT_EQ(channel.IsPlaying(), 1);
    EXPECT_EQ(channel.IsFading(), 0);
    EXPECT_EQ(channel.GetBuffer().GetVolume(), -5040);
    channel.FadeOut(1, 1000);
    EXPECT_EQ(channel.IsPlaying(), 0);
    EXPECT_EQ(channel.IsFading(), 0);
}

}  // namespace

namespace {

TEST_F(ChannelFixture, MusicIsDuckedBy700WhileAVoicePlays)
{
    ScriptChannels channels;
    channels.Bind(manager, tasks, listeners, archive, archive, archive);
    SoundVolumes volumes;
    volumes.bgmVolume = 10;
    volumes.voiceVolume = 20;
    volumes.duckBgmForVoice = 1;
    // Volumes fall 70 per step below 0: bgmVolume 10 gives -700 and voiceVolume 20 gives -1400.
    channels.ApplyVolumes(volumes);
    CSoundChannel& music = channels.Channel(0);
    CSoundChannel& voice = channels.Channel(ScriptChannels::kFirstVoice);
    EXPECT_EQ(voice.GetBuffer().GetVolume(), -1400);
    ASSERT_EQ(music.LoadAndPlay(2, "tone.ogg", 1), 0);
    channels.UpdateDucking(volumes);
    EXPECT_EQ(music.GetBuffer().GetVolume(), -700);

    ASSERT_EQ(voice.LoadAndPlay(2, "tone.ogg", 0), 0);
    channels.UpdateDucking(volumes);
    // While the voice plays, the music drops a further 700, from -700 to -1400, and channel 1
    // reads the same -1400.
    EXPECT_EQ(music.GetBuffer().GetVolume(), -1400);
    EXPECT_EQ(channels.Channel(1).GetBuffer().GetVolume(), -1400);
    // Only the virtual clock moves and no task phase runs, yet the voice already reads as ended.
    host.virtualClock().Advance(3600);  // the voice has ended
    EXPECT_EQ(voice.IsPlaying(), 0);
    channels.UpdateDucking(volumes);
    EXPECT_EQ(music.GetBuffer().GetVolume(), -700);

    volumes.duckBgmForVoice = 0;
    ASSERT_EQ(voice.LoadAndPlay(2, "tone.ogg", 0), 0);
    channels.UpdateDucking(volumes);
    // With duckBgmForVoice 0, a playing voice leaves the music at its own -700.
    EXPECT_EQ(music.GetBuffer().GetVolume(), -700);
}

}  // namespace
