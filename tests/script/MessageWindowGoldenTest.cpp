/*
 * Renders whole message-window scenes through WindowFixture and compares them pixel by pixel with
 * stored golden PNG frames in the 8888 format. Each case first runs script lines so the fixture's
 * context holds a page, choice list or mask choice. The first case then stacks pieces on a fresh
 * screen: the composite, the window buttons and the click-wait icon. The choice case draws its
 * rows over the composite, and the mask case checks a hit before comparing.
 */
#include <gtest/gtest.h>

#include "game/script/CClickWaitIcon.h"
#include "game/script/WindowButtons.h"
#include "tests/common/GoldenFrame.h"
#include "tests/script/WindowFixture.h"

namespace {

TEST(MessageWindowReference, PageWithNamePlateRubyIconAndClickWait)
{
    WindowFixture f;
    f.Run({"<BgSet bg.bmp>", "<UpDate>", "<WinFrame ON>", "【ミナ】", "ここに{star}があります。", "<WinRubi 漢字,かんじ>",
           "の読み。", "<CR>", "Second line.", "<KW>"});
    f.window->ShowWholePage(*f.context, true, false);
    f.window->ShowNamePlate(*f.context, f.Page().Speaker());
    auto composite = f.Composite();
    auto screen = MakeSurface(8888, 800, 600);
    // The composite is copied first so the buttons and icon drawn afterwards land on top of it, in
    // the layering the stored frame holds.
    screen->Blt(0, 0, 800, 600, composite.get(), 0, 0, 0);
    DrawWindowButtons(*screen, f.window->SystemWindow(), {kButtonLoad, false, false});
    CClickWaitIcon icon;
    icon.Start();
    icon.DrawFrame(*screen, f.window->SystemWindow(), *composite);
    EXPECT_TRUE(MatchesGoldenFrame(screen->View(), GoldenFramePath("script/window-page-8888.png")));
}

TEST(MessageWindowReference, ThreeChoiceRowsOneHovered)
{
    WindowFixture f;
    f.Run({"<BgSet bg.bmp>", "<UpDate>", "<WinFrame ON>", "Which way?", "<SltAdd 0,a,North>", "<SltAdd 1,b,East>",
           "<SltAdd 2,c,South>", "<SltRun>"});
    f.window->SetTextLayerShown(*f.context, false);
    // ASSERT stops the case when row 1 has no rectangle, because the highlight is placed at that
    // row's top-left corner.
    const auto row = f.select->RowRect(1);
    ASSERT_TRUE(row);
    f.window->ShowHighlight(*f.context, true, row->left, row->top);
    auto screen = f.Composite();
    f.select->DrawRows(*f.context, *screen, f.window->SystemWindow(), 1, f.renderer, f.settings);
    EXPECT_TRUE(MatchesGoldenFrame(screen->View(), GoldenFramePath("script/window-choices-8888.png")));
}

TEST(MessageWindowReference, MaskChoice)
{
    WindowFixture f;
    f.Run({"<BgSet mask.bmp>", "<ChrSet 0,chrA.bmp>", "<ChrSetXY 0,300,150>", "<UpDate>", "<SltMaskAdd 0,left,255,0,0>",
           "<SltMaskSet mask.bmp>", "<SltMaskRun>"});
    // Point (100, 100) of the mask picture must resolve to the choice added with index 0 before
    // the frame is compared.
    ASSERT_EQ(f.select->HitMask(100, 100), 0);
    auto screen = f.Composite(false);
    EXPECT_TRUE(MatchesGoldenFrame(screen->View(), GoldenFramePath("script/window-mask-choice-8888.png")));
}

}  // namespace
