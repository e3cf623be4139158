// The in-game save screen opened by the message window's Save and Load buttons: saving into
// a slot after the game's question, loading it back, pages, the hovered slot's colours,
// closing, and the ways it is refused or left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/graphics/BitmapFile.h"
#include "game/persist/CSaveLoadScreen.h"
#include "platform/Files.h"
#include "tests/engine/GameRun.h"

namespace {

constexpr int kSaveButtonX = 748, kSaveButtonY = 455;
constexpr int kLoadButtonX = 748, kLoadButtonY = 490;
// Inside slot frames 1 and 2, left of the thumbnail.
constexpr int kSlot1X = 400, kSlot1Y = 60;
constexpr int kSlot2X = 350, kSlot2Y = 150;

// Colours written into the two pictures below, so that a read pixel can be told apart: the
// screen's background, a page button as drawn normally, and the page button of the page being
// shown.
constexpr uint32_t kBackground = 0x303030;
constexpr uint32_t kPlainPage = 0x4060A0;
constexpr uint32_t kCurrentPage = 0xE0A040;

// Button centres on the 800 by 600 screen for the Save and Load buttons that `<SystemIcon ON>` in
// the story shows in the message window.
std::string Solid(uint32_t rgb, int w, int h, const std::function<uint32_t(int)>& byColumn = {})
{
    // The size is computed in size_t; at 800 by 600 it is 1,440,000 bytes.
    std::vector<uint8_t> bgr(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = byColumn ? byColumn(x) : rgb;
            uint8_t* p = &bgr[(size_t(y) * w + x) * 3];
            // Bytes are stored blue, green, red: 0x4060A0 is written as A0, 60, 40.
            p[0] = uint8_t(c), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c >> 16);
        }
    const auto file = BitmapFile::Encode(w, h, bgr.data(), nullptr);
    return std::string(file.begin(), file.end());
}

// The screen's background and parts: plain page buttons at the left, the current page's
// look at the right.
const TestInstall::Files kPictures = {
    {"save_bg.bmp", Solid(kBackground, 800, 600)},
    {"save_parts.bmp", Solid(0, 366, 180, [](int x) { return x < 183 ? kPlainPage : kCurrentPage; })},
};

// Two pages with the window buttons shown; `day` tells them apart.
constexpr const char* kStory =
    "<SystemIcon ON>\r\n<Mov day,3>\r\nFirst\r\n<KW>\r\n<Mov day,7>\r\nSecond\r\n<KW>\r\nThird\r\n<KW>\r\n#\r\n";

// The texts of the boxes the game shows before saving, before overwriting a used slot and before
// loading. The tests compare shown boxes against them.
constexpr const char* kSaveQuestion = "セーブしますか？";
constexpr const char* kOverwriteQuestion = "上書きしますか？";
constexpr const char* kLoadQuestion = "ロードしますか？";

struct ScreenRun : GameRun {
    ScreenRun() : GameRun(kStory, {}, {}, kPictures) {}

    CSaveLoadScreen& screen() { return *app().GetSaveScreen(); }
    // The screen takes clicks only once it is running and its signal is no longer waiting, so the
    // tests check this before clicking a slot.
    bool ScreenReady() { return screen().IsRunning() && !screen().Signal().IsWaiting(); }
    int day() { return app().GetGameState().GetVariable("day"); }
    // The window's picture is 800 pixels wide, in rows, so (350, 150) is index 150 × 800 + 350 =
    // 120350.
    uint32_t Pixel(int x, int y) { return host.memoryWindow().picture()[size_t(y) * 800 + x]; }
    void Move(int x, int y) { Post(WM_MOUSEMOVE, 0, At(x, y)); }
    // Only the button-up message is sent. This is enough for the right click to close the screen.
    void RightClick(int x, int y) { Post(WM_RBUTTONUP, 0, At(x, y)); }
    // Gives the texts of every box shown so far, oldest first, so a test can see both which
    // questions were asked and in what order.
    std::vector<std::string> Questions()
    {
        std::vector<std::string> texts;
        for (const auto& box : host.boxes().shown()) texts.push_back(box.text);
        return texts;
    }
};

}  // namespace

