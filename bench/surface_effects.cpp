// Per-frame cost of the special surface operations at 800 x 600 in 8888, each printed
// against a memcpy of one frame measured in the same run and next to its goal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/CEffectTables.h"
#include "bench/FrameCopyBaseline.h"
#include "bench/ChosenTier.h"
#include "bench/MedianTimes.h"

namespace {

// Main builds the effect tables for this same frame size before any run.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::unique_ptr<CDirectDrawSurface> MakeSurface(int width, int height)
{
    auto s = std::make_unique<CDirectDrawSurface>();
    // Any nonzero status from Allocate makes the helper return nullptr instead of a half-made
    // surface.
    if (s->Allocate(width, height, 8888, CDirectDrawSurface::kSystemMemory) != 0) return nullptr;
    return s;
}

// A surface with varied pixels and, where asked, a plane mixing opaque, partial and empty.
std::unique_ptr<CDirectDrawSurface> MakePicture(int width, int height)
{
    auto s = MakeSurface(width, height);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = s->Row(y);
        uint8_t* alpha = s->GetAlphaPlane()->Row(y);
        for (int x = 0; x < width; ++x) {
            // Each byte is the coordinate mix truncated to eight bits, so x = 40, y = 10, k = 1
            // gives 280 + 30 + 50 = 360, stored as 104.
            for (int k = 0; k < 4; ++k) row[4 * x + k] = uint8_t(x * 7 + y * 3 + k * 50);
            // At width 800, columns 0 to 99 get alpha 0, columns 100 to 199 get their own index as
            // a partial alpha, and the rest are opaque.
            alpha[x] = x < width / 8 ? 0 : x < width / 4 ? uint8_t(x) : 255;
        }
    }
    return s;
}

void BM_RotateZoom(benchmark::State& state)
{
    auto src = MakePicture(kWidth, kHeight), dst = MakeSurface(kWidth, kHeight);
    for (auto _ : state) {
        dst->RotateZoom(0, 0, kWidth / 2, kHeight / 2, src.get(), 100, 1100.0f);
        // Makes the compiler treat the surface writes as observable, so the loop body cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
}

void BM_ZoomAlphaBlt(benchmark::State& state)
{
    auto src = MakePicture(kWidth / 2, kHeight / 2), dst = MakePicture(kWidth, kHeight);
    for (auto _ : state) {
        // With that drawn size the area sits centred: (800 - 600) / 2 = 100 and (600 - 450) / 2 =
        // 75.
        dst->ZoomAlphaBlt(100, 75, src.get(), 1536.0f);  // 600 x 450 drawn
        benchmark::ClobberMemory();
    }
}

void BM_StretchAdd(benchmark::State& state)
{
    // The 200 x 150 source is stretched four times each way to cover the whole frame.
    auto src = MakePicture(kWidth / 4, kHeight / 4), dst = MakePicture(kWidth, kHeight);
    for (auto _ : state) {
        dst->StretchAdd(0, 0, kWidth, kHeight, src.get());
        benchmark::ClobberMemory();
    }
}

void BM_Noise(benchmark::State& state)
{
    auto dst = MakeSurface(kWidth, kHeight);
    for (auto _ : state) {
        dst->Noise(0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
}

// The memcpy baseline is registered here so it runs in the same process, and main divides every
// other time by it.
BENCHMARK(BM_MemcpyFrame);
BENCHMARK(BM_RotateZoom);
BENCHMARK(BM_ZoomAlphaBlt);
BENCHMARK(BM_StretchAdd);
BENCHMARK(BM_Noise);

}  // namespace

int main(int argc, char** argv)
{
    g_effectTables.Build(kWidth, kHeight);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !ApplyChosenTier()) return 1;
    MedianTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A missing or zero baseline, as when a filter skips it, leaves out the whole table instead of
    // dividing by zero.
    const double baseline = reporter.Time(kBaseline);
    if (baseline > 0) {
        // Most multiples of the frame copy each operation should take.
        const std::map<std::string, double> goals = {{"BM_ZoomAlphaBlt", 12.0}, {"BM_RotateZoom", 8.0}, {"BM_StretchAdd", 6.0}};
        std::printf("\nblend kernels: %s; processor time against memcpy of one %dx%d 8888 frame (%.1f us):\n",
                    ActiveBlendKernels().name, kWidth, kHeight, baseline / 1000.0);
        for (const std::string& name : reporter.Names()) {
            if (name == kBaseline) continue;
            const double ratio = reporter.Time(name) / baseline;
            std::printf("  %-18s %9.1f us  %6.2fx memcpy", name.c_str(), reporter.Time(name) / 1000.0, ratio);
            if (const auto goal = goals.find(name); goal != goals.end())
                std::printf("  goal %4.1fx%s", goal->second, ratio > goal->second ? "  short" : "");
            std::printf("\n");
        }
    }
    benchmark::Shutdown();
    return 0;
}
