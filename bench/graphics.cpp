// Per-frame surface work at 800 x 600 in every display format, each figure set against a
// memcpy of one frame of the same format measured in the same run and printed with its goal.
#include <benchmark/benchmark.h>
#include <immintrin.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/graphics/BlendKernels.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "bench/ChosenTier.h"
#include "bench/MedianTimes.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

// Three 800 x 600 surfaces in one format: from and to are the sources, out receives every result.
struct Frames {
    explicit Frames(int format)
    {
        for (auto* s : {&from, &to, &out}) s->Allocate(kWidth, kHeight, format, CDirectDrawSurface::kSystemMemory);
        for (int y = 0; y < kHeight; ++y) {
            // Filled across the whole pitch, so any padding at row ends is set too; the two
            // patterns differ so that blending them is not trivial.
            for (int x = 0; x < from.GetPitch(); ++x) {
                from.Row(y)[x] = uint8_t(x * 7 + y);
                to.Row(y)[x] = uint8_t(x * 3 + y * 5);
            }
        }
        map.resize(size_t(kWidth) * kHeight);
        // One byte per pixel; i * 31 wraps modulo 256, so pixel 9 gets 279 - 256 = 23.
        for (size_t i = 0; i < map.size(); ++i) map[i] = uint8_t(i * 31);
        // The same map becomes the alpha plane of to, so operations reading it see per-pixel
        // values.
        to.GetAlphaPlane()->SetData(map.data(), uint32_t(map.size()));
    }
    CDirectDrawSurface from, to, out;
    std::vector<uint8_t> map;
};

void Memcpy(benchmark::State& state, int format)
{
    Frames f(format);
    // Pitch times height: the bytes of one whole frame, padding included.
    const size_t bytes = size_t(f.out.GetPitch()) * kHeight;
    for (auto _ : state) {
        std::memcpy(f.out.Pixels(), f.to.Pixels(), bytes);
        benchmark::ClobberMemory();
    }
}

// The least a constant cross-fade can cost: two frames read, their bytes added, one frame
// written, 32 bytes at a time. Shows how much of the cross-fade is memory traffic.
__attribute__((target("avx2"))) void AddFrames(benchmark::State& state, int format)
{
    // This function calls the intrinsics itself rather than the blend kernels, so MIRTH_BENCH_TIER
    // does not change its figure.
    Frames f(format);
    const size_t bytes = size_t(f.out.GetPitch()) * kHeight;
    for (auto _ : state) {
        auto* out = reinterpret_cast<__m256i*>(f.out.Pixels());
        const auto* a = reinterpret_cast<const __m256i*>(f.from.Pixels());
        const auto* b = reinterpret_cast<const __m256i*>(f.to.Pixels());
        // Only whole 32-byte blocks are added; a tail of bytes % 32 is left as it was. Unaligned
        // loads and stores ask no alignment of the surfaces.
        for (size_t i = 0; i < bytes / 32; ++i)
            _mm256_storeu_si256(out + i, _mm256_add_epi8(_mm256_loadu_si256(a + i), _mm256_loadu_si256(b + i)));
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
    // Differs from AlphaBlt only in the last argument, 1 against 2.
    for (auto _ : state) f.out.Blt(0, 0, kWidth, kHeight, &f.to, 0, 0, 1);
}

void FillRectBlend(benchmark::State& state, int format)
{
    Frames f(format);
    for (auto _ : state) f.out.FillRectBlend(0, 0, kWidth, kHeight, 100, 200, 120, 40);
}

void TintAll(benchmark::State& state, int format)
{
    Frames f(format);
    for (auto _ : state) f.out.TintAll(160, 30, 60, 220);
}

struct Operation {
    const char* name;
    void (*run)(benchmark::State&, int);
    double goal16, goalBytes;  // most multiples of memcpy in 16-bit and in byte formats; 0: none
};

// AddFrames has no goal; it is printed as the floor memory traffic sets for the cross-fades.
const Operation kOperations[] = {
    {"AddFrames", AddFrames, 0.0, 0.0},
    {"CrossFadeConstant", CrossFadeConstant, 3.0, 1.5}, {"CrossFadeMap", CrossFadeMap, 3.0, 2.5},
    {"AlphaBlt", AlphaBlt, 3.0, 2.5},                   {"KeyedBlt", KeyedBlt, 2.0, 2.0},
    {"FillRectBlend", FillRectBlend, 3.0, 0.0},         {"TintAll", TintAll, 3.0, 0.0},
};
// Format numbers passed to Allocate; 565 and 555 are judged by goal16, the others by goalBytes.
constexpr int kFormats[] = {8888, 888, 565, 555};

}  // namespace

int main(int argc, char** argv)
{
    for (int format : kFormats) {
        const std::string suffix = std::string("/").append(std::to_string(format));
        // Each format's baseline is registered as memcpy/<format>, the name main looks up
        // afterwards.
        benchmark::RegisterBenchmark(("memcpy" + suffix).c_str(), Memcpy, format);
        for (const Operation& op : kOperations)
            benchmark::RegisterBenchmark(std::string(op.name).append(suffix).c_str(), op.run, format);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !ApplyChosenTier()) return 1;
    MedianTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nblend kernels: %s; processor time against memcpy of the same frame\n", ActiveBlendKernels().name);
    std::printf("%-24s %10s %10s %8s %6s\n", "operation", "ns", "memcpy ns", "ratio", "goal");
    for (int format : kFormats) {
        const std::string suffix = std::string("/").append(std::to_string(format));
        // Times are in nanoseconds, the default unit, as the table header says.
        const double baseline = reporter.Time("memcpy" + suffix);
        for (const Operation& op : kOperations) {
            const double time = reporter.Time(std::string(op.name).append(suffix));
            // Rows whose operation or baseline did not run are skipped.
            if (time <= 0 || baseline <= 0) continue;
            // CrossFadeMap/565 at 2100 ns against 600 ns of memcpy would be 3.50x, above goal 3.0,
            // so the row would end in short.
            const double goal = format == 565 || format == 555 ? op.goal16 : op.goalBytes;
            std::printf("%-24s %10.0f %10.0f %7.2fx", std::string(op.name).append(suffix).c_str(), time, baseline, time / baseline);
            if (goal > 0) std::printf(" %5.1fx%s", goal, time / baseline > goal ? "  short" : "");
            std::printf("\n");
        }
    }
    benchmark::Shutdown();
    return 0;
}
