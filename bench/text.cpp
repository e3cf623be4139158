// One full message page (197 two-byte glyphs in 18-pixel cells, mode 4, 8888 with the alpha
// plane) with the glyph cache warm, in pages per second, set against FreeType drawing the
// same glyphs at the same request in the same run. Goal: a page in under 2 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/graphics/CAlphaPlane.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/text/CGlyphCache.h"
#include "game/text/CTextRenderer.h"
#include "platform/fonts/FreeTypeFontEngine.h"

namespace {

constexpr int kGlyphs = 197;
constexpr int kPerLine = 35;
constexpr int kCell = 18;
constexpr char kFace[] = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // "ＭＳ ゴシック"

// Lines of hiragana and kanji, each character two bytes.
std::vector<std::string> PageLines()
{
    std::vector<std::string> lines(1);
    for (int i = 0; i < kGlyphs; ++i) {
        if (int(lines.back().size()) == 2 * kPerLine) lines.emplace_back();
        const bool kana = i % 3 != 0;
        lines.back() += char(kana ? 0x82 : 0x88 + i % 5);
        lines.back() += char(kana ? 0x9F + i % 83 : 0x9F + i % 94);
    }
    return lines;
}

platform::FreeTypeFontEngine& Fonts()
{
    static platform::FreeTypeFontEngine fonts;
    return fonts;
}

void PageMode4Cached(benchmark::State& state)
{
    CGlyphCache cache(Fonts());
    CTextRenderer renderer(cache);
    CDirectDrawSurface layer;
    if (renderer.Prepare() || layer.Allocate(800, 145, 8888, CDirectDrawSurface::kSystemMemory)) {
        state.SkipWithError("no work area or surface");
        return;
    }
    renderer.SetMode(CTextRenderer::kModeAntialiasedOutlined);
    renderer.SetCellSize(kCell, kCell);
    renderer.SetFace(kFace);
    const std::vector<std::string> lines = PageLines();
    // As the message window does: the text layer is cleared to transparent black first.
    auto drawPage = [&] {
        layer.FillRect(0, 0, 800, 145, 0, 0, 0);
        layer.GetAlphaPlane()->Fill(0);
        for (size_t k = 0; k < lines.size(); ++k) {
            renderer.SetPosition(10, 4 + int(k) * 23);
            renderer.DrawString(&layer, lines[k]);
        }
    };
    drawPage();  // warms the cache
    for (auto _ : state) {
        drawPage();
        benchmark::ClobberMemory();
    }
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void PageFreeTypeOnly(benchmark::State& state)
{
    const std::vector<std::string> lines = PageLines();
    const platform::FontRequest request{kFace, 2 * kCell, 0, 0};
    for (auto _ : state) {
        for (const std::string& line : lines)
            for (size_t i = 0; i < line.size(); i += 2)
                benchmark::DoNotOptimize(Fonts().Render(request, std::string_view(line).substr(i, 2)));
    }
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(PageMode4Cached)->Unit(benchmark::kMicrosecond);
BENCHMARK(PageFreeTypeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
