// The title screen and the extra modes in the running game, over content drawn here: the
// logo and title fades, the gallery's unlocking, pages and viewing, the music room's track
// buttons, golden frames of the title, a gallery page and the music room, a story saved
// and loaded back to the same picture, and the menu's load, options and way back to the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/engine/MainMenu.h"
#include "game/graphics/BitmapFile.h"
#include "game/persist/SystemData.h"
#include "tests/common/GoldenFrame.h"
#include "tests/doubles/ScriptedSaveLoadForm.h"
#include "tests/engine/NewGameFromTitle.h"
#include "tests/engine/ProbeTask.h"
#include "tests/engine/TestInstall.h"

namespace {

using Files = TestInstall::Files;

// Builds a w×h BMP in memory from an 0xRRGGBB callback, storing each pixel as blue, green, red
// bytes in rows from y 0; for example 0xC00000 becomes bytes 00 00 C0. The result is returned as a
// string so it can serve as a file's contents in TestInstall.
std::string Picture(int w, int h, const std::function<uint32_t(int, int)>& rgbAt)
{
    // w is widened to size_t before multiplying, so the byte count is computed in size_t.
    std::vector<uint8_t> bgr(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = rgbAt(x, y);
            uint8_t* p = &bgr[(size_t(y) * w + x) * 3];
            p[0] = uint8_t(c);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c >> 16);
        }
    const auto file = BitmapFile::Encode(w, h, bgr.data(), nullptr);
    return std::string(file.begin(), file.end());
}

// The default size is the 800×600 screen, so a background covers every pixel.
std::string Solid(uint32_t rgb, int w = 800, int h = 600)
{
    return Picture(w, h, [=](int, int) { return rgb; });
}

// The title, its buttons (hovered at the left, the extra modes' plain ones at the right),
// the page parts (buttons at the left, digits at x 70), thumbnails of the gallery by cell
// and the music room's track buttons by column.
Files TitlePictures()
{
    // Every sheet changes colour by cell, so each part drawn from it can be told apart.
    // title_parts has five 42-pixel rows (210/42) on each side of x 312. parts.bmp has 27-pixel
    // rows of buttons and ten 20-pixel digit rows (200/20). cg_parts has 9×3 cells of 120×90.
    // sound_parts has three 332-wide columns of twenty 35-pixel rows.
    return {
        {"logo.bmp", Solid(0xF0F0F0)},
        {"title_BG.bmp", Picture(800, 600, [](int x, int y) { return 0x101040u + uint32_t((x + y) / 8 % 2) * 0x101010u; })},
        {"title_parts.bmp", Picture(624, 210, [](int x, int y) { return x < 312 ? 0xE0C020u + uint32_t(y / 42) * 8 : 0x606080u + uint32_t(y / 42) * 0x10; })},
        {"parts.bmp", Picture(82, 200, [](int x, int y) { return x < 70 ? 0x8080F0u - uint32_t(y / 27) * 0x101000u : 0xFFFFFFu - uint32_t(y / 20) * 0x141414u; })},
        {"mode_cg.bmp", Solid(0x203020)},
        {"cg_parts.bmp", Picture(1080, 270, [](int x, int y) { return 0x400000u + uint32_t(x / 120) * 0x1800u + uint32_t(y / 90) * 0x30u; })},
        {"mode_sound.bmp", Solid(0x302020)},
        {"sound_parts.bmp", Picture(996, 700, [](int x, int y) { return 0x204060u + uint32_t(x / 332) * 0x300000u + uint32_t(y / 35) * 4u; })},
        {"a.bmp", Solid(0xC00000)},
        {"b.bmp", Solid(0x0000C0)},
        {"c.bmp", Solid(0xC0C000)},
    };
}

// The gallery has ten entries: entry 0 holds a, b and c, and entry 1 holds only a. There are two
// tracks. The second scene entry names a variable that the story never sets.
const Files kExtras = {
    {"extra_cg.csv", "count=10\r\ncg0=a,b,c\r\ncg1=a\r\ncg2=c\r\ncg3=c\r\ncg4=c\r\ncg5=c\r\ncg6=c\r\ncg7=c\r\ncg8=c\r\ncg9=c\r\n"},
    {"extra_bgm.csv", "count=2\r\nbgm0=t0\r\nbgm1=t1\r\n"},
    {"extra_mem.csv", "count=2\r\nmem0=main,1\r\nmem1=main,nosuchvariable\r\n"},
};

