// The game-play task under the virtual clock: small stories from a test install played
// with posted clicks and keys, watched frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/engine/CDiagnosticRun.h"
#include "game/engine/CGameApp.h"
#include "game/engine/InputScript.h"
#include "game/graphics/BitmapFile.h"
#include "game/persist/SystemData.h"
#include "game/script/ScriptContext.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/common/GoldenFrame.h"
#include "tests/doubles/ScriptedSaveLoadForm.h"
#include "tests/doubles/SyntheticFonts.h"
#include "tests/engine/GameRun.h"
#include "tests/engine/ProbeTask.h"
#include "tests/engine/TestInstall.h"
#include "tests/engine/NewGameFromTitle.h"
#include "tests/engine/TestSounds.h"

namespace {

constexpr const char* kTwoPages = "First page\r\n<KW>\r\nSecond page\r\n<KW>\r\nThird page\r\n<KW>\r\n#\r\n";

}  // namespace

TEST(GameMainTest, SysLockKeepsClicksAndKeysFromAdvancingWhileTimedWaitsGoOn)
{
    // The lock is on before any text, so only the 500 ms timed wait and the clock can move the
    // story.
    GameRun run("<SysLock ON>\r\nLocked\r\n<TW 500>\r\nStill locked\r\n<KW>\r\n#\r\n");
    int afterTimedWait = -1;
    run.Play(60, [&](int frame) {
        // Frames 2 to 8 alternate: odd frames click, even ones press Return.
        if (frame >= 2 && frame <= 8) frame % 2 ? run.Click() : run.Key(VK_RETURN);
        if (frame == 10) {
            EXPECT_EQ(run.line(), 4);  // clicks did not end the timed wait
        }
        if (frame == 30) afterTimedWait = run.line();
        // A second burst, at the <KW> now, of clicks and Space presses.
        if (frame >= 31 && frame <= 40) frame % 2 ? run.Click() : run.Key(VK_SPACE);
    });
    EXPECT_EQ(afterTimedWait, 7);  // the 500 ms went by, the story reached the <KW>
    EXPECT_EQ(run.line(), 7);      // and there the lock holds it
}

TEST(GameMainTest, TextSpeedZeroShowsThePageAtOnceAndAClickEndsTheWait)
{
    GameRun run(kTwoPages);
    // GameRun calls settings in its first frame, before the story runs, so the first page already
    // uses speed 0.
    run.settings = [&] { run.system().textSpeed = 0; };
    run.Play(12, [&](int frame) {
        if (frame == 3) {
            EXPECT_EQ(run.line(), 3);  // a text line is followed by its line break
            EXPECT_LT(run.game().RevealLeft(), 0);  // complete two frames after the <KW>
            EXPECT_TRUE(run.game().IsTextWaiting());
            // The click is handled in the next frame; by frame 6 the story waits on the second
            // page.
            run.Click();
        }
        if (frame == 6) {
            EXPECT_EQ(run.line(), 6);
        }
    });
}

TEST(GameMainTest, AClickDuringTheRevealShowsTheRestWithoutAdvancing)
{
    GameRun run("A page long enough to take a while at the slowest speed\r\n<KW>\r\nNext\r\n<KW>\r\n#\r\n");
    // Speed 10 on a long line keeps the reveal going past frame 4, so the click lands mid-reveal.
    run.settings = [&] { run.system().textSpeed = 10; };
    run.Play(20, [&](int frame) {
        if (frame == 4) {
            EXPECT_GT(run.game().RevealLeft(), 0);
            run.Click();
        }
        if (frame == 7) {
            EXPECT_LT(run.game().RevealLeft(), 0);
            EXPECT_EQ(run.line(), 3);
        }
    });
}

