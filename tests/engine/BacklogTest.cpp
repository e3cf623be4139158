// The backlog view over a running story: opening at the newest message, paging back and
// closing, the scroll bar, voice replay and a golden frame of the open view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/graphics/BitmapFile.h"
#include "tests/common/GoldenFrame.h"
#include "tests/doubles/SyntheticFonts.h"
#include "tests/engine/GameRun.h"
#include "tests/engine/TestSounds.h"

namespace {

// `count` pages "m1", "m2", ... each ended by <KW>.
std::string Messages(int count)
{
    std::string script;
    for (int i = 1; i <= count; ++i) script += "m" + std::to_string(i) + "\r\n<KW>\r\n";
    return script + "#\r\n";
}

// Clicks through the first `pages` pages (shown at once), one every four frames.
void ClickThrough(GameRun& run, int frame, int pages)
{
    if (frame % 4 == 0 && frame / 4 <= pages) run.Click();
}

CHistory& History(GameRun& run)
{
    return *run.app().GetHistory();
}

void Press(GameRun& run, int x, int y) { run.Post(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y)); }
void Release(GameRun& run, int x, int y) { run.Post(WM_LBUTTONUP, 0, At(x, y)); }
void Wheel(GameRun& run, int notches) { run.Post(WM_MOUSEWHEEL, WPARAM(uint16_t(int16_t(notches * 120))) << 16, At(400, 300)); }

uint32_t PixelAt(const std::vector<uint32_t>& picture, int x, int y)
{
    return picture[size_t(y) * 800 + size_t(x)] & 0xFFFFFF;
}

}  // namespace

TEST(BacklogTest, OpensAtTheNewestPagesBackAndGivesTheStoryBackAtTheEnd)
{
    GameRun run(Messages(4));
    run.settings = [&] { run.system().textSpeed = 0; };
    std::vector<uint32_t> beforeOpening;
    int lineWhileOpen = -1;
    run.Play(60, [&](int frame) {
        ClickThrough(run, frame, 2);  // waits on the third message from frame 12 on
        if (frame == 18) {
            beforeOpening = run.host.memoryWindow().picture();
            run.Key(VK_PRIOR);
        }
        if (frame == 22) {
            ASSERT_TRUE(History(run).IsOpen());
            EXPECT_EQ(History(run).Position(), 2);
            EXPECT_EQ(History(run).ShownCount(), 1);
            EXPECT_FALSE(run.game().IsInteractive());
            lineWhileOpen = run.line();
            run.Key(VK_PRIOR);
        }
        if (frame == 24) {
            EXPECT_EQ(History(run).ShownCount(), 2);
            run.Key(VK_PRIOR);
        }
        if (frame == 26) {
            EXPECT_EQ(History(run).Position(), 0);
            EXPECT_EQ(History(run).ShownCount(), 3);
            run.Key(VK_PRIOR);  // already at the oldest
        }
        if (frame == 28) {
            EXPECT_EQ(History(run).Position(), 0);
            run.Click();  // the story does not see it
            // Commands that would leave the story are off; the others run as requests.
            EXPECT_FALSE(run.host.ChooseMenuCommand(40102));
            EXPECT_TRUE(run.host.ChooseMenuCommand(40076));
        }
        if (frame == 32) {
            EXPECT_EQ(run.system().autoAdvance, 1);
            run.host.ChooseMenuCommand(40076);
            run.Key(VK_NEXT);
        }
        if (frame == 35) Wheel(run, -1);  // toward the user: as Page Down
        if (frame == 38) {
            EXPECT_EQ(run.system().autoAdvance, 0);
            EXPECT_EQ(History(run).Position(), 2);
            EXPECT_EQ(run.line(), lineWhileOpen);
            run.Key(VK_NEXT);  // on the last position: closes
        }
        if (frame == 42) {
            EXPECT_FALSE(History(run).IsOpen());
            EXPECT_TRUE(run.game().IsInteractive());
            EXPECT_TRUE(run.host.ChooseMenuCommand(40102));
            EXPECT_EQ(run.host.memoryWindow().picture(), beforeOpening);
            Wheel(run, 1);  // away from the user: opens it again
        }
        if (frame == 46) {
            EXPECT_TRUE(History(run).IsOpen());
            run.Post(WM_RBUTTONUP, 0, At(400, 300));
        }
        if (frame == 50) {
            EXPECT_FALSE(History(run).IsOpen());
            EXPECT_EQ(run.line(), lineWhileOpen);
            run.Click();
        }
        if (frame == 56) {
            EXPECT_GT(run.line(), lineWhileOpen);  // the story goes on where it stood
        }
    });
    EXPECT_TRUE(run.host.boxes().shown().empty());
}

