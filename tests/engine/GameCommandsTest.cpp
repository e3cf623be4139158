// The main window's menu bar, its commands and the shortcut keys of the running game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/engine/CGameApp.h"
#include "game/engine/MainMenu.h"
#include "game/engine/ProductDefinition.h"
#include "game/persist/SystemData.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine/NewGameFromTitle.h"
#include "tests/engine/ProbeTask.h"
#include "tests/engine/TestInstall.h"

namespace {

using namespace menu_command;

// Each test builds a headless host, a test install and the app, then drives frames through Run.
// Members are constructed in declaration order, so the install exists before Run reads the install
// info.
class GameCommandsTest : public ::testing::Test {
protected:
    // Runs the game (the title, or the story `newGame` starts) for `lastFrame` frames, calling `onFrame` in each.
    void Run(int lastFrame, std::function<void(int)> onFrame)
    {
        // The callback takes copies of lastFrame and onFrame. It runs the test's code before
        // posting the quit, so the test still sees the last frame.
        probe.onFrame = [&, lastFrame, onFrame](int frame) {
            onFrame(frame);
            if (frame == lastFrame) host.queue().PostQuit(0);
        };
        // ASSERT_TRUE returns only from Run, so a failed install read skips Init.
        ASSERT_TRUE(app.ReadInstallInfo());
        // Only tests that set newGame start a story; the rest stay on the title screen.
        if (newGame) app.GetTaskList().Add(newGame.get(), NewGameFromTitle::kPriority);
        app.GetTaskList().Add(&probe, 0x80000000);
        // Init runs frames until the posted quit is handled, so checks after Run read the state
        // the last frame left.
        app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    }
    // FindMenuCommand gives null for an id with no entry. Checked tests for that first, so a
    // missing command reads as unchecked.
    const platform::MenuEntry* Command(UINT id) { return host.memoryWindow().FindMenuCommand(id); }
    bool Checked(UINT id) { return Command(id) && Command(id)->checked; }
    SystemData& system() { return app.GetSaveData().System(); }