TEST(GameMainTest, AutoModeAdvancesAPageWithoutVoiceAfterItsDelay)
{
    GameRun run(kTwoPages);
    run.settings = [&] {
        run.system().textSpeed = 0;
        run.system().autoAdvance = 1;
        run.system().autoSpeedNoVoice = 2;  // 2 x 500 + 500 = 1500 ms
    };
    uint32_t shownAt = 0, advancedAt = 0;
    run.Play(120, [&](int) {
        // The time is stamped once the first page is fully shown, which is where the auto delay
        // starts. Zero means not yet stamped.
        if (!shownAt && run.line() == 3 && run.game().RevealLeft() < 0) shownAt = run.now();
        if (!advancedAt && run.line() == 6) advancedAt = run.now();
    });
    ASSERT_NE(shownAt, 0u);
    ASSERT_NE(advancedAt, 0u);
    EXPECT_GE(advancedAt - shownAt, 1500u);
    // The upper bound adds 3 × 34 ms, 1602 ms in all.
    EXPECT_LT(advancedAt - shownAt, 1500u + 3 * 34u);
}

TEST(GameMainTest, AutoModeWaitsForTheVoiceToEndThenTheVoiceDelay)
{
    GameRun run("<SndPlay voice01,hello.wav>\r\nSpoken page\r\n<KW>\r\nNext\r\n<KW>\r\n#\r\n",
                {{"hello.wav", ConstantWave(500, 2)}});
    run.settings = [&] {
        run.system().textSpeed = 0;
        run.system().autoAdvance = 1;
        run.system().autoSpeedNoVoice = 0;
        run.system().autoSpeedVoice = 1;  // 1000 ms after the voice
    };
    uint32_t startedAt = 0, advancedAt = 0;
    run.Play(300, [&](int) {
        if (!startedAt && run.line() >= 1) startedAt = run.now();
        if (!advancedAt && run.line() == 7) advancedAt = run.now();
    });
    ASSERT_NE(advancedAt, 0u);
    // Two seconds of voice (stopped about a second after its data ends), then 1000 ms.
    EXPECT_GE(advancedAt - startedAt, 3000u);
}

TEST(GameMainTest, ARightClickHidesTheWindowAndAClickShowsItWithoutAdvancing)
{
    GameRun run(kTwoPages);
    run.settings = [&] { run.system().textSpeed = 0; };
    run.Play(40, [&](int frame) {
        // A right button-up at the centre of the 800×600 screen hides the message window.
        if (frame == 4) run.Post(WM_RBUTTONUP, 0, At(400, 300));
        if (frame == 15) {
            EXPECT_TRUE(run.game().IsWindowHidden());
            EXPECT_EQ(run.line(), 3);
            // This click only shows the window again, so the line stays 3.
            run.Click();
        }
        if (frame == 26) {
            EXPECT_FALSE(run.game().IsWindowHidden());
            EXPECT_EQ(run.line(), 3);
            // The second click is an ordinary one and reaches the second page by frame 30.
            run.Click();
        }
        if (frame == 30) {
            EXPECT_EQ(run.line(), 6);
        }
    });
}

TEST(GameMainTest, ChoicesKeepSkipModeOffAndAClickOnARowJumpsToItsLabel)
{
    GameRun run("<SltAdd 0,yes,Yes>\r\n<SltAdd 1,no,No>\r\n<SltRun>\r\n[yes]\r\nYes page\r\n<KW>\r\n#\r\n"
                "[no]\r\nNo page\r\n<KW>\r\n#\r\n");
    run.Play(30, [&](int frame) {
        if (frame == 3) {
            // While the choice runs, the value at choiceMode's offset reads 1. Control is then
            // pressed to try to start skip mode.
            EXPECT_EQ(run.game().GetContext().Int(script_layout::choiceMode.offset), 1);
            run.Key(VK_CONTROL);
        }
        if (frame == 5) {
            EXPECT_FALSE(run.game().IsSkipping());
            // Rows of two choices: the second one from y 218 to 293.
            run.Post(WM_MOUSEMOVE, 0, At(300, 250));
        }
        // The move in frame 5 lands on the second row, and this click picks it, jumping to [no].
        if (frame == 7) run.Click(300, 250);
        if (frame == 12) {
            EXPECT_EQ(run.line(), 11);  // past the <KW> of "No page"
        }
    });
}

