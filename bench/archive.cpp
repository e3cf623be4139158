// LZSS decoding of text-like, picture-like and random streams set against the textbook ring
// decoder on the same streams, and CArchive::Read of a large entry in MB/s next to memcpy of
// the same output measured in the same run (ratio = speed / memcpy speed).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/resources/CArchive.h"
#include "game/resources/LzssDecoder.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessHost.h"
#include "tools/mirth-arc/LzssEncoder.h"
#include "bench/ChosenTier.h"
#include "bench/MedianTimes.h"
#include "tests/common/TextbookLzssDecoder.h"

namespace {

// 4 << 20 is 4 MiB (4,194,304 bytes): the decoded size each decode benchmark writes, and the entry
// size in the archive benchmark.
constexpr size_t kOutputSize = 4 << 20;

// A stream shaped like compressed content: about half literals, references of every
// length to recent bytes.
std::vector<uint8_t> SyntheticStream(size_t outputSize)
{
    // A fixed seed makes the stream identical on every run, so figures from separate runs compare.
    std::mt19937 random(7);
    std::vector<uint8_t> stream;
    size_t produced = 0;
    // The size is checked once per group of eight items, so production can pass outputSize by up
    // to eight references of 18 bytes.
    while (produced < outputSize) {
        // Each flag bit is random, so about half of the eight items after the flag byte are
        // literals (bit set) and half references (bit clear), lowest bit first.
        const uint8_t flags = static_cast<uint8_t>(random());
        stream.push_back(flags);
        for (int bit = 0; bit < 8; ++bit) {
            if (flags & (1 << bit)) {
                stream.push_back(static_cast<uint8_t>('a' + random() % 26));
                ++produced;
            } else {
                // A reference is two bytes: the low eight bits of position, then bits 8 to 11 of
                // position in the high nibble and length in the low one. Were position 0x5A3 and
                // length 9, that gives 0xA3 then 0x59.
                const unsigned position = random() % lzss::kRingSize;
                const unsigned length = random() % 16;
                stream.push_back(static_cast<uint8_t>(position));
                stream.push_back(static_cast<uint8_t>(((position >> 4) & 0xF0) | length));
                // A length nibble of 0 to 15 counts as 3 to 18 output bytes.
                produced += length + 3;
            }
        }
    }
    return stream;
}

// Script-like text: lines of a small vocabulary with numbers, as scenario files are.
std::vector<uint8_t> TextLike(size_t size)
{
    // Index 9 also closes every line, so a line is one random entry, a number below 500 and this
    // closer.
    static const char* const words[] = {"<BG ",  "<Chara ", "<UpDate ", "<SndPlay voice", "<Wait ", "\x81\x75",
                                        "\x82\xb1\x82\xf1", "\x82\xc9\x82\xbf", "\x81\x42\x81\x76", ">\r\n"};
    std::mt19937 random(3);
    std::string text;
    while (text.size() < size) {
        text += words[random() % 10];
        text += std::to_string(random() % 500);
        text += words[9];
    }
    // The last line is cut where size is reached.
    text.resize(size);
    return {text.begin(), text.end()};
}

// A 24-bit picture: smooth gradients with grain and flat colour-key areas.
std::vector<uint8_t> PictureLike(size_t size)
{
    std::mt19937 random(5);
    std::vector<uint8_t> picture;
    // A row is 800 pixels of three bytes (2400 bytes) and the size is checked per row, so 4 MiB
    // takes 1748 rows and resize trims the 896 extra bytes.
    for (int y = 0; picture.size() < size; ++y)
        for (int x = 0; x < 800; ++x) {
            // Tiles of 64 x 64 pixels are flat where tile column plus tile row is a multiple of 3;
            // those pixels are the bytes 0, 255, 0.
            const bool flat = (x / 64 + y / 64) % 3 == 0;
            const int grain = static_cast<int>(random() % 3);
            picture.push_back(flat ? 0 : static_cast<uint8_t>(x / 4 + grain));
            picture.push_back(flat ? 255 : static_cast<uint8_t>(y / 3 + grain));
            picture.push_back(flat ? 0 : static_cast<uint8_t>((x + y) / 8));
        }
    picture.resize(size);
    return picture;
}

// The three compressed inputs, built once on first use and shared by every decode benchmark and
// the summary in main.
struct Streams {
    std::vector<uint8_t> text, picture, random;
    static const Streams& Get()
    {
        static const Streams streams = [] {
            Streams s;
            // Text and picture go through the tool's encoder; the random stream is written
            // directly in compressed form, with references picked at random rather than by
            // matching.
            const auto text = TextLike(kOutputSize), picture = PictureLike(kOutputSize);
            s.text = lzss::Encode(text.data(), text.size());
            s.picture = lzss::Encode(picture.data(), picture.size());
            s.random = SyntheticStream(kOutputSize);
            return s;
        }();
        return streams;
    }
};

// Adds MB/s, memcpy MB/s over the same bytes and their ratio to the benchmark's output.
void ReportAgainstMemcpy(benchmark::State& state, size_t bytes, double seconds)
{
    // Runs after the timed loop, with as many memcpy iterations as the benchmark had, so both
    // figures cover the same bytes.
    std::vector<uint8_t> source(bytes, 1), target(bytes);
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < state.iterations(); ++i) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    const double memcpySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Megabytes of 10^6 bytes: 4,194,304 bytes over 100 iterations are about 419 MB.
    const double total = static_cast<double>(bytes) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["MB/s"] = total / seconds;
    state.counters["memcpy_MB/s"] = total / memcpySeconds;
    // Speed over memcpy speed reduces to memcpy time over benchmark time: 2 s against 0.1 s of
    // memcpy gives 0.05.
    state.counters["ratio"] = memcpySeconds / seconds;
}

