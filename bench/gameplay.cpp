// Skip mode through a long story of read text: the whole engine (frame loop, game-play task,
// message window, scene, presentation) on the headless back end, in frames per second.
// The story is played once in skip mode to mark every page read, then jumps back to its
// start; the second pass, over read text only, is the one timed. Goal: 2000 frames per
// second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "game/engine/CGameApp.h"
#include "game/persist/SystemData.h"
#include "game/script/ScriptContext.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine/NewGameFromTitle.h"
#include "tests/engine/ProbeTask.h"
#include "tests/engine/TestInstall.h"

namespace {

constexpr int kPages = 2000;

std::string LongStory()
{
    std::string text = "[top]\r\n";
    for (int i = 0; i < kPages; ++i)
        text += "This is page " + std::to_string(i) + " of the story, a line of text that was read before.\r\n<KW>\r\n";
    text += "<Inc day>\r\n<If top,day=2>\r\n#\r\n";
    return text;
}

void SkipThroughReadText(benchmark::State& state)
{
    platform::HeadlessHost host;
    TestInstall install({{"main.txt", LongStory()}});
    int frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        CGameApp app;
        NewGameFromTitle newGame(host, app);
        ProbeTask probe;
        bool secondPass = false;
        int startFrame = 0;
        auto start = std::chrono::steady_clock::now();
        probe.onFrame = [&](int frame) {
            if (!newGame.storyFrame) return;
            SystemData& system = app.GetSaveData().System();
            CGameMain* game = app.GetGameMain();
            if (frame == newGame.storyFrame) {
                system.skipUnread = 1;  // the first pass marks every page read
                host.queue().Post(MSG{nullptr, WM_KEYUP, VK_CONTROL, 0});
            }
            if (!game->IsRunning()) {
                host.queue().PostQuit(0);  // the story ended and went back to the title
                return;
            }
            if (!secondPass && game->GetContext().LineIndex() <= 3 && frame > newGame.storyFrame + 10) {
                secondPass = true;
                system.skipUnread = 0;  // from here on only read text is skipped
                startFrame = frame;
                start = std::chrono::steady_clock::now();
            }
        };
        app.ReadInstallInfo();
        app.GetTaskList().Add(&newGame, NewGameFromTitle::kPriority);
        app.GetTaskList().Add(&probe, 0x80000000);
        app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        frames += probe.frames - startFrame;
        seconds += elapsed.count();
        if (!secondPass) state.SkipWithError("the story never came back to its start");
    }
    const double fps = seconds > 0 ? frames / seconds : 0;
    state.counters["frames"] = frames;
    state.counters["fps"] = fps;
    std::printf("skip mode over read text: %d frames in %.3f s, %.0f frames per second (goal 2000)\n", frames, seconds,
                fps);
}
BENCHMARK(SkipThroughReadText)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
