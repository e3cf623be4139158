// The installer's compressor on a 4 MiB sample shaped like game content (24-bit pictures
// with gradients and grain, script text), in MB/s next to memcpy of the same bytes; and on
// 4 MiB of random bytes, like media that is compressed already (stored after move-to-front).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "install/data/compManager.h"

namespace {

// 4 MiB (4,194,304 bytes), the size of both samples.
constexpr size_t kSampleSize = 4 << 20;

std::vector<uint8_t> GameContentSample()
{
    // A fixed seed keeps the sample identical on every run.
    std::mt19937 random(11);
    std::vector<uint8_t> sample;
    const std::string script =
        "<BG bg01,0>\r\n<Chara 1,ch01_a,400>\r\n<UpDate 1,500>\r\n"
        "\x83\x4e\x83\x8b\x83\x74\x83\x40\x81\x75\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\x81\x42\x81\x76\r\n"
        "<SndPlay voice0123,1>\r\n<Wait 30>\r\n<If G_FLAG==1,label2>\r\n";
    // Each round appends one picture of up to 1,440,000 bytes, then 2000 copies of the script;
    // rounds repeat until 4 MiB and resize trims the excess.
    while (sample.size() < kSampleSize) {
        // One 800 x 600 picture: smooth gradients with a little grain.
        for (int y = 0; y < 600 && sample.size() < kSampleSize; ++y)
            for (int x = 0; x < 800; ++x) {
                const int grain = static_cast<int>(random() % 5);
                sample.push_back(static_cast<uint8_t>(x / 4 + grain));
                sample.push_back(static_cast<uint8_t>(y / 3 + grain));
                sample.push_back(static_cast<uint8_t>((x + y) / 8));
            }
        for (int i = 0; i < 2000; ++i)
            sample.insert(sample.end(), script.begin(), script.end());
    }
    sample.resize(kSampleSize);
    return sample;
}

const std::vector<uint8_t>& Sample()
{
    // Built once on first call; each benchmark calls it before its loop, so generation is never
    // timed.
    static const std::vector<uint8_t> sample = GameContentSample();
    return sample;
}

const std::vector<uint8_t>& IncompressibleSample()
{
    // Uniform random bytes from a different seed, for the already-compressed case.
    static const std::vector<uint8_t> sample = [] {
        std::mt19937 random(12);
        std::vector<uint8_t> bytes(kSampleSize);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(random());
        return bytes;
    }();
    return sample;
}

using SampleFn = const std::vector<uint8_t>& (*)();

void Memcpy(benchmark::State& state)
{
    // The baseline copies the 4 MiB game sample; the incompressible sample has the same size, so
    // one baseline serves both.
    std::vector<uint8_t> out(Sample().size());
    for (auto _ : state) {
        std::memcpy(out.data(), Sample().data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Sample().size()));
}

void Compress(benchmark::State& state, SampleFn sample)
{
    const std::vector<uint8_t>& bytes = sample();
    size_t packedSize = 0;
    for (auto _ : state) {
        // packedSize keeps the last iteration's size for the ratio counter.
        const auto packed = compManager::Compress(bytes.data(), bytes.size());
        packedSize = packed.size();
        benchmark::DoNotOptimize(packed.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    // Packed over original size: 0.25 means the output is a quarter of the input.
    state.counters["ratio"] = double(packedSize) / double(bytes.size());
}

void Expand(benchmark::State& state, SampleFn sample)
{
    const std::vector<uint8_t>& bytes = sample();
    // Compressed once before the loop, so only expansion is timed; out is reused by every
    // iteration.
    const auto packed = compManager::Compress(bytes.data(), bytes.size());
    std::vector<uint8_t> out;
    for (auto _ : state) {
        compManager::Expand(packed.data(), packed.size(), out, bytes.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

}  // namespace

BENCHMARK(Memcpy);
// Compression runs a single iteration, so its time is one pass over 4 MiB.
BENCHMARK_CAPTURE(Compress, game_content, Sample)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Expand, game_content, Sample)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Compress, incompressible, IncompressibleSample)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Expand, incompressible, IncompressibleSample)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
