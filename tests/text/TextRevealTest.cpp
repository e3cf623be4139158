#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/graphics/CDirectDrawSurface.h"
#include "game/text/CTextReveal.h"
#include "game/text/PageText.h"
#include "tests/graphics/SurfaceFixture.h"

namespace {

struct RevealFixture {
    std::array<uint8_t, text_page::kSize> bytes{};
    std::unique_ptr<CDirectDrawSurface> source = MakeSurface(8888, 800, 145);
    std::unique_ptr<CDirectDrawSurface> target = MakeSurface(8888, 800, 145);
    CTextReveal reveal;

    explicit RevealFixture(int glyphs)
    {
        ClearPage(Page());
        AppendText(Page(), TextStyle{}, std::string(size_t(glyphs), 'a'), {}, nullptr);
        // Every glyph cell of the source is lit and opaque.
        source->FillRect(0, 0, 800, 145, 200, 100, 50);
        source->GetAlphaPlane()->Fill(255);
    }
    TextPage Page() { return TextPage(bytes.data()); }
    // Glyphs whose cell reached the target.
    int Shown()
    {
        int shown = 0;
        for (int i = 0; i < Page().GlyphCount(); ++i) {
            const GlyphRecord g = Page().Glyph(i);
            shown += target->GetAlphaPlane()->Row(g.y)[g.x] == 255;
        }
        return shown;
    }
};

TEST(TextReveal, OneGlyphPerIntervalOfVirtualTime)
{
    RevealFixture f(5);
    f.reveal.StartReveal(f.Page(), 1, 60, 1000);  // textSpeed 3, the first glyph already shown
    std::vector<int> shownAt;
    for (uint32_t t = 1000; t <= 1400; t += 10) {
        const int before = f.Shown();
        const bool done = f.reveal.RevealStep(f.Page(), t, *f.source, *f.target);
        if (f.Shown() > before) shownAt.push_back(int(t - 1000));
        if (done) break;
    }
    // A glyph starts every 60 ms and shows on the frame after its start.
    EXPECT_EQ(shownAt, (std::vector<int>{10, 70, 130, 190}));
    EXPECT_EQ(f.Shown(), 4);  // the glyph before the start was never copied
    EXPECT_TRUE(f.reveal.IsDone());
}

TEST(TextReveal, NoIntervalShowsThePageInOneFrame)
{
    RevealFixture f(40);
    f.reveal.StartReveal(f.Page(), 0, 0, 0);
    EXPECT_TRUE(f.reveal.RevealStep(f.Page(), 0, *f.source, *f.target));
    EXPECT_EQ(f.Shown(), 40);
}

TEST(TextReveal, LongPagesStopAtTheTable)
{
    RevealFixture f(text_page::kMaxGlyphs);
    f.reveal.StartReveal(f.Page(), 0, 20, 0);
    EXPECT_EQ(f.reveal.Waiting(), CTextReveal::kEntries);
}

}  // namespace