TEST(GameMainTest, SkipModeGoesOverReadTextAndStopsAtUnreadTextUnlessTheSettingSaysOtherwise)
{
    // The first pass reads two pages; the second skips them and stops at the third.
    const std::string script = "[top]\r\nOne\r\n<KW>\r\nTwo\r\n<KW>\r\n<Inc day>\r\n<If top,day=2>\r\nThree\r\n<KW>\r\n#\r\n";
    // The same story runs once for each value of skipUnread; SCOPED_TRACE tags any failure with
    // that value.
    for (int skipUnread : {0, 1}) {
        SCOPED_TRACE(skipUnread);
        GameRun run(script);
        bool skippedOnce = false;
        run.settings = [&] {
            run.system().textSpeed = 0;
            run.system().skipUnread = skipUnread;
        };
        run.Play(400, [&](int frame) {
            // The clicks in frames 4 and 8 read pages One and Two during the first pass.
            if (frame == 4 || frame == 8) run.Click();
            if (frame == 14) {
                // ASSERT_EQ inside the lambda returns only from this frame's callback, so the run
                // continues even when it fails.
                ASSERT_EQ(run.line(), 3);  // the second pass waits on page one, read before
                // Control starts skip mode on page one, which the first pass already read.
                run.Key(VK_CONTROL);
            }
            // Skipping is sampled every frame, because it may be over by the time the run ends.
            if (run.game().IsSkipping()) skippedOnce = true;
        });
        EXPECT_TRUE(skippedOnce);
        if (skipUnread) {
            // When unread text may be skipped, skipping runs on to the end, so the window is gone
            // before frame 400.
            EXPECT_FALSE(run.host.memoryWindow().created());  // skipped to the end of the story
        } else {
            EXPECT_FALSE(run.game().IsSkipping());
            EXPECT_EQ(run.line(), 11);  // holding at the unread page
        }
    }
}

TEST(GameMainTest, AScriptThatNeverWaitsLeavesTheWindowAnsweringAndTheCloseBoxAsking)
{
    // A label that jumps to itself never waits for input.
    GameRun run("[a]\r\n<Jump a>\r\n");
    // Cancel is queued before the close box is pressed, so the confirmation box gets that answer.
    run.host.boxes().QueueAnswer(IDCANCEL);
    bool openAfterCancel = false;
    run.Play(8, [&](int frame) {
        if (frame == 2) run.Post(WM_SYSCOMMAND, SC_CLOSE);
        if (frame == 7) openAfterCancel = run.host.memoryWindow().created();
    });
    // All 8 frames ran, so the endless script did not stop frames from coming.
    EXPECT_EQ(run.frames(), 8);
    ASSERT_EQ(run.host.boxes().shown().size(), 1u);
    EXPECT_EQ(run.host.boxes().shown()[0].text, "ゲームを終了します、宜しいですか？");
    EXPECT_TRUE(openAfterCancel);
}

TEST(GameMainTest, FadesWaitsUntilTheFadeEndsAndSkipModeKeepsVoicesBack)
{
    GameRun run("<SndPlay bgm01,theme.wav,loop,,FADES,1000>\r\nAfter the fade\r\n<KW>\r\n"
                "<SndPlay voice01,hello.wav>\r\nSpoken\r\n<KW>\r\n#\r\n",
                {{"hello.wav", ConstantWave(500)}}, {{"theme.wav", ConstantWave(1000)}});
    run.settings = [&] {
        // The music stays at full volume: a fade to a lower one ends sooner than its time.
        run.system().textSpeed = 0;
        run.system().skipUnread = 1;
    };
    uint32_t fadeStart = 0, fadeEnd = 0;
    bool voicePlayed = false;
    run.Play(200, [&](int frame) {
        if (!fadeStart && run.line() == 1) fadeStart = run.now();
        if (!fadeEnd && run.line() == 4) {
            fadeEnd = run.now();
            run.Key(VK_CONTROL);  // skip mode from here on
        }
        // Frame 1 is left out; any later frame with channel 5 playing counts as the voice having
        // played.
        if (frame > 1 && run.app().GetScriptChannels().Channel(5).IsPlaying()) voicePlayed = true;
    });
    ASSERT_NE(fadeEnd, 0u);
    EXPECT_GE(fadeEnd - fadeStart, 1000u);
    EXPECT_FALSE(voicePlayed);
}