TEST(SaveScreenTest, SavesIntoASlotAndLoadsItBackThroughTheWindowButtons)
{
    ScreenRun run;
    bool waitedForScreen = false, openedInSaveMode = false, closedAfterSave = false, loadMode = false;
    bool closedAfterLoad = false;
    int dayAfterLoad = 0, lineSaved = 0, lineAfterLoad = 0;
    SaveHeader saved;
    std::vector<std::string> afterSaves, afterEmptySlot;
    run.Play(150, [&](int frame) {
        switch (frame) {
        // Frame 5 is on the first page, where day is 3. The line number is kept so it can be
        // compared after the load.
        case 5:
            lineSaved = run.line();
            run.Click(kSaveButtonX, kSaveButtonY);
            break;
        case 7:
            openedInSaveMode = run.screen().IsRunning() && !run.screen().IsLoadMode();
            waitedForScreen = !run.game().IsInteractive();
            break;
        case 20:
            EXPECT_TRUE(run.ScreenReady());
            run.Click(kSlot1X, kSlot1Y);
            break;
        case 22: {
            CSaveData& saves = run.app().GetSaveData();
            std::vector<uint8_t> block(kSaveHeaderBlockSize);
            // The save made by the click at frame 20 has written a header for slot 1, so reading
            // it succeeds with 1.
            EXPECT_EQ(saves.ReadHeader(saves.SavePath(1), block.data()), 1);
            saved = DecodeSaveHeader(block.data());
            // The cancel is queued for the overwrite question that the next click raises.
            // Declining it leaves the save from frame 20 as it is.
            run.host.boxes().QueueAnswer(IDCANCEL);
            run.Click(kSlot1X, kSlot1Y);  // asks again, now to overwrite
            break;
        }
        case 25:
            afterSaves = run.Questions();
            // A right click closes the screen. By frame 50 the story takes input again.
            run.RightClick(kSlot1X, kSlot1Y);
            break;
        case 50:
            closedAfterSave = !run.screen().IsRunning() && run.game().IsInteractive();
            run.Click(400, 300);  // on to the second page
            break;
        case 60:
            EXPECT_EQ(run.day(), 7);
            run.Click(kLoadButtonX, kLoadButtonY);
            break;
        case 80:
            loadMode = run.ScreenReady() && run.screen().IsLoadMode();
            // Nothing is asked for an empty slot, so the list of questions must still equal the
            // two from the saves.
            run.Click(kSlot2X, kSlot2Y);  // empty: nothing to load, nothing asked
            break;
        case 82:
            afterEmptySlot = run.Questions();
            // Slot 1 holds the save from page one. Clicking it asks the load question and loads.
            run.Click(kSlot1X, kSlot1Y);
            break;
        case 84:
            dayAfterLoad = run.day();
            lineAfterLoad = run.line();
            break;
        case 130:
            // The load closed the screen and the story waits on the loaded page.
            closedAfterLoad = !run.screen().IsRunning() && run.game().IsInteractive();
            break;
        default:
            break;
        }
    });
    EXPECT_TRUE(openedInSaveMode);
    EXPECT_TRUE(waitedForScreen);
    EXPECT_EQ(afterSaves, (std::vector<std::string>{kSaveQuestion, kOverwriteQuestion}));
    EXPECT_EQ(saved.colour, 0u);
    EXPECT_EQ(saved.protect, 0);
    EXPECT_TRUE(closedAfterSave);
    EXPECT_TRUE(loadMode);
    EXPECT_EQ(afterEmptySlot, afterSaves);
    EXPECT_EQ(run.Questions().back(), kLoadQuestion);
    EXPECT_EQ(dayAfterLoad, 3);
    EXPECT_EQ(lineAfterLoad, lineSaved);
    EXPECT_EQ(run.system().lastSaveNumber, 1);
    EXPECT_TRUE(closedAfterLoad);
    // These four menu commands must be enabled at the end of the run.
    for (UINT id : {40088u, 40102u, 40103u, 40087u}) EXPECT_TRUE(run.host.memoryWindow().FindMenuCommand(id)->enabled);
}

