// The baseline frame benchmarks print their figures against: one memcpy of an 800 x 600
// frame of 32-bit pixels, measured in the same run.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

inline constexpr const char* kBaseline = "BM_MemcpyFrame";

inline void BM_MemcpyFrame(benchmark::State& state)
{
    std::vector<uint8_t> from(size_t(800) * 600 * 4, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