TEST(GameMainTest, MenuCommandsWaitForAnInteractiveScreen)
{
    // A one-second cross-fade keeps the game-play task waiting.
    GameRun run("<BgSetColor 0,0,96>\r\n<UpDate Cross,1000>\r\nPage\r\n<KW>\r\n#\r\n");
    int saves = 0, loads = 0, configs = 0;
    run.Play(60, [&](int frame) {
        // Each of the three counters stands for one screen that the three commands open.
        if (frame == 1)
            run.app().SetGamePlayScreens({[&](int) { ++configs; }, {}, [&] { ++saves; }, [&] { ++loads; }, {}, {}, {}, {}, {}});
        if (frame == 4) {
            // The cross-fade holds the game-play task waiting when the commands are chosen.
            ASSERT_EQ(run.game().GetState(), CGameMain::kWaitingForTask);
            for (UINT id : {40102u, 40103u, 40087u}) run.host.ChooseMenuCommand(id);
        }
        if (frame == 10) {
            // None of the commands chosen during the wait opened its screen.
            EXPECT_EQ(saves + loads + configs, 0);
        }
        if (frame == 50) {
            // By frame 50 the task accepts commands. Each counter ends at 1, so choices made
            // during the wait were dropped rather than kept for later.
            for (UINT id : {40102u, 40103u, 40087u}) run.host.ChooseMenuCommand(id);
        }
    });
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(configs, 1);
}

TEST(GameMainTest, TheSaveAndLoadCommandsAndTheTitleOpenTheSaveLoadDialog)
{
    using platform::SaveLoadControl;
    GameRun run(kTwoPages);
    run.settings = [&] { run.system().textSpeed = 0; };
    // form.title keeps the title of the last dialog shown, and form.runs counts the dialogs.
    ScriptedSaveLoadForm form;
    run.host.UseSaveLoadForm(&form);
    // Scripts the next dialog to select row 1 and confirm, and queues OK for the message box that
    // follows.
    const auto saveOrLoadRow1 = [&] {
        form.Script({form.Select(1), form.Press(SaveLoadControl::Confirm)});
        run.host.boxes().QueueAnswer(IDOK);
    };
    std::vector<std::string> titles;
    int savedLine = -1, movedLine = -1, loadedLine = -1, titleLoadedLine = -1;
    bool titleClicked = false;
    run.Play(400, [&](int frame) {
        if (frame == 5) {
            // The first save is made at this line, which later loads must bring back.
            savedLine = run.line();
            saveOrLoadRow1();
            run.host.ChooseMenuCommand(40102);
        }
        if (frame == 8) {
            titles.push_back(form.title);
            // Advancing moves the story off the saved line, so a load becomes visible.
            run.Click();
        }
        if (frame == 15) {
            movedLine = run.line();
            saveOrLoadRow1();
            // The L key opens the load dialog, which loads row 1.
            run.Key('L');
        }
        if (frame == 18) {
            titles.push_back(form.title);
            loadedLine = run.line();
            run.Key('S');  // nothing chosen: the story goes on
        }
        if (frame == 21) {
            titles.push_back(form.title);
            run.host.boxes().QueueAnswer(IDOK);
            // With OK queued, T goes back to the title and answers its question.
            run.Key('T');
        }
        CTitleScreen* title = run.app().GetTitle();
        // Once the title is idle, a click 10 pixels into its second button row opens the load
        // dialog from the title.
        if (frame > 21 && !titleClicked && title->GetState() == CTitleScreen::State::Idle) {
            titleClicked = true;
            saveOrLoadRow1();
            run.Click(400, CTitleScreen::kButtonTop + CTitleScreen::kButtonStep + 10);
        }
        // The first frame in which the story runs again records its line and ends the run early.
        if (titleClicked && titleLoadedLine < 0 && run.game().IsRunning()) {
            titleLoadedLine = run.line();
            titles.push_back(form.title);
            run.host.queue().PostQuit(0);
        }
    });
    EXPECT_EQ(titles, (std::vector<std::string>{"セーブするファイルを選択して下さい", "ロードするファイルを選択して下さい",
                                                "セーブするファイルを選択して下さい", "ロードするファイルを選択して下さい"}));
    EXPECT_NE(movedLine, savedLine);
    EXPECT_EQ(loadedLine, savedLine);
    EXPECT_EQ(titleLoadedLine, savedLine);
    EXPECT_EQ(run.system().lastSaveNumber, 1);
    // Four dialogs ran: save, load, the unchosen save, and the title's load.
    EXPECT_EQ(form.runs, 4);
}

