// Per-frame surface work at 800 x 600, each figure set against a memcpy of one frame of the
// same format measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/graphics/BlendKernels.h"
#include "game/graphics/CDirectDrawSurface.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

struct Frames {
    explicit Frames(int format)
    {
        for (auto* s : {&from, &to, &out}) s->Allocate(kWidth, kHeight, format, CDirectDrawSurface::kSystemMemory);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < from.GetPitch(); ++x) {
                from.Row(y)[x] = uint8_t(x * 7 + y);
                to.Row(y)[x] = uint8_t(x * 3 + y * 5);
            }
        }
        map.resize(size_t(kWidth) * kHeight);
        for (size_t i = 0; i < map.size(); ++i) map[i] = uint8_t(i * 31);
        to.GetAlphaPlane()->SetData(map.data(), uint32_t(map.size()));
    }
    CDirectDrawSurface from, to, out;
    std::vector<uint8_t> map;
};

void Memcpy(benchmark::State& state, int format)
{
    Frames f(format);
    const size_t bytes = size_t(f.out.GetPitch()) * kHeight;
    for (auto _ : state) {
        std::memcpy(f.out.Pixels(), f.to.Pixels(), bytes);
        benchmark::ClobberMemory();
    }
}

void CrossFadeConstant(benchmark::State& state, int format)
{
    Frames f(format);
    for (auto _ : state) f.out.CrossFadeConstant(&f.from, 0, 0, kWidth, kHeight, &f.to, 0, 0, 100);
}

void CrossFadeMap(benchmark::State& state, int format)
{
    Frames f(format);
    for (auto _ : state) f.out.CrossFade(&f.from, &f.to, f.map.data());
}

void AlphaBlt(benchmark::State& state, int format)
{
    Frames f(format);
    for (auto _ : state) f.out.Blt(0, 0, kWidth, kHeight, &f.to, 0, 0, 2);
}

void KeyedBlt(benchmark::State& state, int format)
{
    Frames f(format);
    for (auto _ : state) f.out.Blt(0, 0, kWidth, kHeight, &f.to, 0, 0, 1);
}

// Keeps each run's processor time per iteration (other work shares the machine), so the
// table below can set it against the memcpy.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv)
{
    const char* operations[] = {"CrossFadeConstant", "CrossFadeMap", "AlphaBlt", "KeyedBlt"};
    void (*functions[])(benchmark::State&, int) = {CrossFadeConstant, CrossFadeMap, AlphaBlt, KeyedBlt};
    for (int format : {8888, 565}) {
        const std::string suffix = "/" + std::to_string(format);
        benchmark::RegisterBenchmark(("memcpy" + suffix).c_str(), Memcpy, format);
        for (int i = 0; i < 4; ++i) benchmark::RegisterBenchmark((operations[i] + suffix).c_str(), functions[i], format);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nblend kernels: %s\n%-24s %12s %12s %8s\n", ActiveBlendKernels().name, "operation", "time",
                "memcpy", "ratio");
    for (const auto& [name, time] : reporter.times) {
        const std::string format = name.substr(name.find('/'));
        const auto baseline = reporter.times.find("memcpy" + format);
        if (name.rfind("memcpy", 0) == 0 || baseline == reporter.times.end()) continue;
        std::printf("%-24s %12.0f %12.0f %7.2fx\n", name.c_str(), time, baseline->second, time / baseline->second);
    }
    benchmark::Shutdown();
    return 0;
}
