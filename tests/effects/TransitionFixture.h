// Transitions run as the game runs them: a task list and a listener list of their own,
// the headless back end's virtual clock, a display of the chosen format, a destination
// (the back buffer), old and new pictures, and a waiting task's signal.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/base/CTaskList.h"
#include "game/base/CWindowListenerList.h"
#include "game/effects/TransitionSet.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/CEffectTables.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/common/GoldenFrame.h"

struct TransitionFixture {
    static constexpr uint32_t kOld = 0x000000;
    static constexpr uint32_t kNew = 0xFFFFFF;

    platform::HeadlessHost host;
    CTaskList tasks;
    CWindowListenerList listeners;
    CDirectDrawManager display;
    int busy = 0;
    int width, height;
    TransitionEnvironment environment;
    TransitionSet transitions;
    CDirectDrawSurface dest, from, to;
    CDirectDrawSurface big;  // twice the screen's height, new-coloured, for the pans
    CTaskSignal waiter;
    uint32_t start = 1000;

    explicit TransitionFixture(int format = 8888, int w = 800, int h = 600)
        : width(w), height(h), environment{tasks, listeners, display, busy, w, h}, transitions(environment)
    {
        if (!g_effectTables.IsBuilt()) g_effectTables.Build(800, 600);
        display.SetFormat(format);
        for (CDirectDrawSurface* s : {&dest, &from, &to}) EXPECT_EQ(display.CreateSurface(s, w, h, 0x800), 0);
        Fill(from, kOld);
        Fill(to, kNew);
        Fill(dest, 0x808080);
        EXPECT_EQ(display.CreateSurface(&big, w, 2 * h, 0x800), 0);
        Fill(big, kNew);
        host.virtualClock().Set(start);
    }

    static void Fill(CDirectDrawSurface& s, uint32_t rgb)
    {
        s.FillRect(0, 0, s.GetWidth(), s.GetHeight(), uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
    }
    // Each pixel from its position (8888 written directly, other formats pixel by pixel).
    static void Paint(CDirectDrawSurface& s, const std::function<uint32_t(int, int)>& rgb)
    {
        for (int y = 0; y < s.GetHeight(); ++y)
            for (int x = 0; x < s.GetWidth(); ++x) {
                const uint32_t c = rgb(x, y);
                if (s.GetFormat() == 8888) {
                    uint8_t* p = s.Row(y) + size_t(x) * 4;
                    p[0] = uint8_t(c), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c >> 16), p[3] = 0;
                } else {
                    s.FillRect(x, y, 1, 1, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
                }
            }
    }

    // Pictures with shapes for golden frames. Old: diagonal bands. New: a sky with a sun over a hill.
    void PaintSceneChange()
    {
        const auto rgb = [](int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); };
        Paint(from, [&](int x, int y) {
            const int band = (x + y) / 20 % 3;
            return band == 0 ? rgb(200, 60, 40) : band == 1 ? rgb(40, 160, 70) : rgb(50, 60, 190);
        });
        Paint(to, [&](int x, int y) {
            if (std::hypot(x - 140, y - 40) < 18) return rgb(255, 230, 140);
            if (y > 110 + 8 * std::sin(x / 15.0)) return rgb(60, 130 + y % 8 * 4, 60);
            return rgb(90 + y / 2, 150 + y / 3, 235);
        });
    }

    // The screen against its golden frame effects/<kind>-<format>.png.
    ::testing::AssertionResult MatchesGolden(std::string_view kind, int format) const
    {
        return MatchesGoldenFrame(dest.View(),
                                  GoldenFramePath("effects/" + std::string(kind) + "-" + std::to_string(format) + ".png"));
    }

    // The script's way: started transitions wake the waiter and may be skipped.
    void WaitFor(CTransitionEffect& effect)
    {
        effect.signal.SetLink(&waiter);
        effect.skippable = 1;
        waiter.SetWaiting(1);
    }

    // One frame `ms` after the start.
    void FrameAt(uint32_t ms)
    {
        host.virtualClock().Set(start + ms);
        tasks.RunPhase(TASK_MOVE);
        tasks.RunPhase(TASK_DRAW);
        tasks.EndFrame();
    }
    void Send(UINT message, WPARAM wParam = 0) { listeners.Dispatch(nullptr, message, wParam, 0); }

    uint32_t Pixel(const CDirectDrawSurface& s, int x, int y) const { return platform::PixelToRgb(s.View(), x, y); }
    uint32_t Pixel(int x, int y) const { return Pixel(dest, x, y); }
    // A grey of level v.
    static uint32_t Grey(uint32_t v) { return v * 0x010101u; }
    // The run has ended: unlinked, the waiter woken, the busy flag cleared.
    bool Ended(const CTransitionEffect& effect)
    {
        return !effect.IsRunning() && waiter.IsWake() == 1 && busy == 0;
    }
};
