// Script engine throughput: prescan of a large script, and 100 000 logical lines of
// variable arithmetic and jumps run through RunLines. Each is printed with memcpy of the
// same bytes, measured in the same run, and the ratio between them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/script/CGameState.h"
#include "game/script/CScriptInterpreter.h"
#include "game/script/PrescanScript.h"
#include "tests/doubles/RecordingPresent.h"
#include "game/script/ScriptContext.h"
#include "platform/headless/HeadlessHost.h"

namespace {

constexpr int kLoopLines = 6;
// 100000 / 6 rounds down to 16666 rounds, 99,996 lines.
constexpr int kIterations = 100000 / kLoopLines;

// 6 logical lines per iteration; the If leaves after kIterations rounds.
const std::string& LoopScript()
{
    // Built once; Add, Mov, Mul, Mod, If and Jump are the six lines counted, and the If jumps to
    // done once i reaches kIterations.
    static const std::string text = "[top]<Add i,1>\r\n<Mov t,i>\r\n<Mul t, 3>\r\n<Mod t,7>\r\n<If done,(i>=" +
                                    std::to_string(kIterations) + ")>\r\n<Jump top>\r\n[done]<KW>\r\n#\r\n";
    return text;
}

// Bytes of the lines RunLines executes (the loop body, kIterations times).
size_t ExecutedBytes()
{
    // Prescans its own copy of the loop script only to measure the text of its first six lines.
    ScriptLines lines;
    LabelTable labels;
    PrescanScript(LoopScript(), lines, labels);
    size_t body = 0;
    // That body length times the round count is the byte count the RunLines baseline copies.
    for (int i = 0; i < kLoopLines; ++i) body += lines.Fetch(i)->text.size();
    return body * kIterations;
}

const std::string& LargeScript()
{
    static const std::string text = [] {
        std::string out;
        for (int i = 0; i < 20000; ++i) {
            out += "[l" + std::to_string(i) + "]【ミナ】\r\n";
            out += "今日はいい天気ですね。/* comment */散歩に行きましょう。\r\n<SndPlay voice01,v" + std::to_string(i) +
                   ".ogg>\r\n<If l1,(a>3),&,b=2>\r\n<KW>\r\n// note\r\n";
        }
        return out;
    }();
    return text;
}

void CopyBytes(benchmark::State& state, size_t size)
{
    std::vector<char> from(size, 'x'), to(size);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), size);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    // Multiplied in size_t before the cast to int64_t.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void BM_PrescanMemcpy(benchmark::State& state) { CopyBytes(state, LargeScript().size()); }

void BM_Prescan(benchmark::State& state)
{
    ScriptLines lines;
    LabelTable labels;
    for (auto _ : state) {
        // lines and labels are kept across iterations; the last pass's count becomes the lines
        // counter.
        PrescanScript(LargeScript(), lines, labels);
        benchmark::DoNotOptimize(lines.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LargeScript().size()));
    state.counters["lines"] = lines.Count();
}

void BM_RunLinesMemcpy(benchmark::State& state) { CopyBytes(state, ExecutedBytes()); }

void BM_RunLines(benchmark::State& state)
{
    platform::HeadlessHost host;
    auto game = std::make_unique<CGameState>();
    game->Variables().LoadDefinitions("h\r\ni,0,0,1000000\r\nt,0,0,100000000\r\n");
    auto context = std::make_unique<ScriptContext>();
    RecordingPresent recorder;
    CScriptInterpreter interpreter(*game, recorder, recorder);
    game->LoadScriptText(*context, "bench.txt", LoopScript());
    for (auto _ : state) {
        game->ResetVariables();
        context->SetLineIndex(0);
        // Reaching the KW after [done] returns WAIT_CLICK; any other result is reported as an
        // error.
        if (interpreter.RunLines(*context) != ScriptResult::WAIT_CLICK) state.SkipWithError("loop did not finish");
    }
    // kIsRate makes the library divide this total, 99,996 lines per iteration, by the elapsed
    // time.
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLoopLines * kIterations,
                                                   benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PrescanMemcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Prescan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunLinesMemcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunLines)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Stored before the base class prints, keyed by full benchmark name, per iteration in the
        // benchmark's unit; a later run with the same name replaces an earlier one.
        for (const Run& run : runs) seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio(const char* what, const char* name, const char* baseline) const
    {
        // Both sides share the millisecond unit, so the quotient has none; a missing name or a
        // zero baseline prints nothing.
        const auto a = seconds_.find(name), b = seconds_.find(baseline);
        if (a != seconds_.end() && b != seconds_.end() && b->second > 0)
            std::printf("%s: %.1fx the time of memcpy of the same bytes\n", what, a->second / b->second);
    }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Printed after all runs, when every time has been recorded.
    reporter.PrintRatio("prescan", "BM_Prescan", "BM_PrescanMemcpy");
    reporter.PrintRatio("RunLines, 100 000 lines", "BM_RunLines", "BM_RunLinesMemcpy");
    benchmark::Shutdown();
    return 0;
}
