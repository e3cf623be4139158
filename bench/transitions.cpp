// One frame of each transition kind at 800 x 600 in 8888 and 565, run as the game runs
// it (a frame every 33 ms of a 1000 ms transition, started again when it ends), printed
// as a share of the 33 ms frame budget next to a memcpy of one frame measured in the same
// run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/base/CTaskList.h"
#include "game/base/CWindowListenerList.h"
#include "game/effects/TransitionSet.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/CEffectTables.h"
#include "platform/headless/HeadlessHost.h"
#include "bench/FrameCopyBaseline.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Each started transition lasts 1000 ms; at 33 ms a frame it ends after about 30 frames and is
// started again, so the timed frames cover every stage of it.
constexpr uint32_t kDurationMs = 1000;
// 33 ms in nanoseconds, the unit the reporter's per-iteration times come in since no benchmark
// sets another unit; 1.6 ms of CPU is 100 * 1.6e6 / 33e6, about 4.85 %.
constexpr double kFrameBudgetNs = 33.0e6;

// The environment binds to tasks, listeners, display and busy by reference and transitions is
// built from environment, so reordering these members would hand them objects not yet constructed.
struct Stage {
    platform::HeadlessHost host;
    CTaskList tasks;
    CWindowListenerList listeners;
    CDirectDrawManager display;
    int busy = 0;
    TransitionEnvironment environment{tasks, listeners, display, busy, kWidth, kHeight};
    TransitionSet transitions{environment};
    CDirectDrawSurface dest, from, to, big, overlay;

    explicit Stage(int format)
    {
        // The format is set before any surface is created here.
        display.SetFormat(format);
        for (CDirectDrawSurface* s : {&dest, &from, &to}) display.CreateSurface(s, kWidth, kHeight, 0x800);
        // Big is two frames tall and is what both scroll kinds are given besides dest.
        display.CreateSurface(&big, kWidth, 2 * kHeight, 0x800);
        display.CreateSurface(&overlay, 240, 420, 0x800);
        // Fills in 8-pixel strips one row at a time; from and to get only the first 600 rows, big
        // all 1200, with channel values truncated to eight bits.
        for (int y = 0; y < 2 * kHeight; ++y)
            for (int x = 0; x < kWidth; x += 8) {
                const auto v = uint8_t(x * 7 + y * 3);
                if (y < kHeight) {
                    from.FillRect(x, y, 8, 1, v, uint8_t(255 - v), 40);
                    to.FillRect(x, y, 8, 1, 30, v, uint8_t(v / 2));
                }
                big.FillRect(x, y, 8, 1, uint8_t(y), v, 90);
            }
        // The overlay is split into a green left half and a differently coloured right half.
        overlay.FillRect(0, 0, 120, 420, 0, 255, 0);
        overlay.FillRect(120, 0, 120, 420, 200, 80, 120);
    }
};

using Starter = std::function<CTransitionEffect&(Stage&)>;

void RunFrames(benchmark::State& state, int format, const Starter& start)
{
    // The stage and the first start are built outside the timed loop; each iteration advances the
    // virtual clock by one frame, runs the move phase and ends the frame.
    Stage stage(format);
    CTransitionEffect* effect = &start(stage);
    for (auto _ : state) {
        stage.host.virtualClock().Advance(33);
        stage.tasks.RunPhase(TASK_MOVE);
        stage.tasks.EndFrame();
        // A finished transition is started again on the same stage, so later iterations keep
        // timing a running transition.
        if (!effect->IsRunning()) effect = &start(stage);
        benchmark::ClobberMemory();
    }
}