// MIRTH_SOUND_DATA names the directory of the sound files. If the file cannot be opened, the
// iterators meet at once and the result is empty.
std::string ReadSoundData(const char* name)
{
    std::ifstream in(std::filesystem::path(MIRTH_SOUND_DATA) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Packs x into the low 16 bits and y into the high bits, as mouse messages carry them; (400, 290)
// gives 0x01220190.
LPARAM At(int x, int y)
{
    return LPARAM((y << 16) | x);
}

// Runs the game with a probe that acts first in every frame; `step` gets the frame and
// returns false to end the run.
class TitleRun {
public:
    // Only a reference to the host is kept, so the host must outlive the run.
    explicit TitleRun(platform::HeadlessHost& host) : host_(host) {}

    // Each call makes a fresh CGameApp and returns when step returns false, because the posted
    // quit ends Init. atStart runs in frame 1 before step, which lets a test set save data before
    // the title reads it. The queue is cleared first, so messages left from an earlier run never
    // reach this app.
    void Run(const std::function<bool(CGameApp&, int)>& step, const std::function<void(CGameApp&)>& atStart = {})
    {
        CGameApp app;
        ProbeTask probe;
        probe.onFrame = [&](int frame) {
            if (frame == 1 && atStart) atStart(app);
            if (!step(app, frame)) host_.queue().PostQuit(0);
        };
        // The picture is copied in every draw phase, so a step reads what the frame before it
        // presented.
        probe.onDraw = [&](int) { picture = host_.memoryWindow().picture(); };
        ASSERT_TRUE(app.ReadInstallInfo());
        host_.queue().Clear();
        app.GetTaskList().Add(&probe, NewGameFromTitle::kPriority);
        app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    }

    void Click(int x, int y, UINT message = WM_LBUTTONUP) { host_.queue().Post(MSG{nullptr, message, 0, At(x, y)}); }
    void Move(int x, int y) { host_.queue().Post(MSG{nullptr, WM_MOUSEMOVE, 0, At(x, y)}); }

    std::vector<uint32_t> picture;  // the last one presented

private:
    platform::HeadlessHost& host_;
};

// Idle means the title waits in Idle with no fade pending on its signal, so a click can reach its
// buttons.
bool Idle(CGameApp& app)
{
    return app.GetTitle()->GetState() == CTitleScreen::State::Idle && !app.GetTitle()->Signal().IsWaiting();
}

// The pixel at (400, 300) of an 800-wide picture; 0 while nothing has been presented yet.
uint32_t Centre(const std::vector<uint32_t>& picture)
{
    return picture.empty() ? 0 : picture[300 * 800 + 400];
}

}  // namespace

// Each entry into Start counts as one logo fade. One skippable value is recorded per fade while
// the logo waits and the cross effect runs. The first fade comes before any new game and must
// report 0. The new game ends at once because main.txt is only "#", and the fade after it must
// report 1.
TEST(TitleScreenTest, FadesCanBeSkippedOnlyOnceANewGameWasStarted)
{
    platform::HeadlessHost host;
    TestInstall install({{"main.txt", "#\r\n"}}, TitlePictures());
    TitleRun run(host);
    std::vector<int> skippable;  // of each logo fade
    int logoFades = 0;
    bool clicked = false;
    run.Run([&](CGameApp& app, int frame) {
        CCrossEffect& cross = app.GetTransitions().menuCross;
        if (app.GetTitle()->GetState() == CTitleScreen::State::LogoWait && cross.IsRunning() &&
            int(skippable.size()) < logoFades) {
            skippable.push_back(cross.skippable);
            run.Click(10, 10);  // a skip when allowed
        }
        if (app.GetTitle()->GetState() == CTitleScreen::State::Start) ++logoFades;
        if (Idle(app) && !clicked) {
            clicked = true;
            run.Click(400, 290);  // new game; the story ends at once and the title comes back
        }
        // The run stops after two samples, or at frame 1000 if the second fade never comes.
        return skippable.size() < 2 && frame < 1000;
    });
    ASSERT_EQ(skippable.size(), 2u);
    EXPECT_EQ(skippable[0], 0);
    EXPECT_EQ(skippable[1], 1);
}

TEST(TitleScreenTest, TheTitleAndItsExtraButtonsMatchTheirGoldenFrame)
{
    platform::HeadlessHost host;
    TestInstall install({}, TitlePictures());
    TitleRun run(host);
    int idleFrame = 0;
    run.Run(
        [&](CGameApp& app, int frame) {
            if (!idleFrame && Idle(app)) {
                idleFrame = frame;
                run.Move(300, 300);  // over the new-game button
            }
            // Four more frames after the move, so the move is handled and the hovered button has
            // been presented before the capture.
            return !idleFrame || frame < idleFrame + 4;
        },
        [](CGameApp& app) { app.GetSaveData().System().endingReached = 1; });
    ASSERT_NE(idleFrame, 0);
    EXPECT_TRUE(MatchesGoldenFrame(RgbView(run.picture, 800, 600), GoldenFramePath("engine/title.png")));
}

TEST(TitleScreenTest, TheGalleryUnlocksByAnySeenPictureAndShowsAllOfTheEntrysPictures)
{
    platform::HeadlessHost host;
    Files scripts = kExtras;
    TestInstall install(scripts, TitlePictures());
    TitleRun run(host);
    std::vector<uint32_t> pageFrame;
    std::vector<uint32_t> shown;  // centre colour of each picture viewed
    int pages = 0, step = 0, lastPage = 0, wait = 0;
    bool firstUnlocked = false, secondLocked = false;
    run.Run(
        [&](CGameApp& app, int frame) {
            CModeCg& cg = *app.GetCgGallery();
            // A click reaches the gallery in the next frame; its fade starts in that frame.
            const bool settled = cg.IsRunning() && !cg.Signal().IsWaiting() && --wait < 0;
            switch (step) {
            case 0:
                if (Idle(app)) {
                    // Title buttons begin at y 270 and are 43 pixels apart, and the click lands 20
                    // pixels into one. Index 2 gives 376 for the gallery; 3 is the music room and
                    // 4 is the scene list.
                    run.Click(400, 270 + 2 * 43 + 20);  // the gallery button
                    ++step;
                    wait = 2;
                }
                break;
            case 1:
                if (settled) {
                    pages = cg.Pages();
                    // Entry 0 is unlocked because b.bmp alone was marked seen, and it holds b.
                    // Entry 1 holds only a and stays locked.
                    firstUnlocked = cg.IsUnlocked(0);
                    secondLocked = !cg.IsUnlocked(1);
                    pageFrame = run.picture;
                    run.Click(180, 193);  // entry 0
                    ++step;
                    wait = 2;
                }
                break;
            case 2:
            case 3:
            case 4:
                // Each click while viewing moves to the entry's next picture. Steps 2 to 4 record
                // a, b and c, and after the third click the gallery is back on its page for step
                // 5.
                if (settled && cg.GetState() == CModeCg::State::Viewing) {
                    shown.push_back(Centre(run.picture));
                    run.Click(400, 300);
                    ++step;
                    wait = 2;
                }
                break;
            case 5:
                if (settled && cg.GetState() == CModeCg::State::Page) {
                    run.Click(757, 60);  // next page
                    ++step;
                    wait = 2;
                }
                break;
            case 6:
                if (settled) {
                    // After one next-page click, GetPage is expected to report 2 of the two pages
                    // that ten entries give.
                    lastPage = cg.GetPage();
                    ++step;
                }
                break;
            }
            return step < 7 && frame < 2000;
        },
        [](CGameApp& app) {
            app.GetSaveData().System().endingReached = 1;
            // The picture archive's position for b.bmp indexes seenPicture, marking only that
            // picture as seen.
            app.GetSaveData().System().seenPicture[size_t(app.GetPictArchive().Find("b.bmp")->position)] = 1;
        });
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(firstUnlocked);
    EXPECT_TRUE(secondLocked);
    EXPECT_EQ(shown, (std::vector<uint32_t>{0xC00000, 0x0000C0, 0xC0C000}));
    EXPECT_EQ(lastPage, 2);
    EXPECT_TRUE(MatchesGoldenFrame(RgbView(pageFrame, 800, 600), GoldenFramePath("engine/gallery-page.png")));
}

TEST(TitleScreenTest, TheMusicRoomPlaysStopsAndSelectsTracks)
{
    platform::HeadlessHost host;
    // Both tracks use the same file.
    const std::string tone = ReadSoundData("tone3s.ogg");
    TestInstall install(kExtras, TitlePictures(), {{"t0.ogg", tone}, {"t1.ogg", tone}});
    TitleRun run(host);
    std::vector<bool> playing;
    std::vector<int> selected;
    std::vector<uint32_t> roomFrame;
    int step = 0, wait = 0;
    run.Run(
        [&](CGameApp& app, int frame) {
            CModeBgm& room = *app.GetMusicRoom();
            const bool settled = room.IsRunning() && !room.Signal().IsWaiting();
            // Unlike the gallery, this wait counts down in every frame, so each sample comes two
            // frames after the click before it.
            if (wait > 0) {
                --wait;
                return true;
            }
            switch (step) {
            case 0:
                if (Idle(app)) {
                    run.Click(400, 270 + 3 * 43 + 20);  // the music room button
                    ++step;
                }
                break;
            case 1:
                if (settled) {
                    roomFrame = run.picture;
                    // Track 0's button is at (60, 150), and track 1's button is 40 pixels lower.
                    run.Click(60, 150);  // track 0, selected and stopped: plays
                    ++step;
                    wait = 2;
                }
                break;
            case 2:
            case 3:
            case 4:
            case 5:
                // The samples follow the clicks in order. The first click plays track 0. The
                // second stops it, and the third plays it again. The fourth selects track 1 while
                // playing, giving {true, false, true, true} and {0, 0, 0, 1}.
                playing.push_back(room.IsPlaying());
                selected.push_back(room.Selected());
                // again track 0 (stops, then plays from the start), then track 1 while playing
                if (step < 4) run.Click(60, 150);
                else if (step == 4) run.Click(60, 190);
                ++step;
                wait = 2;
                break;
            }
            return step < 6 && frame < 2000;
        },
        [](CGameApp& app) { app.GetSaveData().System().endingReached = 1; });
    EXPECT_EQ(playing, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(selected, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_TRUE(MatchesGoldenFrame(RgbView(roomFrame, 800, 600), GoldenFramePath("engine/music-room.png")));
}

TEST(TitleScreenTest, ScenesUnlockOnlyWhenTheirReferenceIsOne)
{
    platform::HeadlessHost host;
    TestInstall install(kExtras, TitlePictures());
    TitleRun run(host);
    // second starts true, so a false result shows the value was really read.
    bool first = false, second = true;
    // One frame is enough because unlocking is read from the scene list; returning false ends the
    // run.
    run.Run([&](CGameApp& app, int) {
        first = app.GetSceneReplay()->IsUnlocked(0);
        second = app.GetSceneReplay()->IsUnlocked(1);
        return false;
    });
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST(TitleScreenTest, OnTheIdleTitleLoadAndOptionsAnswerTheirMenuItemsAndTheirKeys)
{
    platform::HeadlessHost host;
    TestInstall install(kExtras, TitlePictures());
    ScriptedSaveLoadForm form;  // closes at once: nothing is loaded and the title stays
    host.UseSaveLoadForm(&form);
    TitleRun run(host);
    int configs = 0;
    // Each case names how it is sent and whether the load form should run (load) or the options
    // screen should open.
    const struct {
        const char* what;
        std::function<void()> send;
        bool load;
    } cases[] = {
        {"menu ロード", [&] { host.ChooseMenuCommand(menu_command::kLoad); }, true},
        {"key L", [&] { host.queue().Post(MSG{nullptr, WM_KEYUP, 'L', 0}); }, true},
        {"menu その他の設定", [&] { host.ChooseMenuCommand(menu_command::kConfig); }, false},
        {"key C", [&] { host.queue().Post(MSG{nullptr, WM_KEYUP, 'C', 0}); }, false},
    };
    size_t sent = 0, checked = 0;
    int loadsBefore = 0, configsBefore = 0, nextFrame = 0;
    run.Run(
        [&](CGameApp& app, int frame) {
            // A case is sent only once the title is idle and ten frames have passed since the
            // previous one. Its effect is checked just before the next is sent, and the run stops
            // once all four have been checked. The cap is frame 1000.
            if (!Idle(app) || frame < nextFrame) return frame < 1000;
            if (checked < sent) {
                checked = sent;
                const auto& c = cases[sent - 1];
                // A load case must run the form exactly once and open no options screen; an
                // options case must do the reverse.
                EXPECT_EQ(form.runs - loadsBefore, c.load ? 1 : 0) << c.what;
                EXPECT_EQ(configs - configsBefore, c.load ? 0 : 1) << c.what;
            }
            if (sent == std::size(cases)) return false;
            loadsBefore = form.runs;
            configsBefore = configs;
            cases[sent++].send();
            nextFrame = frame + 10;
            return true;
        },
        [&](CGameApp& app) {
            GamePlayScreens screens;
            // openConfig only counts calls, so no options screen opens over the title.
            screens.openConfig = [&](int) { ++configs; };
            app.SetGamePlayScreens(screens);
        });
    // checked reaches four only if every case got through its check.
    EXPECT_EQ(checked, std::size(cases));
}

TEST(TitleScreenTest, KeyTGoesBackToTheTitleFromTheGalleryTheSceneListAndAReplayedScene)
{
    enum Where { kGallery, kSceneList, kReplayedScene };
    for (const Where where : {kGallery, kSceneList, kReplayedScene}) {
        platform::HeadlessHost host;
        Files scripts = kExtras;
        // A page that waits gives the replayed scene a point at which T can be pressed.
        scripts.push_back({"main.txt", "Replayed page\r\n<KW>\r\n#\r\n"});
        TestInstall install(scripts, TitlePictures());
        TitleRun run(host);
        int step = 0, wait = 0;
        bool backAtTitle = false;
        run.Run(
            [&](CGameApp& app, int frame) {
                // A replayed scene is reached through the scene list, so both of those cases watch
                // the scene list.
                MenuScreen& mode = where == kGallery ? static_cast<MenuScreen&>(*app.GetCgGallery())
                                                     : static_cast<MenuScreen&>(*app.GetSceneReplay());
                const bool settled = mode.IsRunning() && !mode.Signal().IsWaiting() && --wait < 0;
                switch (step) {
                case 0:
                    if (Idle(app)) {
                        run.Click(400, 270 + (where == kGallery ? 2 : 4) * 43 + 20);
                        ++step;
                        wait = 2;
                    }
                    break;
                case 1:
                    // For a replayed scene, scene 0 is chosen, and T is pressed once the story
                    // waits on its page. In the other cases T goes at once and the run jumps to
                    // step 3.
                    if (where == kReplayedScene && settled) {
                        run.Click(170, 240);  // scene 0
                        ++step;
                    } else if (settled) {
                        host.queue().Post(MSG{nullptr, WM_KEYUP, 'T', 0});
                        step = 3;
                    }
                    break;
                case 2:
                    if (app.GetGameMain()->IsPageWaiting()) {
                        host.queue().Post(MSG{nullptr, WM_KEYUP, 'T', 0});
                        ++step;
                    }
                    break;
                case 3:
                    // The question was answered OK; the title waits again, nothing over it.
                    backAtTitle = Idle(app) && !mode.IsRunning() && !app.GetGameMain()->IsRunning();
                    break;
                }
                return !backAtTitle && frame < 1500;
            },
            [](CGameApp& app) { app.GetSaveData().System().endingReached = 1; });
        // where prints as its enum number.
        EXPECT_TRUE(backAtTitle) << "from " << where;
        // Exactly one message box, the question asked on T, must have been shown.
        EXPECT_EQ(host.boxes().shown().size(), 1u) << "from " << where;
        // The run moves on to the next place when no box was shown, so the text check below never
        // indexes an empty list.
        if (host.boxes().shown().empty()) continue;
        // The box's text is compared byte for byte with the expected question.
        EXPECT_EQ(host.boxes().shown()[0].text, "\x83\x5e\x83\x43\x83\x67\x83\x8b\x82\xc9\x96\xdf\x82\xe8\x82\xdc\x82\xb7\x81\x41\x8b\x58\x82\xb5\x82\xa2\x82\xc5\x82\xb7\x82\xa9\x81\x48");
    }
}

TEST(TitleScreenTest, AStorySavedAndLoadedAfterItMovedOnShowsTheSamePicture)
{
    platform::HeadlessHost host;
    const std::string red = Solid(0xD02020, 100, 50);
    // The first page has a dark blue background with a red 100×50 character at (100, 50), and day
    // is 3. The second page deletes the character, sets the background to 0xC8C800 and sets day to
    // 7.
    TestInstall install({{"main.txt", "<BgSetColor 0,0,200>\r\n<UpDate>\r\n<ChrSet 0,red.bmp>\r\n<ChrSetXY 0,100,50>\r\n"
                                      "<UpDate>\r\n<Mov day,3>\r\n<KW>\r\n<ChrDel ALL>\r\n<BgSetColor 200,200,0>\r\n"
                                      "<UpDate>\r\n<Mov day,7>\r\n<KW>\r\n#\r\n"}},
                        {{"red.bmp", red}});
    std::vector<uint32_t> saved, moved, loaded;
    int savedDay = 0, movedDay = 0, loadedDay = 0, savedLine = 0, loadedLine = 0, loadResult = -1;
    {
        CGameApp app;
        NewGameFromTitle newGame(host, app);
        ProbeTask probe;
        probe.onDraw = [&](int frame) {
            if (!newGame.storyFrame) return;
            // f counts story frames from 1, starting with the frame NewGameFromTitle records as
            // the story's first.
            const int f = frame - newGame.storyFrame + 1;
            CSaveData& saves = app.GetSaveData();
            // At f 10 the first page waits: its picture, day and line are kept and slot 1 is
            // saved. The click then moves the story on to the second page.
            if (f == 10) {
                saved = host.memoryWindow().picture();
                savedDay = app.GetGameState().GetVariable("day");
                savedLine = app.GetGameMain()->GetContext().LineIndex();
                saves.FillHeader(CSaveData::SaveSource::InGameScreen);
                ASSERT_EQ(saves.SaveGame(saves.SavePath(1)), 1);
                host.queue().Post(MSG{nullptr, WM_LBUTTONUP, 0, 0});
            }
            // At f 20 the second page shows; it is captured, and slot 1 is loaded back.
            if (f == 20) {
                moved = host.memoryWindow().picture();
                movedDay = app.GetGameState().GetVariable("day");
                loadResult = saves.LoadGame(saves.SavePath(1));
            }
            // Four frames give the loaded scene time to be presented before it is captured and the
            // run ends.
            if (f == 24) {
                loaded = host.memoryWindow().picture();
                loadedDay = app.GetGameState().GetVariable("day");
                loadedLine = app.GetGameMain()->GetContext().LineIndex();
                host.queue().PostQuit(0);
            }
        };
        ASSERT_TRUE(app.ReadInstallInfo());
        app.GetTaskList().Add(&newGame, NewGameFromTitle::kPriority);
        app.GetTaskList().Add(&probe, 0x80000000);
        app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    }
    ASSERT_FALSE(saved.empty());
    // The pixel (110, 60) lies inside the red character, which covers x 100 to 199 and y 50 to 99.
    EXPECT_EQ(saved[60 * 800 + 110], 0xD02020u);
    EXPECT_EQ(moved[60 * 800 + 110], 0xC8C800u);
    EXPECT_EQ(loadResult, 1);
    // The loaded frame must match the saved one pixel for pixel, with day back at 3 and the script
    // at the same line.
    EXPECT_EQ(saved, loaded);
    EXPECT_EQ(savedDay, 3);
    EXPECT_EQ(movedDay, 7);
    EXPECT_EQ(loadedDay, 3);
    EXPECT_EQ(loadedLine, savedLine);
    // No message box may have been shown during the save or the load.
    EXPECT_TRUE(host.boxes().shown().empty());
}