TEST(SaveScreenTest, PagesAndTheHoveredSlotShowOnTheScreen)
{
    ScreenRun run;
    uint32_t plain = 0, saveHover = 0, loadHover = 0, firstButton = 0, secondButton = 0;
    uint32_t firstButtonLater = 0, secondButtonLater = 0;
    int page = 0, savesOnPage2 = 0;
    run.Play(130, [&](int frame) {
        switch (frame) {
        case 5: run.Click(kSaveButtonX, kSaveButtonY); break;
        case 20:
            plain = run.Pixel(kSlot2X, kSlot2Y);
            // Points 30 right and 20 down from the page buttons at (146, 34) and (211, 34), inside
            // the buttons for pages 1 and 2.
            firstButton = run.Pixel(146 + 30, 34 + 20);
            secondButton = run.Pixel(211 + 30, 34 + 20);
            run.Move(kSlot2X, kSlot2Y);
            break;
        case 24:
            saveHover = run.Pixel(kSlot2X, kSlot2Y);
            // This click on the second page button should swap the two button colours, which is
            // checked at frame 40.
            run.Click(211 + 30, 34 + 20);  // page 2
            break;
        case 40:
            page = run.screen().Page();
            firstButtonLater = run.Pixel(146 + 30, 34 + 20);
            secondButtonLater = run.Pixel(211 + 30, 34 + 20);
            run.Click(kSlot2X, kSlot2Y);  // save 7
            break;
        case 42:
            // A result of 1 shows that the slot clicked on page 2 was written as save 7.
            savesOnPage2 = run.app().GetSaveData().ReadHeader(run.app().GetSaveData().SavePath(7),
                                                              std::vector<uint8_t>(kSaveHeaderBlockSize).data());
            run.RightClick(kSlot2X, kSlot2Y);
            break;
        case 70: run.Click(kLoadButtonX, kLoadButtonY); break;
        case 90:
            // Opened at the page of the last save.
            EXPECT_EQ(run.screen().Page(), 2);
            // The mouse first goes to slot 1 so that it then enters slot 2 afresh on the load
            // screen.
            run.Move(kSlot1X, kSlot1Y);
            run.Move(kSlot2X, kSlot2Y);
            break;
        case 94: loadHover = run.Pixel(kSlot2X, kSlot2Y); break;
        default: break;
        }
    });
    EXPECT_EQ(plain, kBackground);
    EXPECT_EQ(firstButton, kCurrentPage);
    EXPECT_EQ(secondButton, kPlainPage);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(firstButtonLater, kPlainPage);
    EXPECT_EQ(secondButtonLater, kCurrentPage);
    EXPECT_EQ(savesOnPage2, 1);
    // Half way to red 255, green 196, blue 128 when saving, to red 128, green 196, blue 255
    // when loading.
    auto near = [](uint32_t actual, int r, int g, int b) {
        // Red is taken from bits 16 to 23, green from bits 8 to 15 and blue from the lowest byte.
        const int ar = int(actual >> 16 & 0xFF), ag = int(actual >> 8 & 0xFF), ab = int(actual & 0xFF);
        return std::abs(ar - r) <= 2 && std::abs(ag - g) <= 2 && std::abs(ab - b) <= 2;
    };
    // Worked numbers with background 0x30 (48): red (255+48)/2 = 151, green (196+48)/2 = 122, blue
    // (128+48)/2 = 88. Each channel may be off by 2.
    EXPECT_TRUE(near(saveHover, (255 + 0x30) / 2, (196 + 0x30) / 2, (128 + 0x30) / 2)) << std::hex << saveHover;
    EXPECT_TRUE(near(loadHover, (128 + 0x30) / 2, (196 + 0x30) / 2, (255 + 0x30) / 2)) << std::hex << loadHover;
}

// A save that cannot be loaded (here cut short) is refused with a word to the player, and
// the story and the screen stay as they were.
TEST(SaveScreenTest, ARefusedLoadIsSaid)
{
    ScreenRun run;
    bool stillOpen = false;
    int dayAfter = 0;
    run.Play(60, [&](int frame) {
        if (frame == 5) {
            const std::string path = platform::NativePath(run.app().GetSaveData().SavePath(1));
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            // Slot 1's file is replaced by 1000 bytes of 'x' before the load screen opens. This
            // gives a save that is cut short.
            std::ofstream(path, std::ios::binary) << std::string(1000, 'x');
            run.Click(kLoadButtonX, kLoadButtonY);
        }
        if (frame == 25) run.Click(kSlot1X, kSlot1Y);
        if (frame == 30) {
            stillOpen = run.screen().IsRunning();
            dayAfter = run.day();
        }
    });
    const auto& shown = run.host.boxes().shown();
    // The load question comes first and the refusal follows it, so at least two boxes must be
    // shown.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2].text, kLoadQuestion);
    EXPECT_EQ(shown.back().text, "データが選択されていません");
    EXPECT_EQ(shown.back().caption, "警告！");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dayAfter, 3);
}

