// How the running game opens the options dialog (menu, key C, the game-play task's requests)
// and what "更新" changes in the game around it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "game/engine/CGameApp.h"
#include "game/engine/MainMenu.h"
#include "game/persist/OptionPages.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/doubles/ScriptedOptionForm.h"
#include "tests/engine/NewGameFromTitle.h"
#include "tests/engine/ProbeTask.h"
#include "tests/engine/TestInstall.h"

namespace {

class OptionsWiringTest : public ::testing::Test {
protected:
    // Plays the story; `onStoryFrame` is called in each frame from the story's first one on
    // (counted from 0) until it returns false.
    void PlayStory(std::function<bool(int)> onStoryFrame)
    {
        // The new-game task clicks through the title, and the probe quits either after frame 600
        // as a guard or once the story has started and the callback returns false. The callback's
        // frame is frames minus storyFrame, so it is 0 in the story's first frame.
        newGame = std::make_unique<NewGameFromTitle>(host, app);
        probe.onFrame = [&, onStoryFrame](int frame) {
            if (frame > 600 || (newGame->storyFrame && !onStoryFrame(newGame->frames - newGame->storyFrame)))
                host.queue().PostQuit(0);
        };
        ASSERT_TRUE(app.ReadInstallInfo());
        app.GetTaskList().Add(newGame.get(), NewGameFromTitle::kPriority);
        app.GetTaskList().Add(&probe, 0x80000000);
        app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    }
    // The pages the dialog was opened on, in order.
    void RecordPages()
    {
        // Eight showings are queued, more than any test here opens. Each one records the selected
        // tab and cancels, so no setting changes.
        for (int i = 0; i < 8; ++i)
            form.Queue([this](platform::OptionFormEvents& e) {
                pages.push_back(form.view().selectedTab);
                e.OnButtonClicked(option_control::kCancel);
            });
    }

