// Eight streaming Ogg Vorbis sounds playing, looped, through the sound buffers, their
// refill timers and the mixer, in CPU time per second of audio produced; next to it,
// libvorbisfile alone decoding the same eight streams for the same second. The difference
// is the sound path's own cost ("beyond_decoding", in percent of one core; run both).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/sound/CSoundBuffer.h"
#include "game/sound/CSoundManager.h"
#include "platform/VorbisFile.h"
#include "platform/headless/HeadlessHost.h"

namespace {

constexpr int kStreams = 8;
constexpr long kBytesPerSecond = 44100 * 4;

const std::vector<uint8_t>& Tone()
{
    static const std::vector<uint8_t> tone = [] {
        std::ifstream in(std::string(MIRTH_SOUND_DATA) + "/tone3s.ogg", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return tone;
}

double ProcessCpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// One Ogg file in memory, read through the library's callbacks.
struct MemorySource {
    const std::vector<uint8_t>* bytes;
    size_t position = 0;

    static size_t Read(void* ptr, size_t size, size_t count, void* source)
    {
        auto* self = static_cast<MemorySource*>(source);
        const size_t length = std::min(size * count, self->bytes->size() - self->position);
        std::memcpy(ptr, self->bytes->data() + self->position, length);
        self->position += length;
        return size ? length / size : 0;
    }
    static int Seek(void* source, int64_t offset, int origin)
    {
        auto* self = static_cast<MemorySource*>(source);
        const int64_t base = origin == 0 ? 0 : origin == 1 ? int64_t(self->position) : int64_t(self->bytes->size());
        if (base + offset < 0 || base + offset > int64_t(self->bytes->size()))
            return -1;
        self->position = size_t(base + offset);
        return 0;
    }
    static long Tell(void* source) { return long(static_cast<MemorySource*>(source)->position); }
};

// Per second of audio: CPU seconds libvorbisfile takes for the eight streams, kept for
// the playing benchmark's comparison.
double g_decodeSecondsPerSecond = 0;

void VorbisfileAlone(benchmark::State& state)
{
    std::array<MemorySource, kStreams> sources;
    std::array<platform::VorbisFile, kStreams> files;
    platform::VorbisCallbacks callbacks;
    callbacks.read = &MemorySource::Read;
    callbacks.seek = &MemorySource::Seek;
    callbacks.tell = &MemorySource::Tell;
    for (int i = 0; i < kStreams; ++i) {
        sources[i].bytes = &Tone();
        if (files[i].Open(&sources[i], callbacks) != 0) {
            state.SkipWithError("the tone does not open");
            return;
        }
    }
    std::vector<char> pcm(kBytesPerSecond);
    const double start = ProcessCpuSeconds();
    for (auto _ : state) {
        for (auto& file : files) {
            for (long done = 0; done < kBytesPerSecond;) {
                const long got = file.Read(pcm.data() + done, int(kBytesPerSecond - done));
                if (got <= 0)
                    file.PcmSeek(0);
                else
                    done += got;
            }
        }
        benchmark::DoNotOptimize(pcm.data());
    }
    g_decodeSecondsPerSecond = (ProcessCpuSeconds() - start) / double(state.iterations());
    state.counters["cpu_percent"] = g_decodeSecondsPerSecond * 100;
}

void EightStreamsPlaying(benchmark::State& state)
{
    platform::HeadlessHost host;
    CSoundManager manager;
    manager.Init(host.audio(), host.timers());
    std::array<CSoundBuffer, kStreams> buffers;
    for (auto& buffer : buffers) {
        if (manager.CreateBuffer(&buffer, Tone().data(), Tone().size(), CSoundManager::kStreaming) != 0 ||
            buffer.Play(1) != 0) {
            state.SkipWithError("a stream does not play");
            return;
        }
    }
    const double start = ProcessCpuSeconds();
    size_t loud = 0;
    for (auto _ : state) {
        // One second: two refills of every ring, then the mix of what played.
        host.virtualClock().Advance(1000);
        const std::vector<int16_t> mixed = host.clockedAudio().TakeOutput();
        loud += size_t(std::count_if(mixed.begin(), mixed.end(), [](int16_t s) { return s != 0; }));
        benchmark::DoNotOptimize(mixed.data());
    }
    const double perSecond = (ProcessCpuSeconds() - start) / double(state.iterations());
    state.counters["cpu_percent"] = perSecond * 100;
    state.counters["beyond_decoding"] = (perSecond - g_decodeSecondsPerSecond) * 100;
    if (loud == 0)
        state.SkipWithError("the mix stayed silent");
}

}  // namespace

BENCHMARK(VorbisfileAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EightStreamsPlaying)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