TEST(SaveScreenTest, BackToTheTitleLeavesTheScreenWithTheGame)
{
    ScreenRun run;
    bool screenLeft = false, gameStopped = false;
    run.Play(60, [&](int frame) {
        if (frame == 5) run.Click(kSaveButtonX, kSaveButtonY);
        // The menu command is chosen while the save screen is open. The title question must
        // appear, and the screen and the game must both be gone by frame 40.
        if (frame == 20) run.host.ChooseMenuCommand(40088);
        if (frame == 40) {
            screenLeft = !run.screen().IsRunning();
            gameStopped = !run.game().IsRunning();
        }
    });
    ASSERT_FALSE(run.host.boxes().shown().empty());
    EXPECT_EQ(run.host.boxes().shown().back().text, "タイトルに戻ります、宜しいですか？");
    EXPECT_TRUE(screenLeft);
    EXPECT_TRUE(gameStopped);
    // A title that is no longer resting shows that it has started again.
    EXPECT_NE(run.app().GetTitle()->GetState(), CTitleScreen::State::Resting);
}

TEST(SaveScreenTest, AReplayedSceneRefusesTheScreen)
{
    ScreenRun run;
    bool opened = true;
    run.Play(30, [&](int frame) {
        // The story is restarted with the second argument true. Under it, neither button may open
        // the screen.
        if (frame == 2) run.app().StartStory("main.txt", true);
        if (frame == 8) run.Click(kSaveButtonX, kSaveButtonY);
        if (frame == 10) run.Click(kLoadButtonX, kLoadButtonY);
        if (frame == 12) opened = run.screen().IsRunning();
    });
    EXPECT_FALSE(opened);
}

// Key T leaves the story only from the story itself: under the backlog or the save screen it
// does nothing, and nothing is left waiting for when they close.
TEST(SaveScreenTest, TheTitleKeyDoesNothingUnderTheBacklogOrTheScreen)
{
    ScreenRun run;
    // This setting is applied when the game starts.
    run.settings = [&] { run.system().textSpeed = 0; };
    bool backlogOpen = false, screenOpen = false, storyAfterBoth = false, storyAfterKey = true;
    // The value 99 stays if frame 66 is never reached, so that the check on 0 fails.
    size_t questionsAfterBoth = 99;
    run.Play(90, [&](int frame) {
        // Page Up opens the backlog. The T key pressed at frame 8 is then under it.
        if (frame == 5) run.Key(VK_PRIOR);
        if (frame == 8) {
            backlogOpen = run.app().GetHistory()->IsOpen();
            run.Key('T');
        }
        if (frame == 12) run.Key(VK_NEXT);  // the newest page: closes
        if (frame == 16) run.Click(kSaveButtonX, kSaveButtonY);
        if (frame == 36) {
            screenOpen = run.ScreenReady();
            run.Key('T');
        }
        // A right click closes the save screen. The T key pressed at frame 36 must not have left a
        // question waiting for this moment.
        if (frame == 40) run.RightClick(400, 300);
        if (frame == 66) {
            // Both overlays must be closed while the story still runs, with no box shown yet.
            storyAfterBoth = !run.screen().IsRunning() && !run.app().GetHistory()->IsOpen() && run.game().IsRunning();
            questionsAfterBoth = run.host.boxes().shown().size();
            run.Key('T');
        }
        if (frame == 86) storyAfterKey = run.game().IsRunning();
    });
    EXPECT_TRUE(backlogOpen);
    EXPECT_TRUE(screenOpen);
    EXPECT_TRUE(storyAfterBoth);
    EXPECT_EQ(questionsAfterBoth, 0u);
    // From the story itself the key asks and goes.
    ASSERT_EQ(run.Questions().size(), 1u);
    EXPECT_EQ(run.Questions()[0], "タイトルに戻ります、宜しいですか？");
    EXPECT_FALSE(storyAfterKey);
}
