// Runs the installed game on the headless back end, whose clock is virtual (the frame
// limiter's sleeps advance it), and keeps the window's picture after chosen frames.
#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "game/engine/CGameApp.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine/NewGameFromTitle.h"
#include "tests/engine/ProbeTask.h"

// The pictures presented in `frames` (from 1), as 0xRRGGBB rows of 800 x 600. The game
// ends after the last of them. The registry must name an install (TestInstall).
inline std::map<uint32_t, std::vector<uint32_t>> RunGameAndCapture(platform::HeadlessHost& host,
                                                                   const std::vector<uint32_t>& frames,
                                                                   int displayFormat = 8888)
{
    std::map<uint32_t, std::vector<uint32_t>> pictures;
    if (frames.empty()) return pictures;
    const uint32_t last = *std::max_element(frames.begin(), frames.end());
    CGameApp app;
    ProbeTask probe;
    // Draw handlers run after the presentation task's move handler has shown the frame.
    probe.onDraw = [&](int frame) {
        const auto f = static_cast<uint32_t>(frame);
        if (std::find(frames.begin(), frames.end(), f) != frames.end()) pictures[f] = host.memoryWindow().picture();
        if (f == last) host.queue().PostQuit(0);
    };
    if (!app.ReadInstallInfo()) return pictures;
    host.queue().Clear();  // a quit left over from an earlier run would end this one at once
    app.GetTaskList().Add(&probe, 0x80000000);
    app.SetDisplayFormat(displayFormat);
    app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    return pictures;
}

// As RunGameAndCapture, but the story is started from the title and `frames` count from
// the frame in which it first runs (frame 1).
inline std::map<uint32_t, std::vector<uint32_t>> RunStoryAndCapture(platform::HeadlessHost& host,
                                                                    const std::vector<uint32_t>& frames)
{
    std::map<uint32_t, std::vector<uint32_t>> pictures;
    if (frames.empty()) return pictures;
    const uint32_t last = *std::max_element(frames.begin(), frames.end());
    CGameApp app;
    NewGameFromTitle newGame(host, app);
    ProbeTask probe;
    probe.onDraw = [&](int frame) {
        if (!newGame.storyFrame) return;
        const auto f = static_cast<uint32_t>(frame - newGame.storyFrame + 1);
        if (std::find(frames.begin(), frames.end(), f) != frames.end()) pictures[f] = host.memoryWindow().picture();
        if (f == last) host.queue().PostQuit(0);
    };
    if (!app.ReadInstallInfo()) return pictures;
    host.queue().Clear();
    app.GetTaskList().Add(&newGame, NewGameFromTitle::kPriority);
    app.GetTaskList().Add(&probe, 0x80000000);
    app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    return pictures;
}