// Built once on first call; Waip and Blind share the waip object, started with 1, 1 or 0, 0, and
// Cross2 gets only dest and to.
const std::vector<std::pair<const char*, Starter>>& Kinds()
{
    static const std::vector<std::pair<const char*, Starter>> kinds = {
        {"Cross", [](Stage& s) -> CTransitionEffect& {
             s.transitions.cross.Start(kDurationMs, &s.dest, &s.from, &s.to, 1);
             return s.transitions.cross;
         }},
        {"Cross2", [](Stage& s) -> CTransitionEffect& {
             s.transitions.cross2.Start(kDurationMs, &s.dest, &s.to, 1);
             return s.transitions.cross2;
         }},
        {"NoiseC", [](Stage& s) -> CTransitionEffect& {
             s.transitions.noiseC.Start(kDurationMs, &s.dest, &s.from, &s.to, 1);
             return s.transitions.noiseC;
         }},
        {"Waip", [](Stage& s) -> CTransitionEffect& {
             s.transitions.waip.Start(kDurationMs, 1, 1, &s.dest, &s.from, &s.to, 1);
             return s.transitions.waip;
         }},
        {"Blind", [](Stage& s) -> CTransitionEffect& {
             s.transitions.waip.Start(kDurationMs, 0, 0, &s.dest, &s.from, &s.to, 1);
             return s.transitions.waip;
         }},
        {"Scroll", [](Stage& s) -> CTransitionEffect& {
             s.transitions.scroll.Start(kDurationMs, 0, 0, 0, kHeight, &s.dest, &s.big, 1);
             return s.transitions.scroll;
         }},
        {"Scroll2", [](Stage& s) -> CTransitionEffect& {
             s.transitions.scroll2.Start(kDurationMs, 0, 0, 0, kHeight, &s.dest, &s.big, 1, 280, 160, &s.overlay);
             return s.transitions.scroll2;
         }},
        {"Zoom", [](Stage& s) -> CTransitionEffect& {
             s.transitions.zoom.Start(kDurationMs, 0.0f, 1024.0f, &s.dest, &s.to, 1);
             return s.transitions.zoom;
         }},
        {"ZoomR", [](Stage& s) -> CTransitionEffect& {
             s.transitions.zoomR.Start(kDurationMs, 0.0f, 1024.0f, &s.dest, &s.to, 1);
             return s.transitions.zoomR;
         }},
    };
    return kinds;
}

// The usual console table, then each kind's frame as a share of the frame budget.
class BudgetReporter : public benchmark::ConsoleReporter {
public:
    // Prints the normal table first, then keeps wall and CPU time of each run without an error for
    // Finalize.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred)
                times_.push_back({run.benchmark_name(), run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()});
    }

    // Runs after all benchmarks; 100 * t / kFrameBudgetNs turns each stored time into a share of
    // the frame budget.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // On a shared machine the wall time also counts other programs' turns; the CPU
        // time is what the frame itself costs.
        std::printf("\nOne frame against the 33 ms frame budget (goal: under 5 %%, 1.6 ms, in 8888):\n");
        std::printf("  %-22s %9s %8s %9s %8s\n", "", "wall us", "budget", "cpu us", "budget");
        for (const Time& t : times_)
            std::printf("  %-22s %9.1f %7.2f%% %9.1f %7.2f%%%s\n", t.name.c_str(), t.wall / 1000.0,
                        100.0 * t.wall / kFrameBudgetNs, t.cpu / 1000.0, 100.0 * t.cpu / kFrameBudgetNs,
                        t.name == kBaseline ? "  (memcpy of one 8888 frame)" : "");
    }

private:
    struct Time {
        std::string name;
        double wall, cpu;  // nanoseconds per iteration
    };
    std::vector<Time> times_;  // in run order
};

}  // namespace

int main(int argc, char** argv)
{
    g_effectTables.Build(kWidth, kHeight);
    // The baseline is registered first, then 9 kinds in 8888 and 565, giving names such as
    // BM_Cross/8888 and 19 benchmarks in all.
    benchmark::RegisterBenchmark(kBaseline, BM_MemcpyFrame);
    for (const int format : {8888, 565})
        for (const auto& [name, start] : Kinds())
            benchmark::RegisterBenchmark(("BM_" + std::string(name) + "/" + std::to_string(format)).c_str(),
                                         [format, start = start](benchmark::State& state) {
                                             RunFrames(state, format, start);
                                         });
    benchmark::Initialize(&argc, argv);
    // Unrecognized command-line arguments end the program with status 1 before any run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
