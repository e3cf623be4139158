// The date and training screens as the game runs them: a task list and a listener list of
// their own under the headless back end's virtual clock, the story's cross-fade, a picture
// archive of small generated pictures, synthetic glyphs (digits readable, every other
// character a box), the variables of num.csv, a back buffer painted as the story's screen,
// and the game-play task's signal that the screens wake.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/base/CTaskList.h"
#include "game/base/CWindowListenerList.h"
#include "game/effects/StepTiming.h"
#include "game/effects/TransitionSet.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/CEffectTables.h"
#include "game/resources/CArchive.h"
#include "game/script/CStoryScreen.h"
#include "game/script/VariableStore.h"
#include "game/text/CTextRenderer.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/common/TempFolder.h"
#include "tests/doubles/SyntheticFonts.h"
#include "tests/resources/ArchiveFixture.h"
#include "tests/script/SceneFixture.h"

namespace story_screen_pictures {
using scene_pictures::Picture;
using scene_pictures::Solid;

inline void Fill(Picture& p, int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            uint8_t* px = &p.bgr[(size_t(y) * p.width + x) * 3];
            px[0] = b, px[1] = g, px[2] = r;
        }
}

// A panel with a light frame.
inline Picture Panel(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    Picture p = Solid(w, h, 200, 200, 210);
    Fill(p, 3, 3, w - 6, h - 6, r, g, b);
    return p;
}

// The command list twice side by side: grey rows at the left, orange ones at the right.
inline Picture Commands()
{
    static constexpr int kRowTops[] = {5, 20, 54, 68, 84, 102, 116, 132, 150, 164};
    static constexpr int kRowHeights[] = {14, 16, 14, 16, 16, 14, 16, 16, 14, 16};
    Picture p = Solid(260, 210, 30, 30, 40);
    for (int i = 0; i < 10; ++i) {
        Fill(p, 6, kRowTops[i] + 2, 118, kRowHeights[i] - 3, 110, 110, 120);
        Fill(p, 136, kRowTops[i] + 2, 118, kRowHeights[i] - 3, 250, 150, 40);
    }
    return p;
}
}  // namespace story_screen_pictures

struct StoryScreenFixture {
    static constexpr const char* kKey = "KEY";
    static constexpr uint32_t kStart = 1000;
    static constexpr uint32_t kFrameMs = 33;

    platform::HeadlessHost host;
    TempFolder folder;
    CArchive pictures;
    CDirectDrawManager display;
    CTaskList tasks;
    CWindowListenerList listeners;
    int busy = 0;
    TransitionSet transitions{TransitionEnvironment{tasks, listeners, display, busy, 800, 600}};
    SyntheticFonts fonts;
    CTextRenderer renderer{fonts};
    VariableStore variables;
    CDirectDrawSurface backBuffer;
    CTaskSignal waiter;
    StoryScreenEnvironment environment{tasks, listeners, display, backBuffer, transitions.cross, renderer, variables, busy};
    uint32_t elapsed = 0;

