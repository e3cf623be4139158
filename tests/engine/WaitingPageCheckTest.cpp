// The check of scripted runs: a page that waits for the player shows its text, and a shown
// text layer holds its page. Played under the virtual clock from an input file, as the
// game's scripted runs are.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/engine/CDiagnosticRun.h"
#include "game/engine/CGameApp.h"
#include "game/engine/InputScript.h"
#include "game/engine/WaitingPageCheck.h"
#include "game/script/ScriptContext.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/doubles/SyntheticFonts.h"
#include "tests/engine/ProbeTask.h"
#include "tests/engine/TestInstall.h"

namespace {

// Two pages, a choice of two rows, a page on each branch. The new-game button once the
// title waits, then clicks well after each page is complete; the second row is taken.
constexpr const char* kStory = "Page one\r\n<KW>\r\nPage two\r\n<KW>\r\n<SltAdd 0,left,Left>\r\n"
                               "<SltAdd 1,right,Right>\r\n<SltRun>\r\n[left]\r\nLeft page\r\n<KW>\r\n#\r\n"
                               "[right]\r\nRight page\r\n<KW>\r\nLast page\r\n<KW>\r\n#\r\n";
constexpr const char* kInput = "100 click 400 290\n"
                               "140 click 400 300\n"
                               "180 click 400 300\n"
                               "220 move 300 250\n"
                               "225 click 300 250\n"
                               "270 click 400 300\n"
                               "310 click 400 300\n";

struct CheckedRun {
    WaitingPageCheck* check = nullptr;
    CGameApp* app = nullptr;
};

// Plays kStory with the check in every frame; `meddle` runs in each frame's move phase
// before the check, with the frame number.
void Play(const std::function<void(CheckedRun&, int)>& meddle, const std::function<void(WaitingPageCheck&)>& verify)
{
    platform::HeadlessHost host;
    SyntheticFonts fonts;
    fonts.SetAnyGlyph({"######", "#....#", "#.##.#", "#....#", "######"}, 2, 4);
    host.SetFonts(&fonts);
    TestInstall install(TestInstall::Files{{"main.txt", kStory}});
    std::vector<ScriptedInput> events;
    std::string error;
    ASSERT_TRUE(ParseInputScript("story.txt", kInput, events, error)) << error;
    CDiagnosticRun diagnostics(400, "");
    diagnostics.SetInput(events);
    CGameApp app;
    WaitingPageCheck check(app);
    CheckedRun run{&check, &app};
    diagnostics.SetFrameCheck([&check](uint32_t frame) { check.Check(frame); });
    ASSERT_TRUE(app.ReadInstallInfo());
    diagnostics.Attach(app);
    ProbeTask probe;
    probe.onFrame = [&](int frame) { meddle(run, frame); };
    app.GetTaskList().Add(&probe, 0x90000000);
    app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    diagnostics.SetFrameCheck(nullptr);
    EXPECT_EQ(app.GetGameState().GetVariable("day"), 1);  // the story ran to its end
    verify(check);
    host.SetFonts(nullptr);
}

}  // namespace

TEST(WaitingPageCheckTest, EveryPageOfAStoryWithAChoiceShowsItsTextWhileItWaits)
{
    Play([](CheckedRun&, int) {},
         [](WaitingPageCheck& check) {
             EXPECT_TRUE(check.Violations().empty()) << check.Violations().front();
             EXPECT_EQ(check.WaitingPages(), 4);  // page one, page two, right page, last page
             EXPECT_EQ(check.PagesShowingText(), 4);
         });
}

TEST(WaitingPageCheckTest, APageWithoutItsTextOnScreenIsReportedOnceWithItsFrame)
{
    // Each fault is made in frame 160, while page two waits (from frame 140 on).
    const struct {
        const char* fault;
        std::function<void(CGameMain&)> make;
    } cases[] = {
        {"waits for the player with its text layer hidden",
         [](CGameMain& game) { game.MessageWindow().SetTextLayerShown(game.GetContext(), false); }},
        {"is not what its shown text layer holds",
         [](CGameMain& game) {
             // The window's text is wiped while its page stays.
             ScriptCommand clear;
             clear.id = CommandId::WinClear;
             game.MessageWindow().Present(game.GetContext(), clear);
         }},
    };
    for (const auto& c : cases) {
        Play([&](CheckedRun& run, int frame) {
                 if (frame != 160) return;
                 CGameMain& game = *run.app->GetGameMain();
                 ASSERT_TRUE(game.IsPageWaiting());
                 c.make(game);
             },
             [&](WaitingPageCheck& check) {
                 ASSERT_EQ(check.Violations().size(), 1u) << c.fault;
                 EXPECT_EQ(check.Violations()[0].rfind("frame 160: the page of window 0 (main.txt, line 6) ", 0), 0u)
                     << check.Violations()[0];
                 EXPECT_NE(check.Violations()[0].find(c.fault), std::string::npos) << check.Violations()[0];
                 EXPECT_EQ(check.PagesShowingText(), check.WaitingPages() - 1);
             });
    }
}
