// A new game from the title plays the first script, its scene on the screen, and its end
// goes back to the title.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/engine/CGameApp.h"
#include "game/graphics/BitmapFile.h"
#include "game/persist/SystemData.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine/NewGameFromTitle.h"
#include "tests/engine/TestInstall.h"

namespace {

std::string RedPicture()
{
    std::vector<uint8_t> bgr(100 * 50 * 3, 0);
    for (size_t i = 2; i < bgr.size(); i += 3) bgr[i] = 255;
    const auto file = BitmapFile::Encode(100, 50, bgr.data(), nullptr);
    return std::string(file.begin(), file.end());
}

// Clicks once at `clickFrame` of the story and ends the run five frames later.
class ClickTask : public CTask {
public:
    ClickTask(platform::HeadlessHost& host, const NewGameFromTitle& newGame, int clickFrame)
        : host_(host), newGame_(newGame), clickFrame_(clickFrame)
    {
        SetHandler(TASK_MOVE, &ClickTask::Move);
    }
    int frames = 0;  // of the story
    std::vector<uint32_t> before;
    std::function<void()> atEnd;

private:
    void Move()
    {
        if (!newGame_.storyFrame) return;
        if (++frames == clickFrame_) {
            before = host_.memoryWindow().picture();
            MSG click;
            click.message = WM_LBUTTONUP;
            host_.queue().Post(click);
        }
        if (frames == clickFrame_ + 5) {
            if (atEnd) atEnd();
            host_.queue().PostQuit(0);
        }
    }
    platform::HeadlessHost& host_;
    const NewGameFromTitle& newGame_;
    int clickFrame_;
};

}  // namespace

TEST(StoryStartTest, TheSceneOfMainTxtIsShownAndAClickAtTheEndReturnsToTheTitle)
{
    platform::HeadlessHost host;
    TestInstall install({{"main.txt", "<BgSetColor 0,0,255>\r\n<ChrSet 0,red.bmp>\r\n<ChrSetXY 0,100,50>\r\n"
                                      "<UpDate>\r\n<KW>\r\n#\r\n"}},
                        {{"red.bmp", RedPicture()}});
    CGameApp app;
    NewGameFromTitle newGame(host, app);
    ClickTask clicker(host, newGame, 20);
    bool storyRuns = true;
    CTitleScreen::State titleState = CTitleScreen::State::Resting;
    clicker.atEnd = [&] {
        storyRuns = app.GetGameMain()->IsRunning() != 0;
        titleState = app.GetTitle()->GetState();
    };
    ASSERT_TRUE(app.ReadInstallInfo());
    app.GetTaskList().Add(&newGame, NewGameFromTitle::kPriority);
    app.GetTaskList().Add(&clicker, 0x80000000);
    app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);

    ASSERT_EQ(clicker.before.size(), 800u * 600u);
    EXPECT_EQ(clicker.before[0], 0x0000FFu);
    EXPECT_EQ(clicker.before[50 * 800 + 100], 0xFF0000u);
    EXPECT_EQ(clicker.before[99 * 800 + 200], 0x0000FFu);
    EXPECT_TRUE(host.boxes().shown().empty());
    // The click ends the wait, the story reaches its end and the title begins again.
    EXPECT_FALSE(storyRuns);
    EXPECT_NE(titleState, CTitleScreen::State::Resting);
    EXPECT_EQ(app.GetSaveData().System().gameStarted, 1);
    // The character's picture, the archive's only entry, counts as seen for the gallery.
    EXPECT_EQ(app.GetSaveData().System().seenPicture[0], 1);
    EXPECT_EQ(app.GetSaveData().System().seenPicture[1], 0);
}