using DecodeFn = size_t (*)(const uint8_t*, size_t, uint8_t*, size_t);

// kind is a pointer to member, so one function serves all three streams; Streams::Get runs before
// the loop, so building the streams is never timed.
void DecodeStream(benchmark::State& state, DecodeFn decode, const std::vector<uint8_t> Streams::*kind)
{
    const std::vector<uint8_t>& stream = Streams::Get().*kind;
    std::vector<uint8_t> output(kOutputSize);
    for (auto _ : state) {
        // The returned length is ignored and every iteration overwrites the same output buffer.
        decode(stream.data(), stream.size(), output.data(), output.size());
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    // Bytes are counted as decoded output, not stream input, so the rates compare across the three
    // kinds.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kOutputSize));
}

// Appends v lowest byte first: 0x01020304 becomes 04 03 02 01.
void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// One archive of a single large entry, stored (range 0) or compressed (range 1).
void BM_ArchiveRead(benchmark::State& state)
{
    platform::HeadlessHost host;
    const bool compressed = state.range(0) != 0;
    // The stored case is plain 'x' bytes of the final size; the compressed case reuses the
    // synthetic stream.
    const std::vector<uint8_t> data = compressed ? SyntheticStream(kOutputSize) : std::vector<uint8_t>(kOutputSize, 'x');
    std::vector<uint8_t> image;
    PutLe32(image, 1);
    PutLe32(image, compressed ? 1 : 0);
    // The entry name is zero-padded to 32 bytes.
    std::vector<uint8_t> name(32, 0);
    std::memcpy(name.data(), "big.bmp", 7);
    image.insert(image.end(), name.begin(), name.end());
    PutLe32(image, kOutputSize);
    PutLe32(image, static_cast<uint32_t>(data.size()));
    // Equals the offset at which the data is appended next: 8 bytes of the first two fields plus
    // 44 for the entry (32 name bytes and three 4-byte fields).
    PutLe32(image, 8 + 44);
    image.insert(image.end(), data.begin(), data.end());

    // mkstemp rewrites the X's in place, so the template must be a writable array, not a string
    // literal.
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
    // Timed by hand over the whole loop so ReportAgainstMemcpy gets the seconds of all iterations
    // together.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!archive.Read("big.bmp", output.data())) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(output.data());
    }
    ReportAgainstMemcpy(state, kOutputSize,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // Deletes the temporary archive once the counters are set.
    std::remove(path);
}
// Argument 0 measures the stored entry, 1 the compressed one.
BENCHMARK(BM_ArchiveRead)->Arg(0)->Arg(1)->ArgName("compressed")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Name and stream member pairs, walked twice: to register the benchmarks and to print the
    // summary.
    const std::pair<const char*, const std::vector<uint8_t> Streams::*> kinds[] = {
        {"text", &Streams::text}, {"picture", &Streams::picture}, {"random", &Streams::random}};
    for (const auto& [name, kind] : kinds) {
        // Registered at run time because the names are built from the kinds; the extra arguments
        // are passed to DecodeStream after the state.
        benchmark::RegisterBenchmark((std::string("BM_LzssDecode/") + name).c_str(), DecodeStream, lzss::Decode, kind)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_TextbookLzssDecode/") + name).c_str(), DecodeStream,
                                     TextbookLzssDecode, kind)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    // Registration precedes Initialize so command line filters apply to these benchmarks; a tier
    // this processor cannot run ends with exit status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !ApplyChosenTier()) return 1;
    MedianTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* tier = std::getenv("MIRTH_BENCH_TIER");
    std::printf("\nLZSS decoding of %zu bytes (vector tier: %s), speed against the textbook ring decoder (goal: at least "
                "5x):\n",
                kOutputSize, tier && *tier ? tier : "the processor's widest");
    for (const auto& [name, kind] : kinds) {
        // Times are in milliseconds, the unit set at registration; textbook / fast is how many
        // times faster the fast decoder is, and under 5 the row is marked short.
        const double fast = reporter.Time(std::string("BM_LzssDecode/") + name);
        const double textbook = reporter.Time(std::string("BM_TextbookLzssDecode/") + name);
        // A benchmark filtered out or failed yields 0, so its row is left out.
        if (fast <= 0 || textbook <= 0) continue;
        std::printf("  %-8s stream %8zu bytes  %7.2f ms  textbook %7.2f ms  %5.2fx%s\n", name,
                    (Streams::Get().*kind).size(), fast, textbook, textbook / fast, textbook / fast < 5.0 ? "  short" : "");
    }
    benchmark::Shutdown();
    return 0;
}
