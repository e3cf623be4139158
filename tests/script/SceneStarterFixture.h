// A scene with a task list and the transition set built on it, for tests that start
// transitions or screen effects the script's way onto `screen` and drive them frame by frame
// through the headless back end's virtual clock.
#pragma once
#include <cstdint>

#include "game/base/CTaskList.h"
#include "game/base/CWindowListenerList.h"
#include "game/effects/TransitionSet.h"
#include "tests/script/SceneFixture.h"

struct SceneStarterFixture {
    SceneStarterFixture(int width, int height)
        : set{TransitionEnvironment{tasks, listeners, scene.display, busy, width, height}}
    {
        scene.display.CreateSurface(&screen, width, height, 0x800);
        scene.host.virtualClock().Set(0);
    }

    void FrameAt(uint32_t ms)
    {
        scene.host.virtualClock().Set(ms);
        tasks.RunPhase(TASK_MOVE);
        tasks.EndFrame();
    }
    uint32_t Pixel(int x, int y) const { return platform::PixelToRgb(screen.View(), x, y); }

    SceneFixture scene;
    CTaskList tasks;
    CWindowListenerList listeners;
    int busy = 0;
    TransitionSet set;
    CDirectDrawSurface screen;
    CTaskSignal waiter;
    ScriptCommand command;
};