TEST(GameMainTest, WithNobodyToAnswerTheSaveDialogClosesAtOnceAndPlayGoesOn)
{
    GameRun run(kTwoPages);
    run.settings = [&] { run.system().textSpeed = 0; };
    int before = -1;
    run.Play(20, [&](int frame) {
        if (frame == 5) {
            before = run.line();
            // No form is set, so the host's unattended form handles the dialog and only records
            // its title.
            run.host.ChooseMenuCommand(40102);
        }
        // This click, made after the dialog closed, still advances the story.
        if (frame == 8) run.Click();
    });
    EXPECT_EQ(run.host.unattendedForm().shownTitles(), (std::vector<std::string>{"セーブするファイルを選択して下さい"}));
    EXPECT_GT(run.line(), before);
}

TEST(GameMainTest, AutoAndSkipFromTheMenuAndTheirKeys)
{
    GameRun run(kTwoPages);
    run.settings = [&] { run.system().textSpeed = 0; };
    run.Play(20, [&](int frame) {
        // The menu command turns auto mode on, and the A key turns it off again.
        if (frame == 3) run.host.ChooseMenuCommand(40076);
        if (frame == 5) {
            EXPECT_EQ(run.system().autoAdvance, 1);
            run.Key('A');
        }
        if (frame == 7) {
            EXPECT_EQ(run.system().autoAdvance, 0);
        }
    });
}