    platform::HeadlessHost host;
    ScriptedOptionForm form;
    // The game takes its form from the host when it is made.
    bool formInstalled = (host.UseOptionForm(&form), true);
    // The story has two pages, each waiting at <KW>, so it keeps running while the dialog is
    // opened.
    TestInstall install{TestInstall::Files{{"main.txt", "Page one\r\n<KW>\r\nPage two\r\n<KW>\r\n#\r\n"}}};
    CGameApp app;
    ProbeTask probe;
    std::unique_ptr<NewGameFromTitle> newGame;
    std::vector<int> pages;  // selected tabs: -1 for the window page
};

TEST_F(OptionsWiringTest, KeyCAndTheMenuOpenTheFirstPageOnTheStorysNextTurn)
{
    RecordPages();
    int runsAtKey = -1;
    PlayStory([&](int frame) {
        // The key-up of C is what asks for the dialog.
        if (frame == 3) host.queue().Post(MSG{nullptr, WM_KEYUP, 'C', 0});
        if (frame == 6) host.ChooseMenuCommand(menu_command::kConfig);
        if (frame == 4) runsAtKey = form.runs();
        return frame < 12;
    });
    EXPECT_EQ(runsAtKey, 0);  // the key's frame only asks; the dialog opens a turn later
    EXPECT_EQ(pages, (std::vector<int>{0, 0}));
}

// Requests 1 to 4 open tabs 0, 1, the window page (-1) and tab 2, in that order.
TEST_F(OptionsWiringTest, RequestsOneToFourOpenPagesOneTwoFourThree)
{
    RecordPages();
    PlayStory([&](int frame) {
        if (frame >= 2 && frame <= 5) app.GetGameMain()->Request(frame - 1);
        return frame < 8;
    });
    EXPECT_EQ(pages, (std::vector<int>{0, 1, -1, 2}));
}

// The form's script clears the window-shown check, types 300 into the red field and clicks update.
// The menu mark goes from checked to unchecked, windowShown is saved as 0 and the red value is
// stored as 255.
TEST_F(OptionsWiringTest, UpdateSetsTheMenuChecksAndTheWindowFollows)
{
    form.Queue([](platform::OptionFormEvents& e) {
        e.OnChecked(option_control::kWindowShown, false);
        e.OnEdited(option_control::kRedEdit, "300");
        e.OnButtonClicked(option_control::kUpdate);
    });
    bool checkedBefore = false;
    PlayStory([&](int frame) {
        if (frame == 2) {
            checkedBefore = host.memoryWindow().FindMenuCommand(menu_command::kShowWindow)->checked;
            app.GetGameMain()->Request(CGameMain::kConfigPage4);
        }
        return frame < 5;
    });
    EXPECT_TRUE(checkedBefore);
    EXPECT_FALSE(host.memoryWindow().FindMenuCommand(menu_command::kShowWindow)->checked);
    EXPECT_EQ(app.GetSaveData().System().windowShown, 0);
    EXPECT_EQ(app.GetSaveData().System().windowRgb[0], 255);
}

// Full screen is chosen in story frame 1 and page 1 is requested in frame 3. Applying the defaults
// with update must leave windowed mode by frame 6, with fullScreen saved as 0 and the window menu
// item checked.
TEST_F(OptionsWiringTest, DefaultsUpdatedInFullScreenBringTheWindowBackWithItsMarks)
{
    form.Queue([](platform::OptionFormEvents& e) {
        e.OnButtonClicked(option_control::kDefaults);
        e.OnButtonClicked(option_control::kUpdate);
    });
    bool fullBefore = false;
    bool fullAfter = true;
    bool windowMarked = false;
    PlayStory([&](int frame) {
        if (frame == 1) host.ChooseMenuCommand(menu_command::kScreenFull);
        if (frame == 3) {
            fullBefore = app.GetDraw().IsFullScreen();
            app.GetGameMain()->Request(CGameMain::kConfigPage1);
        }
        if (frame == 6) {
            fullAfter = app.GetDraw().IsFullScreen();
            windowMarked = host.memoryWindow().FindMenuCommand(menu_command::kScreenWindow)->checked;
        }
        return frame < 6;
    });
    EXPECT_TRUE(fullBefore);
    EXPECT_EQ(app.GetSaveData().System().fullScreen, 0);
    EXPECT_FALSE(fullAfter);
    EXPECT_TRUE(windowMarked);
}

// With no form installed, the host's closing form is shown once, and the encoded system data is
// byte-for-byte the same before and after the request.
TEST(OptionsWithoutAFormTest, TheDialogClosesAtOnceAndChangesNothing)
{
    platform::HeadlessHost host;
    TestInstall install{TestInstall::Files{{"main.txt", "Page one\r\n<KW>\r\n#\r\n"}}};
    CGameApp app;
    ProbeTask probe;
    std::unique_ptr<NewGameFromTitle> newGame;
    newGame = std::make_unique<NewGameFromTitle>(host, app);
    std::vector<uint8_t> before;
    probe.onFrame = [&](int frame) {
        // This is the story's second frame, counting the frame in which it first ran as frame 1.
        if (newGame->storyFrame && newGame->frames == newGame->storyFrame + 1) {
            before = EncodeSystemData(app.GetSaveData().System());
            app.GetGameMain()->Request(CGameMain::kConfigPage2);
        }
        // The quit comes three frames after the request, or after frame 600 if the story never
        // starts.
        if (frame > 600 || (newGame->storyFrame && newGame->frames > newGame->storyFrame + 3)) host.queue().PostQuit(0);
    };
    ASSERT_TRUE(app.ReadInstallInfo());
    app.GetTaskList().Add(newGame.get(), NewGameFromTitle::kPriority);
    app.GetTaskList().Add(&probe, 0x80000000);
    app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    EXPECT_EQ(host.closingOptionForm().timesShown(), 1);
    EXPECT_EQ(EncodeSystemData(app.GetSaveData().System()), before);
}

}  // namespace
