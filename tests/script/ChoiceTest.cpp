#include <gtest/gtest.h>

#include "game/script/CPointerGlide.h"
#include "game/script/ChoiceTaking.h"
#include "tests/script/WindowFixture.h"

using namespace script_layout;

namespace {

uint32_t Pixel(const CDirectDrawSurface& s, int x, int y) { return platform::PixelToRgb(s.View(), x, y); }

TEST(Choices, RowGeometry)
{
    const struct {
        std::vector<std::string> lines;
        std::vector<int> tops;  // per entry, -1 for none
    } cases[] = {
        {{"<SltAdd 0,a,One>", "<SltAdd 1,b,Two>", "<SltAdd 2,c,Three>"}, {106, 181, 256, -1, -1}},
        {{"<SltAdd 0,a,One>"}, {180, -1, -1, -1, -1}},
        // Rows keep their entry's place; an empty entry leaves a gap.
        {{"<SltAdd 0,a,One>", "<SltAdd 3,b,Four>"}, {143, -1, -1, 368, -1}},
    };
    for (const auto& c : cases) {
        WindowFixture f;
        for (const std::string& line : c.lines) f.Run(line);
        EXPECT_EQ(f.Run("<SltRun>"), ScriptResult::CHOICE);
        EXPECT_EQ(f.context->Int(choiceCount.offset), int(c.lines.size()));
        for (int i = 0; i < CSelect::kRows; ++i) {
            const auto rect = f.select->RowRect(i);
            EXPECT_EQ(rect ? rect->top : -1, c.tops[size_t(i)]) << c.lines.size() << " captions, entry " << i;
            if (!rect) continue;
            // Bounds count as inside (a shared edge belongs to the upper row).
            EXPECT_EQ(f.select->HitRow(24, rect->top + 1), i);
            EXPECT_EQ(f.select->HitRow(776, rect->top + 74), i);
            EXPECT_EQ(f.select->HitRow(23, rect->top + 30), -1);
            EXPECT_EQ(f.select->HitRow(777, rect->top + 30), -1);
            // The row is drawn where it is hit.
            auto screen = MakeSurface(8888, 800, 600);
            f.select->DrawRows(*f.context, *screen, f.window->SystemWindow(), -1, f.renderer, f.settings);
            EXPECT_EQ(Pixel(*screen, 24 + 100, rect->top + 12), 0x32286Eu);
        }
    }
}

TEST(Choices, CaptionsReachThePageAndTheBacklog)
{
    WindowFixture f;
    f.Run({"Q", "<SltAdd 0,a,Yes>", "<SltAdd 1,No>", "<SltRun>"});
    EXPECT_EQ(RecordingBacklog::TextOf(f.Page()), "QYes\nNo\n");
    EXPECT_EQ(f.backlog.kept.back(), "QYes\nNo\n");
    // Without a label the row shows but cannot be chosen.
    EXPECT_EQ(f.select->RowStateOf(1), CSelect::kShown);
    EXPECT_EQ(f.select->HitRow(100, f.select->RowRect(0)->top + 75 + 10), -1);
    EXPECT_EQ(f.select->RowLabel(*f.context, 0), "a");
    // An entry outside the list changes nothing.
    EXPECT_EQ(f.Run("<SltAdd 7,x,Bad>"), ScriptResult::FAILED);
    EXPECT_EQ(f.Run("<SltAdd -1,x,Bad>"), ScriptResult::FAILED);
}

TEST(Choices, KeysWrapOverSelectableRows)
{
    WindowFixture f;
    f.Run({"<SltAdd 0,a,One>", "<SltAdd 1,Two>", "<SltAdd 2,c,Three>", "<SltAdd 3,d,Four>", "<SltRun>"});
    EXPECT_EQ(f.select->StepRow(-1, +1), 0);
    EXPECT_EQ(f.select->StepRow(0, -1), 3);  // Up from the first goes to the last
    EXPECT_EQ(f.select->StepRow(0, +1), 2);  // the unlabelled row is passed over
    EXPECT_EQ(f.select->StepRow(3, +1), 0);
}

TEST(Choices, MaskColoursChooseEntries)
{
    WindowFixture f;
    f.Run({"<SltMaskAdd 0,left,255,0,0>", "<SltMaskAdd 1,right,256,0,255>", "<SltMaskSet mask.bmp>"});
    EXPECT_EQ(f.Run("<SltMaskRun>"), ScriptResult::MASK_CHOICE);
    EXPECT_EQ(f.context->Int(maskChoiceCount.offset), 2);
    EXPECT_EQ(f.select->HitMask(10, 10), 0);
    EXPECT_EQ(f.select->MaskLabel(*f.context, 0), "left");
    EXPECT_EQ(f.select->HitMask(700, 10), 1);  // 256 keeps its low byte
    EXPECT_EQ(f.select->HitMask(10, 500), -1);  // white: no entry
    EXPECT_EQ(f.select->HitMask(-1, 10), -1);

    // A mask of another size answers inside itself only.
    f.Run("<SltMaskSet smallmask.bmp>");
    EXPECT_EQ(f.select->HitMask(10, 10), 0);
    EXPECT_EQ(f.select->HitMask(700, 10), -1);

    f.Run("<SltMaskDel all>");
    f.Run("<SltMaskRun>");
    EXPECT_EQ(f.context->Int(maskChoiceCount.offset), 0);
    EXPECT_EQ(f.select->HitMask(10, 10), -1);
}

TEST(Choices, PointerGlidesToTheFirstRow)
{
    WindowFixture f;
    platform::MemoryWindow& window = f.host.memoryWindow();
    window.PlacePointer(100, 100);
    const ChoiceRect row{24, 106, 776, 181};
    CPointerGlide glide;
    ASSERT_TRUE(glide.Start(window, row, 1000));
    EXPECT_TRUE(glide.Step(window, 1100));
    EXPECT_FALSE(glide.Step(window, 1200));
    EXPECT_EQ(window.pointerMoves(),
              (std::vector<std::pair<int, int>>{{120, 120}, {(120 + 244) / 2, (120 + 146) / 2}, {244, 146}}));

    // A desktop that refuses leaves the pointer alone.
    window.ClearPointerMoves();
    window.SetPointerLocked(true);
    EXPECT_FALSE(glide.Start(window, row, 0));
    EXPECT_FALSE(glide.Step(window, 300));
    EXPECT_TRUE(window.pointerMoves().empty());
}

TEST(Choices, TakingAChoiceJumpsToItsLabel)
{
    WindowFixture f;
    f.state->LoadScriptText(*f.context, "main.txt", "first\r\n[north]\r\nnorth text\r\n[gate]\r\ngate text\r\n");
    f.Run({"【ミナ】", "Where?", "<SltAdd 0,north,North>", "<SltAdd 1,Wait>", "<SltRun>"});
    f.context->SetInt(choiceMode.offset, 1);
    f.window->ShowNamePlate(*f.context, f.Page().Speaker());
    f.window->ShowHighlight(*f.context, true, 24, 100);
    f.window->SetTextLayerShown(*f.context, false);

    EXPECT_FALSE(TakeTextChoice(*f.context, *f.state, *f.window, *f.select, 1));  // no label
    EXPECT_EQ(f.context->Int(choiceMode.offset), 1);
    ASSERT_TRUE(TakeTextChoice(*f.context, *f.state, *f.window, *f.select, 0));
    EXPECT_EQ(f.context->Int(choiceMode.offset), 0);
    EXPECT_EQ(f.state->FetchLine(f.context->LineIndex())->text, "north text");
    EXPECT_EQ(f.Page().GlyphCount(), 0);
    EXPECT_EQ(f.LayerInt(window_layers::kHighlight, layer::visible), 0);
    EXPECT_EQ(f.LayerInt(TextLayer(0), layer::visible), 1);
    EXPECT_EQ(f.LayerPicture(window_layers::kNamePlate)->GetAlphaPlane()->Row(2)[2], 0);

    // A save read during the choice gets its rows back without a second copy of the captions.
    f.Run({"Again?", "<SltRun>"});
    const int glyphs = f.Page().GlyphCount();
    CSelect reloaded(f.display);
    reloaded.PlaceRows(*f.context);
    EXPECT_EQ(reloaded.RowRect(0)->top, f.select->RowRect(0)->top);
    EXPECT_EQ(f.Page().GlyphCount(), glyphs);

    // A click on a colour no entry uses does nothing.
    f.Run({"<SltMaskAdd 2,gate,255,0,0>", "<SltMaskSet mask.bmp>", "<SltMaskRun>"});
    f.context->SetInt(choiceMode.offset, 2);
    EXPECT_FALSE(TakeMaskChoice(*f.context, *f.state, *f.select, 700, 10));
    EXPECT_EQ(f.context->Int(choiceMode.offset), 2);
    ASSERT_TRUE(TakeMaskChoice(*f.context, *f.state, *f.select, 10, 10));
    EXPECT_EQ(f.state->FetchLine(f.context->LineIndex())->text, "gate text");
}

}  // namespace