TEST(BacklogTest, TheScrollBarButtonsTrackAndThumbMoveThePosition)
{
    GameRun run(Messages(13));
    run.settings = [&] { run.system().textSpeed = 0; };
    // Twelve messages: the thumb is 516 / 12 = 43 pixels long (47 with its caps).
    struct Step {
        int x, y;
        int position;  // after the click
    };
    const std::vector<Step> clicks = {
        {790, 10, 6},   // up by 5
        {790, 30, 5},   // up by 1
        {790, 570, 6},  // down by 1
        {790, 590, 11}, // down by 5
        {790, 590, 11}, // clamped at the newest
        {790, 100, 10}, // the track above the thumb
        {790, 10, 5},
        {790, 500, 6},  // the track below the thumb
        {780, 10, 6},   // x 780 is not on the bar
    };
    run.Play(140, [&](int frame) {
        ClickThrough(run, frame, 11);
        if (frame == 60) run.Key(VK_PRIOR);
        const int step = (frame - 64) / 4;
        if (frame >= 64 && step <= int(clicks.size()) && frame % 4 == 0) {
            if (step > 0) {
                EXPECT_EQ(History(run).Position(), clicks[size_t(step - 1)].position) << "click " << step;
            } else {
                ASSERT_TRUE(History(run).IsOpen());
                EXPECT_EQ(History(run).Position(), 11);
            }
            if (step < int(clicks.size())) {
                Press(run, clicks[size_t(step)].x, clicks[size_t(step)].y);
                Release(run, clicks[size_t(step)].x, clicks[size_t(step)].y);
            }
        }
        // Holding "up by 1": it acts on the press and again in every frame after it.
        if (frame == 104) Press(run, 790, 30);
        if (frame == 108) Release(run, 790, 30);
        if (frame == 110) {
            EXPECT_EQ(History(run).Position(), 6 - 4);
        }
        // Dragging the thumb (then from y 126) to y 48 + 43 x 7: position 7.
        if (frame == 112) Press(run, 790, 140);
        if (frame == 114) run.Post(WM_MOUSEMOVE, MK_LBUTTON, At(790, 48 + 43 * 7 + 10));
        if (frame == 116) Release(run, 790, 48 + 43 * 7 + 10);
        if (frame == 118) {
            EXPECT_EQ(History(run).Position(), 7);
        }
    });
}

namespace {

// A system window picture whose scroll-bar parts and voice icons have colours of their own.
std::string BacklogSystemWindow()
{
    constexpr int w = 824, h = 431;
    std::vector<uint8_t> bgr(size_t(w) * h * 3, 0);
    auto paint = [&](int x0, int y0, int pw, int ph, uint8_t r, uint8_t g, uint8_t b) {
        for (int y = y0; y < y0 + ph; ++y)
            for (int x = x0; x < x0 + pw; ++x) {
                uint8_t* p = &bgr[(size_t(y) * w + x) * 3];
                p[0] = b, p[1] = g, p[2] = r;
            }
    };
    paint(0, 0, w, h, 200, 200, 210);
    paint(0, 136, 800, 145, 40, 60, 90);  // the panel
    for (int i = 0; i < 4; ++i) {
        paint(752, 281 + 20 * i, 20, 20, uint8_t(60 + 50 * i), 200, 240);  // buttons
        paint(756, 285 + 20 * i, 12, 12, 20, 20, 20);
        paint(772, 281 + 20 * i, 20, 20, 240, uint8_t(60 + 50 * i), 60);  // pressed
    }
    paint(752, 361, 40, 2, 250, 250, 250);  // thumb caps and body
    paint(752, 363, 40, 1, 150, 150, 230);
    paint(752, 364, 40, 2, 250, 250, 250);
    paint(792, 281, 20, 20, 255, 220, 0);  // voice playing
    paint(792, 301, 20, 20, 0, 120, 255);  // voice idle
    paint(796, 285, 12, 12, 0, 255, 0);    // keyed centres
    paint(796, 305, 12, 12, 0, 255, 0);
    const auto file = BitmapFile::Encode(w, h, bgr.data(), nullptr);
    return std::string(file.begin(), file.end());
}

}  // namespace

TEST(BacklogTest, GoldenFrameOfTheOpenBacklogAndItsVoiceReplay)
{
    // Mina speaks the first message ("\x81\x79" and "\x81\x7a" are the brackets of a name line).
    const std::string script =
        "<BgSetColor 40,80,40>\r\n<UpDate>\r\n<WinFrame ON>\r\n"
        "\x81\x79Mina\x81\x7a\r\n<SndPlay voice01,hello.wav>\r\nThe first message, spoken.\r\n<KW>\r\n<WinClear>\r\n"
        "A second message\r\n<CR>\r\non two lines.\r\n<KW>\r\n<WinClear>\r\n"
        "The third and newest.\r\n<KW>\r\n#\r\n";
    GameRun run(script, {{"hello.wav", ConstantWave(500, 2)}}, {}, {{"SYSWIN.BMP", BacklogSystemWindow()}});
    SyntheticFonts fonts;
    fonts.SetAnyGlyph({"########", "#......#", "#.####.#", "#.#..#.#", "#.####.#", "#......#", "########"}, 2, 4);
    run.host.SetFonts(&fonts);
    run.settings = [&] {
        run.system().textSpeed = 0;
        run.system().windowShown = 1;
        run.system().windowRgb = {0, 0, 64};
        run.system().windowAlpha = 0;  // the strongest darkening, 128 of 256
    };
    std::vector<uint32_t> open, replaying;
    run.Play(64, [&](int frame) {
        ClickThrough(run, frame, 3);  // the first click ends the name line's wait
        if (frame == 20) run.Key(VK_PRIOR);
        if (frame == 24) run.Key(VK_PRIOR);
        if (frame == 26) run.Key(VK_PRIOR);
        if (frame == 30) {
            ASSERT_EQ(History(run).ShownCount(), 3);
            open = run.host.memoryWindow().picture();
            // The voice icon of the first message: at (8, 34 + 8) under its name room.
            Press(run, 12, 46);
            Release(run, 12, 46);
        }
        if (frame == 36) replaying = run.host.memoryWindow().picture();
    });
    run.host.SetFonts(nullptr);
    ASSERT_EQ(open.size(), 800u * 600u);
    ASSERT_EQ(replaying.size(), 800u * 600u);
    EXPECT_TRUE(MatchesGoldenFrame(RgbView(open, 800, 600), GoldenFramePath("engine/backlog-open.png")));
    EXPECT_EQ(PixelAt(open, 10, 44), 0x0078FFu);       // idle
    EXPECT_EQ(PixelAt(replaying, 10, 44), 0xFFDC00u);  // playing
}
