// LZSS decoding and CArchive::Read of a large entry, each reported in MB/s next to memcpy
// of the same output measured in the same run (ratio = speed / memcpy speed).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game/resources/CArchive.h"
#include "game/resources/LzssDecoder.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessHost.h"

namespace {

constexpr size_t kOutputSize = 4 << 20;

// A stream shaped like compressed content: about half literals, references of every
// length to recent bytes.
std::vector<uint8_t> SyntheticStream(size_t outputSize)
{
    std::mt19937 random(7);
    std::vector<uint8_t> stream;
    size_t produced = 0;
    while (produced < outputSize) {
        const uint8_t flags = static_cast<uint8_t>(random());
        stream.push_back(flags);
        for (int bit = 0; bit < 8; ++bit) {
            if (flags & (1 << bit)) {
                stream.push_back(static_cast<uint8_t>('a' + random() % 26));
                ++produced;
            } else {
                const unsigned position = random() % lzss::kRingSize;
                const unsigned length = random() % 16;
                stream.push_back(static_cast<uint8_t>(position));
                stream.push_back(static_cast<uint8_t>(((position >> 4) & 0xF0) | length));
                produced += length + 3;
            }
        }
    }
    return stream;
}

// Adds MB/s, memcpy MB/s over the same bytes and their ratio to the benchmark's output.
void ReportAgainstMemcpy(benchmark::State& state, size_t bytes, double seconds)
{
    std::vector<uint8_t> source(bytes, 1), target(bytes);
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < state.iterations(); ++i) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    const double memcpySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double total = static_cast<double>(bytes) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["MB/s"] = total / seconds;
    state.counters["memcpy_MB/s"] = total / memcpySeconds;
    state.counters["ratio"] = memcpySeconds / seconds;
}

void BM_LzssDecode(benchmark::State& state)
{
    const std::vector<uint8_t> stream = SyntheticStream(kOutputSize);
    std::vector<uint8_t> output(kOutputSize);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        lzss::Decode(stream.data(), stream.size(), output.data(), output.size());
        benchmark::DoNotOptimize(output.data());
    }
    ReportAgainstMemcpy(state, kOutputSize,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}
BENCHMARK(BM_LzssDecode)->Unit(benchmark::kMillisecond);

void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// One archive of a single large entry, stored (range 0) or compressed (range 1).
void BM_ArchiveRead(benchmark::State& state)
{
    platform::HeadlessHost host;
    const bool compressed = state.range(0) != 0;
    const std::vector<uint8_t> data = compressed ? SyntheticStream(kOutputSize) : std::vector<uint8_t>(kOutputSize, 'x');
    std::vector<uint8_t> image;
    PutLe32(image, 1);
    PutLe32(image, compressed ? 1 : 0);
    std::vector<uint8_t> name(32, 0);
    std::memcpy(name.data(), "big.bmp", 7);
    image.insert(image.end(), name.begin(), name.end());
    PutLe32(image, kOutputSize);
    PutLe32(image, static_cast<uint32_t>(data.size()));
    PutLe32(image, 8 + 44);
    image.insert(image.end(), data.begin(), data.end());

    char path[] = "/tmp/bench-archive-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, image.data(), image.size()) != static_cast<ssize_t>(image.size())) {
        state.SkipWithError("cannot write the archive");
        return;
    }
    close(fd);
    CArchive archive;
    archive.SetKey("");
    archive.Open(platform::EnginePath(path).c_str());
    std::vector<uint8_t> output(kOutputSize);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!archive.Read("big.bmp", output.data())) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(output.data());
    }
    ReportAgainstMemcpy(state, kOutputSize,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::remove(path);
}
BENCHMARK(BM_ArchiveRead)->Arg(0)->Arg(1)->ArgName("compressed")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