    platform::HeadlessHost host;
    // A one-page story, played only where a test starts a new game from the title.
    TestInstall install{TestInstall::Files{{"main.txt", "Page\r\n<KW>\r\n#\r\n"}}};
    CGameApp app;
    ProbeTask probe;
    // Set before Run, it starts a new game from the title.
    std::unique_ptr<NewGameFromTitle> newGame;
};

TEST_F(GameCommandsTest, TheMenuHoldsEveryCommandWithItsCaptionAndTheChecksOfTheSettings)
{
    // The title disables the play commands; a new game enables them all.
    newGame = std::make_unique<NewGameFromTitle>(host, app);
    // 600 frames is only an upper bound: the callback quits one frame after storyFrame is set.
    Run(600, [&](int frame) {
        if (newGame->storyFrame && frame == newGame->storyFrame + 1) host.queue().PostQuit(0);
    });
    // storyFrame stays 0 if no story started, and the checks below would then judge the title's
    // menu.
    ASSERT_NE(newGame->storyFrame, 0);
    const struct {
        UINT id;
        const char* caption;
    } commands[] = {
        {kTitle, "タイトル画面に戻る(&T)"}, {kSave, "セーブ(&S)"}, {kLoad, "ロード(&L)"}, {kExit, "終了(&X)"},
        {kScreenWindow, "ｳｲﾝﾄﾞｳ"}, {kScreenFull, "ﾌﾙｽｸﾘｰﾝ"}, {kEffectSkip, "ｴﾌｪｸﾄｽｷｯﾌﾟ(&E)"},
        {kSkipUnread, "未読文章もｽｷｯﾌﾟ(&N)"}, {kChoiceFollow, "選択肢ﾏｳｽ自動追尾(&R)"},
        {kDuckMusic, "音声再生中はBGMの音量を下げる(&D)"}, {kShowWindow, "ウィンドウを表示する(&M)"},
        {kConfig, "その他の設定(&C)"}, {kMessageSkip, "ﾒｯｾｰｼﾞｽｷｯﾌﾟ"}, {kAutoMode, "オートモード"},
        {kVersion, "ﾊﾞｰｼﾞｮﾝ情報(&V)"},
    };
    for (const auto& command : commands) {
        const platform::MenuEntry* entry = Command(command.id);
        ASSERT_NE(entry, nullptr) << command.id;
        EXPECT_EQ(entry->caption, command.caption) << command.id;
        EXPECT_TRUE(entry->enabled) << command.id;
    }
    // The screen submenu is the first submenu of the second menu.
    const platform::MenuEntry& screen = host.memoryWindow().menus().at(1).children.at(0);
    // Exactly two entries, the first being window mode.
    ASSERT_EQ(screen.children.size(), 2u);
    EXPECT_EQ(screen.children[0].id, kScreenWindow);
    // A fresh system data: window mode, the window shown, nothing else on.
    EXPECT_TRUE(Checked(kScreenWindow));
    EXPECT_FALSE(Checked(kScreenFull));
    // These two marks are compared with the system data rather than fixed values, so they must
    // mirror whatever it starts with.
    EXPECT_EQ(Checked(kShowWindow), system().windowShown != 0);
    EXPECT_EQ(Checked(kEffectSkip), system().effectSkip != 0);
    // Start-up also centres the window, keeps the screen saver off and asks at least once for the
    // foreground.
    EXPECT_TRUE(host.memoryWindow().centred());
    EXPECT_TRUE(host.memoryWindow().screenSaverInhibited());
    EXPECT_GE(host.memoryWindow().foregroundRequests(), 1);
}

TEST_F(GameCommandsTest, SwitchesFlipTheirSettingAndCheckMark)
{
    const struct {
        UINT id;
        // A pointer to member lets one loop read each setting.
        int32_t SystemData::*field;
    } switches[] = {{kEffectSkip, &SystemData::effectSkip},       {kSkipUnread, &SystemData::skipUnread},
                    {kChoiceFollow, &SystemData::choiceMouseFollow}, {kDuckMusic, &SystemData::duckBgmForVoice},
                    {kShowWindow, &SystemData::windowShown}};
    int32_t before[5] = {};
    Run(4, [&](int frame) {
        // All five commands are chosen in frame 1; the later frames let the game handle them
        // before the quit.
        if (frame == 1)
            for (size_t i = 0; i < 5; ++i) {
                before[i] = system().*switches[i].field;
                host.ChooseMenuCommand(switches[i].id);
            }
    });
    for (size_t i = 0; i < 5; ++i) {
        // !before[i] is 0 or 1, so a switch starting at 0 must end at exactly 1, one starting
        // nonzero must end at 0, and its check mark must follow.
        EXPECT_EQ(system().*switches[i].field, !before[i]) << switches[i].id;
        EXPECT_EQ(Checked(switches[i].id), !before[i]) << switches[i].id;
    }
}

TEST_F(GameCommandsTest, AltEnterTwiceReturnsToTheStartingMode)
{
    bool fullAfterFirst = false;
    Run(6, [&](int frame) {
        if (frame == 1 || frame == 3) host.queue().Post(MSG{nullptr, WM_SYSKEYUP, VK_RETURN, 0});
        if (frame == 3) {
            // Read in frame 3, after the first toggle took effect but before the key posted in
            // this same frame is handled. The window, the setting and both marks must all say full
            // screen.
            fullAfterFirst = host.memoryWindow().IsFullScreen() && system().fullScreen == 1 && Checked(kScreenFull) &&
                             !Checked(kScreenWindow);
        }
    });
    EXPECT_TRUE(fullAfterFirst);
    EXPECT_FALSE(host.memoryWindow().IsFullScreen());
    EXPECT_EQ(system().fullScreen, 0);
    EXPECT_TRUE(Checked(kScreenWindow));
    EXPECT_FALSE(Checked(kScreenFull));
}

TEST_F(GameCommandsTest, LosingTheFocusInFullScreenGoesBackToTheWindow)
{
    Run(5, [&](int frame) {
        if (frame == 1) host.ChooseMenuCommand(kScreenFull);
        // WM_ACTIVATEAPP with wParam 0 tells the app it lost activation.
        if (frame == 3) host.queue().Post(MSG{nullptr, WM_ACTIVATEAPP, 0, 0});
    });
    EXPECT_FALSE(host.memoryWindow().IsFullScreen());
    EXPECT_TRUE(Checked(kScreenWindow));
}

TEST_F(GameCommandsTest, TheVersionCommandShowsTheTitleAndTheVersionLine)
{
    Run(3, [&](int frame) {
        if (frame == 1) host.ChooseMenuCommand(kVersion);
    });
    ASSERT_EQ(host.boxes().abouts().size(), 1u);
    EXPECT_EQ(host.boxes().abouts()[0].first, Product().title);
    // rfind from position 0 matches only at the start, so the line must begin with "Version ".
    EXPECT_EQ(host.boxes().abouts()[0].second.rfind("Version ", 0), 0u);
}

TEST_F(GameCommandsTest, PlayCommandsDoNothingWithoutAStory)
{
    int opened = 0;
    Run(12, [&](int frame) {
        if (frame == 1) {
            // Three of the nine slots get a counting callback; the rest stay empty.
            app.SetGamePlayScreens({[&](int) { ++opened; }, {}, [&] { ++opened; }, [&] { ++opened; }, {}, {}, {}, {}, {}});
            for (UINT id : {kSave, kLoad, kConfig, kAutoMode, kMessageSkip, kTitle}) host.ChooseMenuCommand(id);
            for (WPARAM key : {WPARAM('C'), WPARAM('L'), WPARAM('T')}) host.queue().Post(MSG{nullptr, WM_KEYUP, key, 0});
        }
    });
    // With no story, none of the counting screens may open and auto mode stays off.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(system().autoAdvance, 0);
    EXPECT_TRUE(host.boxes().shown().empty());  // no question about the title either
}

}  // namespace