namespace {

// A system window picture: a slate panel band, light button and icon areas, two row bands.
std::string SystemWindowPicture()
{
    // The picture is 824×431, with the panel band at rows 136 to 280 and x below 800, and the row
    // bands from row 281 down.
    constexpr int w = 824, h = 431;
    std::vector<uint8_t> bgr(size_t(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &bgr[(size_t(y) * w + x) * 3];
            const bool panel = y >= 136 && y < 281 && x < 800;
            const bool rows = y >= 281;
            // Bytes run blue, green, red, so the panel is 90, 60, 40 in that order.
            p[0] = panel ? 90 : rows ? 30 : 200;
            p[1] = panel ? 60 : rows ? 30 : 200;
            p[2] = panel ? 40 : rows ? 120 : 210;
        }
    const auto file = BitmapFile::Encode(w, h, bgr.data(), nullptr);
    return std::string(file.begin(), file.end());
}

}  // namespace

TEST(GameMainTest, GoldenFramesOfAPageMidRevealAndOfTheHiddenWindow)
{
    GameRun run("<BgSetColor 40,80,40>\r\n<UpDate>\r\n<WinFrame ON>\r\nA page revealed one glyph at a time.\r\n<KW>\r\n#\r\n",
                {}, {}, {{"SYSWIN.BMP", SystemWindowPicture()}});
    SyntheticFonts fonts;
    // Every glyph draws the same box pattern, so the golden frames depend on no installed font.
    fonts.SetAnyGlyph({"########", "#......#", "#.####.#", "#.#..#.#", "#.####.#", "#......#", "########"}, 2, 4);
    // The fonts are set before Play, because GameRun creates the app inside Play.
    run.host.SetFonts(&fonts);
    run.settings = [&] {
        // Speed 3 keeps the reveal running in frame 20, when the first picture is taken.
        run.system().textSpeed = 3;
        run.system().windowShown = 1;
    };
    std::vector<uint32_t> midReveal, hidden;
    run.Play(82, [&](int frame) {
        if (frame == 20) {
            EXPECT_GT(run.game().RevealLeft(), 0);
            midReveal = run.host.memoryWindow().picture();
        }
        // The right click in frame 70 hides the window by frame 80, when the second picture is
        // taken.
        if (frame == 70) run.Post(WM_RBUTTONUP, 0, At(400, 300));
        if (frame == 80) {
            EXPECT_TRUE(run.game().IsWindowHidden());
            hidden = run.host.memoryWindow().picture();
        }
    });
    // fonts was declared after run and is destroyed before it, so the host's pointer is cleared
    // first.
    run.host.SetFonts(nullptr);
    // Each picture holds one value per pixel of the 800×600 screen.
    ASSERT_EQ(midReveal.size(), 800u * 600u);
    ASSERT_EQ(hidden.size(), 800u * 600u);
    EXPECT_TRUE(MatchesGoldenFrame(RgbView(midReveal, 800, 600), GoldenFramePath("engine/page-mid-reveal.png")));
    EXPECT_TRUE(MatchesGoldenFrame(RgbView(hidden, 800, 600), GoldenFramePath("engine/window-hidden.png")));
}

TEST(GameMainTest, AnInputFilePlaysAStoryOfPagesAndAChoiceToItsEnd)
{
    platform::HeadlessHost host;
    TestInstall install(TestInstall::Files{{"main.txt", "Page one\r\n<KW>\r\nPage two\r\n<KW>\r\n<SltAdd 0,left,Left>\r\n"
                                      "<SltAdd 1,right,Right>\r\n<SltRun>\r\n[left]\r\n<Mov day,10>\r\nLeft page\r\n"
                                      "<KW>\r\n#\r\n[right]\r\n<Mov day,20>\r\nRight page\r\n<KW>\r\n#\r\n"}});
    // The title's new-game button once the title waits (by frame 80); then pages are revealed
    // at the default speed and the clicks come well after each one ends.
    const char* input = "100 click 400 290\n"
                        "140 click 400 300\n"
                        "180 click 400 300\n"
                        "220 move 300 250\n"
                        "225 click 300 250\n"
                        "270 click 400 300\n";
    std::vector<ScriptedInput> events;
    std::string error;
    // On failure, error holds the reason, which is printed with the assertion.
    ASSERT_TRUE(ParseInputScript("story.txt", input, events, error)) << error;
    CDiagnosticRun diagnostics(500, "");
    diagnostics.SetInput(events);
    CGameApp app;
    ASSERT_TRUE(app.ReadInstallInfo());
    // The parsed events go to the diagnostic run, which is attached to the app before Init.
    diagnostics.Attach(app);
    // The frame in which the title waits again after the story ran.
    bool storyRan = false;
    int backAtTitle = 0;
    ProbeTask probe;
    // storyRan is set once the game-play task runs; backAtTitle takes the first later frame with
    // the title idle.
    probe.onFrame = [&](int frame) {
        if (app.GetGameMain() && app.GetGameMain()->IsRunning()) storyRan = true;
        else if (storyRan && !backAtTitle && app.GetTitle()->GetState() == CTitleScreen::State::Idle) backAtTitle = frame;
    };
    app.GetTaskList().Add(&probe, 0x80000000);
    app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    // The story ended on its own, through the second row, and play went back to the title.
    EXPECT_GT(backAtTitle, 0);
    // day is 20 only on the [right] branch, picked by the click at 300,250.
    EXPECT_EQ(app.GetGameState().GetVariable("day"), 20);
    // No message box appeared anywhere along the way.
    EXPECT_TRUE(host.boxes().shown().empty());
}