    // Variables of the story: the day, the group, the A group's commands (all offered but
    // 01 and 05), stamina and parameters with their values before the training.
    static std::string NumCsv()
    {
        std::string csv = "name,init,min,max\r\n日付,815,0,1231\r\nSEL_CID,0,-1,9\r\nSEL_PID,-1,-1,11\r\n";
        for (int n : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10}) {
            char line[32];
            std::snprintf(line, sizeof line, "A_%02d_CMD,%d,0,1\r\n", n, n == 1 || n == 5 ? 0 : 1);
            csv += line;
        }
        csv += "M_体力,87,0,999\r\nFM_体力,100,0,999\r\n";
        const char* names[] = {"体力", "精神", "愛情", "肉欲", "忠誠", "技術"};
        const int now[] = {55, 40, 23, 7, 61, 30};
        const int before[] = {50, 42, 20, 7, 58, 21};
        for (int i = 0; i < 6; ++i) {
            csv += std::string("A_") + names[i] + "," + std::to_string(now[i]) + ",0,999\r\n";
            csv += std::string("FH_") + names[i] + "," + std::to_string(before[i]) + ",0,999\r\n";
        }
        return csv;
    }

    explicit StoryScreenFixture(bool withPictures = true)
    {
        using namespace story_screen_pictures;
        if (!g_effectTables.IsBuilt()) g_effectTables.Build(800, 600);
        std::vector<std::pair<std::string, std::string>> files = {{"none.bmp", Encode(Solid(4, 4, 0, 0, 0))}};
        if (withPictures) {
            files = {{"日付.BMP", Encode(Panel(120, 60, 40, 60, 140))},
                     {"霞翠体力.BMP", Encode(Panel(130, 210, 30, 110, 70))},
                     {"パラメータ.BMP", Encode(Panel(130, 210, 90, 40, 120))},
                     {"コマンドA.BMP", Encode(Commands())},
                     {"調教終了A.BMP", Encode(Panel(130, 36, 120, 30, 30))},
                     {"調教終了B.BMP", Encode(Panel(130, 36, 240, 70, 70))}};
        }
        folder.Write("Pict.arc", BuildStoredArchive(files, kKey));
        pictures.SetKey(kKey);
        EXPECT_EQ(pictures.Open(folder.Engine("Pict.arc").c_str()), 1);
        display.SetFormat(8888);
        display.SetArchive(&pictures);
        EXPECT_EQ(display.CreateSurface(&backBuffer, 800, 600, CDirectDrawSurface::kSystemMemory), 0);
        // The story's screen: broad diagonal bands.
        for (int y = 0; y < 600; y += 20)
            for (int x = 0; x < 800; x += 20) {
                const int band = (x + y) / 100 % 3;
                backBuffer.FillRect(x, y, 20, 20, band == 0 ? 170 : 60, band == 1 ? 150 : 70, band == 2 ? 190 : 80);
            }
        EXPECT_EQ(renderer.Prepare(), 0);
        SetGlyphs();
        variables.LoadDefinitions(NumCsv());
        host.virtualClock().Set(kStart);
    }

    // Digits and the minus sign drawn 3 x 5 at three times the size; spaces empty.
    void SetGlyphs()
    {
        static const char* kDigits[11][5] = {
            {"###", "# #", "# #", "# #", "###"}, {" # ", "## ", " # ", " # ", "###"}, {"###", "  #", "###", "#  ", "###"},
            {"###", "  #", "###", "  #", "###"}, {"# #", "# #", "###", "  #", "  #"}, {"###", "#  ", "###", "  #", "###"},
            {"###", "#  ", "###", "# #", "###"}, {"###", "  #", "  #", "  #", "  #"}, {"###", "# #", "###", "# #", "###"},
            {"###", "# #", "###", "  #", "###"}, {"   ", "   ", "###", "   ", "   "}};
        for (int d = 0; d < 11; ++d) {
            std::vector<std::string> rows;
            for (const char* row : kDigits[d]) {
                std::string wide;
                for (const char* c = row; *c; ++c) wide += std::string(3, *c);
                for (int k = 0; k < 3; ++k) rows.push_back(wide);
            }
            fonts.SetGlyph(d < 10 ? std::string(1, char('0' + d)) : std::string("-"), rows, 6, 8);
        }
        fonts.SetGlyph(" ", {});
        fonts.SetAnyGlyph({"##############", "#            #", "#  ########  #", "#  #      #  #", "#  ########  #",
                           "#            #", "##############"}, 2, 6);
    }

    // One frame `step` milliseconds after the last.
    void Frame(uint32_t step = kFrameMs)
    {
        elapsed += step;
        host.virtualClock().Set(kStart + elapsed);
        tasks.RunPhase(TASK_MOVE);
        tasks.RunPhase(TASK_DRAW);
        tasks.EndFrame();
    }
    // How long the cross-fade of `ms` takes: it moves in whole steps and ends at the last.
    static uint32_t FadeMs(uint32_t ms)
    {
        const StepTiming timing = StepTiming::For(ms, CCrossEffect::kSteps);
        const uint32_t ticks = (CCrossEffect::kSteps - 1 + timing.stepsPerTick - 1) / timing.stepsPerTick;
        return ticks * timing.msPerStep;
    }

    // Frames until `ms` have passed since the screen opened.
    void RunUntil(uint32_t ms)
    {
        while (elapsed + kFrameMs <= ms) Frame();
    }
    // Frames until the screen wakes the waiter (at most `ms`); the time it took.
    uint32_t RunToEnd(uint32_t ms = 10000)
    {
        while (waiter.IsWake() != 1 && elapsed < ms) Frame();
        return elapsed;
    }

    void Send(UINT message, int x, int y) { listeners.Dispatch(nullptr, message, 0, MAKELPARAM(uint16_t(x), uint16_t(y))); }
    void MoveTo(int x, int y) { Send(WM_MOUSEMOVE, x, y); }
    void Click(int x, int y)
    {
        MoveTo(x, y);
        Send(WM_LBUTTONDOWN, x, y);
        Send(WM_LBUTTONUP, x, y);
    }

    uint32_t Pixel(int x, int y) const { return platform::PixelToRgb(backBuffer.View(), x, y); }
    // Whether any pixel of the area is near white (text drawn in white there) or near black.
    bool HasWhite(int x, int y, int w, int h) const { return HasPixel(x, y, w, h, [](int c) { return c > 200; }); }
    bool HasBlack(int x, int y, int w, int h) const { return HasPixel(x, y, w, h, [](int c) { return c < 50; }); }
    template <class Channel>
    bool HasPixel(int x, int y, int w, int h, Channel near) const
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                const uint32_t c = Pixel(i, j);
                if (near(int(c >> 16 & 0xFF)) && near(int(c >> 8 & 0xFF)) && near(int(c & 0xFF))) return true;
            }
        return false;
    }
};
