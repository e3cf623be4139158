// The first script plays as soon as the game has started, its scene on the screen.
#include <gtest/gtest.h>

#include <vector>

#include "game/engine/CGameApp.h"
#include "game/graphics/BitmapFile.h"
#include "game/persist/SystemData.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine/TestInstall.h"

namespace {

std::string RedPicture()
{
    std::vector<uint8_t> bgr(100 * 50 * 3, 0);
    for (size_t i = 2; i < bgr.size(); i += 3) bgr[i] = 255;
    const auto file = BitmapFile::Encode(100, 50, bgr.data(), nullptr);
    return std::string(file.begin(), file.end());
}

// Clicks once at `clickFrame` and counts frames.
class ClickTask : public CTask {
public:
    ClickTask(platform::HeadlessHost& host, int clickFrame) : host_(host), clickFrame_(clickFrame)
    {
        SetHandler(TASK_MOVE, &ClickTask::Move);
    }
    int frames = 0;
    std::vector<uint32_t> before;

private:
    void Move()
    {
        if (++frames != clickFrame_) return;
        before = host_.memoryWindow().picture();
        MSG click;
        click.message = WM_LBUTTONUP;
        host_.queue().Post(click);
    }
    platform::HeadlessHost& host_;
    int clickFrame_;
};

}  // namespace

TEST(StoryStartTest, TheSceneOfMainTxtIsShownAndAClickAtTheEndEndsTheGame)
{
    platform::HeadlessHost host;
    TestInstall install({{"main.txt", "<BgSetColor 0,0,255>\r\n<ChrSet 0,red.bmp>\r\n<ChrSetXY 0,100,50>\r\n"
                                      "<UpDate>\r\n<KW>\r\n#\r\n"}},
                        {{"red.bmp", RedPicture()}});
    ClickTask clicker(host, 20);
    CGameApp app;
    ASSERT_TRUE(app.ReadInstallInfo());
    app.GetTaskList().Add(&clicker, 0x80000000);
    app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);

    ASSERT_EQ(clicker.before.size(), 800u * 600u);
    EXPECT_EQ(clicker.before[0], 0x0000FFu);
    EXPECT_EQ(clicker.before[50 * 800 + 100], 0xFF0000u);
    EXPECT_EQ(clicker.before[99 * 800 + 200], 0x0000FFu);
    EXPECT_TRUE(host.boxes().shown().empty());
    // The click ends the wait, the story reaches its end and the game closes.
    EXPECT_LT(clicker.frames, 25);
    EXPECT_FALSE(host.memoryWindow().created());
    // The character's picture, the archive's only entry, counts as seen for the gallery.
    EXPECT_EQ(app.GetSaveData().System().seenPicture[0], 1);
    EXPECT_EQ(app.GetSaveData().System().seenPicture[1], 0);
}
