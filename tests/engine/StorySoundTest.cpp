// The script's sound commands reach the channels: music read from the music archive plays
// through the device, and a fade-out from the script takes it away.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/engine/CGameApp.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine/NewGameFromTitle.h"
#include "tests/engine/TestInstall.h"
#include "tests/engine/TestSounds.h"

namespace {

// Takes the device's output at two frames of the story, then clicks to end it and ends
// the run.
class ListenTask : public CTask {
public:
    ListenTask(platform::HeadlessHost& host, const NewGameFromTitle& newGame) : host_(host), newGame_(newGame)
    {
        SetHandler(TASK_MOVE, &ListenTask::Move);
    }
    std::vector<int16_t> playing;
    std::vector<int16_t> faded;

private:
    void Move()
    {
        if (!newGame_.storyFrame) return;
        ++frames_;
        if (frames_ == 20) {
            host_.clockedAudio().TakeOutput();
            host_.queue().Post(MSG{nullptr, WM_LBUTTONUP, 0, 0});
        }
        if (frames_ == 30) playing = host_.clockedAudio().TakeOutput();
        if (frames_ == 30) host_.queue().Post(MSG{nullptr, WM_LBUTTONUP, 0, 0});
        if (frames_ == 200) {
            faded = host_.clockedAudio().TakeOutput();
            host_.queue().Post(MSG{nullptr, WM_LBUTTONUP, 0, 0});
        }
        if (frames_ == 205) host_.queue().PostQuit(0);
    }
    platform::HeadlessHost& host_;
    const NewGameFromTitle& newGame_;
    int frames_ = 0;
};

}  // namespace

TEST(StorySoundTest, MusicFromTheArchivePlaysAndFadesOut)
{
    platform::HeadlessHost host;
    TestInstall install({{"main.txt", "<KW>\r\n<SndPlay bgm01,theme.wav,loop>\r\n<KW>\r\n<SndStop bgm01,FADE,500>\r\n<KW>\r\n#\r\n"}},
                        {}, {{"theme.wav", ConstantWave(1000)}});
    CGameApp app;
    NewGameFromTitle newGame(host, app);
    ListenTask listener(host, newGame);
    ASSERT_TRUE(app.ReadInstallInfo());
    app.GetTaskList().Add(&newGame, NewGameFromTitle::kPriority);
    app.GetTaskList().Add(&listener, 0x80000000);
    app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);

    ASSERT_FALSE(listener.playing.empty());
    EXPECT_EQ(listener.playing.back(), 1000);
    ASSERT_FALSE(listener.faded.empty());
    EXPECT_EQ(listener.faded.back(), 0);
    EXPECT_TRUE(host.boxes().shown().empty());
}
