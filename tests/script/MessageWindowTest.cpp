/*
 * Unit checks for the message window: how text commands fill a TextPage, how window commands set
 * layer fields in the script context, name plates, the backlog hand-off, the timed reveal,
 * rebuilding after a load, button hit areas and looks, the blinking click-wait icon and
 * CMesWinDraw over a transition. Most cases feed script lines to a WindowFixture through Run, then
 * read layer fields with LayerInt or pixels with Pixel. Each case builds its own fixture, so no
 * state carries from one to the next.
 */
#include <gtest/gtest.h>

#include "game/script/CClickWaitIcon.h"
#include "game/script/CMesWinDraw.h"
#include "game/script/WindowButtons.h"
#include "tests/script/WindowFixture.h"

using namespace script_layout;
using namespace window_layers;

namespace {

// Reads one pixel as 0xRRGGBB so the expectations compare against plain hex colours.
uint32_t Pixel(const CDirectDrawSurface& s, int x, int y) { return platform::PixelToRgb(s.View(), x, y); }

TEST(MessageWindow, TextCommandsFillThePage)
{
    WindowFixture f;
    // The expected glyph sizes follow from the font size set here: the full-width glyph is 24 x 24
    // and the ASCII one half as wide.
    f.Run({"<WinFontSize 6,6>", "あA", "<WinFontColor 10,20,300>", "{star}", "<CR>", "<WinRubi 漢字,かんじ>",
           "<WinNumber 1234,Full,Comma>"});
    const TextPage page = f.Page();
    // TextOf flattens the page: {star} becomes one icon glyph shown as ■, <CR> a newline, and
    // WinNumber with Full and Comma writes full-width digits with a full-width comma.
    EXPECT_EQ(RecordingBacklog::TextOf(page), "あA■\n漢字１，２３４");
    EXPECT_EQ(page.Glyph(0).width, 24);
    EXPECT_EQ(page.Glyph(0).height, 24);
    EXPECT_EQ(page.Glyph(1).width, 12);
    EXPECT_TRUE(page.Glyph(2).isIcon);
    EXPECT_EQ(page.Glyph(2).iconIndex, 0);
    // The colour value 300 is kept in a byte, so the blue channel holds 300 & 0xFF = 44.
    EXPECT_EQ(page.Glyph(2).rgb[2], 300 & 0xFF);
    EXPECT_EQ(page.RubyCount(), 1);
    // The ruby starts at glyph 4: あ, A and the icon take 0 to 2 and the line feed takes 3, so 漢
    // opens the new line.
    EXPECT_EQ(page.Ruby(0).firstGlyph, 4);
    EXPECT_EQ(page.Glyph(4).x, 0);  // after the line feed

    // Any glyph size lays out and draws inside the records and the text layer.
    for (const char* size : {"<WinFontSize 0,0>", "<WinFontSize 99,99>", "<WinFontSize -40,-40>"}) {
        // WinClear comes first so each size starts from an empty page.
        f.Run({"<WinClear>", size, std::string(10000, 'x'), "{" + std::string(300, 'k') + "}", "{open"});
        f.window->ShowWholePage(*f.context, false, false);
        EXPECT_LE(f.Page().GlyphCount(), text_page::kMaxGlyphs) << size;
    }
}

TEST(MessageWindow, LayersFollowTheWindowCommands)
{
    WindowFixture f;
    // In the initial state the frame of window 0 is hidden at kFrameY, its text layer is visible
    // and window 1's text layer is hidden.
    EXPECT_EQ(f.LayerInt(FrameLayer(0), layer::y), kFrameY);
    EXPECT_EQ(f.LayerInt(FrameLayer(0), layer::visible), 0);
    EXPECT_EQ(f.LayerInt(TextLayer(0), layer::visible), 1);
    EXPECT_EQ(f.LayerInt(TextLayer(1), layer::visible), 0);
    EXPECT_EQ(f.LayerInt(kNamePlate, layer::y), kPlateY);

    // Def keeps the default y. The text layer follows the frame with a 28-pixel x offset and a
    // 24-pixel y offset, so frame x 10 puts the text at x 38.
    f.Run("<WinPos 10,Def>");
    EXPECT_EQ(f.LayerInt(FrameLayer(0), layer::x), 10);
    EXPECT_EQ(f.LayerInt(FrameLayer(0), layer::y), kFrameY);
    EXPECT_EQ(f.LayerInt(TextLayer(0), layer::x), 38);
    EXPECT_EQ(f.LayerInt(TextLayer(0), layer::y), kFrameY + 24);
    // windowPosCustom stays 0 while y is Def and becomes 1 once both coordinates are given.
    EXPECT_EQ(f.context->Int(windowPosCustom.offset), 0);
    f.Run("<WinPos 5,6>");
    EXPECT_EQ(f.context->Int(windowPosCustom.offset), 1);

    f.Run("<WinSetPry 3,1,2>");
    // The frame is one step deeper than its text, so the text draws over it.
    EXPECT_EQ(f.LayerInt(FrameLayer(0), layer::depth), 31);
    EXPECT_EQ(f.LayerInt(TextLayer(0), layer::depth), 30);
    // Furthest first: the bar and the plate keep depth 100.
    EXPECT_EQ(f.UiOrder(), (std::vector<int32_t>{6, 7, 0, 3, 2, 5, 1, 4}));

    // WinCurrent 1 sends the later window commands to window 1. WinFrame ON shows both its layers,
    // and OFF hides only the frame.
    f.Run({"<WinCurrent 1>", "<WinFrame ON>"});
    EXPECT_EQ(f.LayerInt(FrameLayer(1), layer::visible), 1);
    EXPECT_EQ(f.LayerInt(TextLayer(1), layer::visible), 1);
    f.Run("<WinFrame OFF>");
    EXPECT_EQ(f.LayerInt(FrameLayer(1), layer::visible), 0);

    // WinImage gives window 1 a frame 600 wide and a 600 x 120 text layer, whose pixel (5, 5) is
    // expected to be 0x808080.
    f.Run("<WinImage frame.bmp>");
    EXPECT_EQ(f.LayerPicture(FrameLayer(1))->GetWidth(), 600);
    const CDirectDrawSurface* text = f.LayerPicture(TextLayer(1));
    EXPECT_EQ(text->GetWidth(), 600);
    EXPECT_EQ(text->GetHeight(), 120);
    EXPECT_EQ(Pixel(*text, 5, 5), 0x808080u);
}

TEST(MessageWindow, NamePlateComesFromTheSystemWindow)
{
    WindowFixture f;
    // This name has speaker index 1, for which the system window holds a plate. ShowNamePlate
    // copies it into kNamePlate with full alpha.
    f.Run("【ミナ】");
    EXPECT_EQ(f.Page().SpeakerIndex(), 1);
    f.window->ShowNamePlate(*f.context, f.Page().Speaker());
    const CDirectDrawSurface* plate = f.LayerPicture(kNamePlate);
    EXPECT_EQ(Pixel(*plate, 2, 2), 0xB41E3Cu);
    EXPECT_EQ(plate->GetAlphaPlane()->Row(2)[2], 255);

    // A speaker without a plate leaves the layer empty.
    f.Run("【レオ】");
    // An unknown name gives index -1. The loop counts non-zero alpha bytes over the whole plate
    // rectangle and expects none, so the earlier plate was erased.
    EXPECT_EQ(f.Page().SpeakerIndex(), -1);
    f.window->ShowNamePlate(*f.context, f.Page().Speaker());
    int covered = 0;
    for (int y = 0; y < kPlateHeight; ++y)
        for (int x = 0; x < kPlateWidth; ++x) covered += plate->GetAlphaPlane()->Row(y)[x] != 0;
    EXPECT_EQ(covered, 0);
}

TEST(MessageWindow, PagesGoToTheBacklog)
{
    WindowFixture f;
    // After <KW> the backlog keeps "ab", and only those two glyphs count as revealed while "cd"
    // joins the same page.
    f.Run({"ab", "<KW>", "cd"});
    EXPECT_EQ(f.backlog.kept, (std::vector<std::string>{"ab"}));
    EXPECT_EQ(f.Page().RevealedCount(), 2);
    f.window->ShowWholePage(*f.context, false, false);
    // WinClear passes the whole page to the backlog's cleared list, empties glyphs and speaker,
    // and leaves every alpha byte of text layer 0 at zero.
    f.Run("<WinClear>");
    EXPECT_EQ(f.backlog.cleared, (std::vector<std::string>{"abcd"}));
    EXPECT_EQ(f.Page().GlyphCount(), 0);
    EXPECT_EQ(f.Page().SpeakerIndex(), -1);
    const CAlphaPlane* text = f.LayerPicture(TextLayer(0))->GetAlphaPlane();
    EXPECT_EQ(std::count(text->GetBuffer(), text->GetBuffer() + kWidth * kHeight, 0), kWidth * kHeight);
}

TEST(MessageWindow, RevealCopiesOnlyTheNewGlyphs)
{
    WindowFixture f;
    f.settings.textSpeed = 3;
    f.Run({"ab", "<KW>"});
    EXPECT_TRUE(f.window->StartPageReveal(*f.context, true, false, 0));
    int frames = 0;
    // RevealStep returns true once the page is fully shown. With 10 ms steps it is still false at
    // t = 0 through 60, which is seven frames.
    for (uint32_t t = 0; !f.window->RevealStep(*f.context, t); t += 10) ++frames;
    EXPECT_EQ(frames, 7);  // the second glyph starts 60 ms after the first
    f.Run({"c", "<KW>"});
    // Right after this start the count is 3: the two glyphs already shown plus the new one.
    EXPECT_TRUE(f.window->StartPageReveal(*f.context, true, false, 100));
    EXPECT_EQ(f.context->Page(0).RevealedCount(), 3);

    // At speed 0 the first RevealStep at the start time already reports the page as done.
    f.settings.textSpeed = 0;
    f.Run({"d", "<KW>"});
    EXPECT_TRUE(f.window->StartPageReveal(*f.context, true, false, 200));
    EXPECT_TRUE(f.window->RevealStep(*f.context, 200));
}

TEST(MessageWindow, RebuildShowsTheWindowsOfALoadedSave)
{
    WindowFixture f;
    f.Run({"<WinFrame ON>", "【ミナ】", "ab", "<KW>"});
    // StorePool writes the picture pool into the context bytes, so the copy of all
    // ScriptContext::Size() bytes carries the pool as well.
    f.scene->StorePool(*f.context);
    std::vector<uint8_t> saved(f.context->Data(), f.context->Data() + ScriptContext::Size());

    WindowFixture loaded;
    loaded.context->Load(saved.data());
    // The scene is rebuilt first, then the window redraws its layers from the loaded fields alone.
    loaded.scene->Rebuild(*loaded.context);
    loaded.window->Rebuild(*loaded.context);
    const GlyphRecord first = loaded.Page().Glyph(0);
    const CDirectDrawSurface* text = loaded.LayerPicture(TextLayer(0));
    // A pixel inside the first glyph's cell, at (x + 1, y + 2), must be opaque, which shows the
    // glyph was drawn again.
    EXPECT_EQ(text->GetAlphaPlane()->Row(first.y + 2)[first.x + 1], 255);
    EXPECT_EQ(Pixel(*loaded.LayerPicture(kNamePlate), 2, 2), 0xB41E3Cu);
    EXPECT_EQ(loaded.LayerPicture(kHighlight)->GetAlphaPlane()->Row(0)[0], 128);
    EXPECT_EQ(loaded.LayerPicture(FrameLayer(0))->GetAlphaPlane()->Row(0)[0], 255);  // the panel's rim
}

TEST(WindowButtons, HitAreas)
{
    // Each button is checked at an edge and at the pixel just past it. For example, Save starts at
    // (718, 442), so x 717 and y 441 both miss.
    const struct {
        int x, y, button;
    } cases[] = {
        {718, 442, kButtonSave}, {717, 442, kButtonNone}, {780, 470, kButtonSave}, {718, 441, kButtonNone},
        {718, 504, kButtonLoad}, {718, 505, kButtonNone}, {709, 510, kButtonBacklog}, {709, 509, kButtonNone},
        {761, 534, kButtonAuto}, {762, 534, kButtonNone}, {791, 534, kButtonSkip}, {792, 534, kButtonNone},
    };
    for (const auto& c : cases) EXPECT_EQ(HitWindowButton(c.x, c.y), c.button) << c.x << "," << c.y;
}

TEST(WindowButtons, LooksFollowHoverAndModes)
{
    WindowFixture f;
    auto screen = MakeSurface(8888, 800, 600);
    // The state names the hovered button. With the last flag set, Skip is drawn lit, as the pixel
    // checks below expect.
    DrawWindowButtons(*screen, f.window->SystemWindow(), {kButtonSave, false, true});
    EXPECT_EQ(Pixel(*screen, 720, 445), 0xFAC83Cu);  // Save hovered
    EXPECT_EQ(Pixel(*screen, 720, 480), 0x5A4614u);  // Load normal
    EXPECT_EQ(Pixel(*screen, 770, 512), 0x3CDCFAu);  // Skip lit while skipping
    EXPECT_EQ(Pixel(*screen, 740, 512), 0x14465Au);  // Auto normal
}

TEST(ClickWaitIcon, BlinksTwentyFramesOnTwentyOff)
{
    WindowFixture f;
    auto screen = MakeSurface(8888, 800, 600);
    auto composite = MakeSurface(8888, 800, 600);
    // Filling the composite with (1, 2, 3) tells the icon's colour apart from the background that
    // is restored where the icon is off.
    composite->FillRect(0, 0, 800, 600, 1, 2, 3);
    CClickWaitIcon icon;
    icon.Start();
    std::string seen;
    for (int frame = 0; frame < 80; ++frame) {
        icon.DrawFrame(*screen, f.window->SystemWindow(), *composite);
        // Each frame records whether the probe pixel inside the icon shows the icon colour
        // 0xF028C8.
        seen += Pixel(*screen, CClickWaitIcon::kX + 36, CClickWaitIcon::kY + 10) == 0xF028C8u ? '1' : '0';
    }
    EXPECT_EQ(seen, std::string(20, '1') + std::string(20, '0') + std::string(20, '1') + std::string(20, '0'));
    // After Stop the same pixel shows the composite colour 0x010203 again.
    icon.Stop();
    icon.DrawFrame(*screen, f.window->SystemWindow(), *composite);
    EXPECT_EQ(Pixel(*screen, CClickWaitIcon::kX + 36, CClickWaitIcon::kY + 10), 0x010203u);
}

// MesWinSource double whose waiting flag the case toggles. No row is highlighted, and frames
// always count as shown.
class TransitionSource : public MesWinSource {
public:
    bool waiting = true;
    const ScriptContext* context = nullptr;
    const CDirectDrawSurface* composite = nullptr;
    bool IsWaitingForTransition() const override { return waiting; }
    const ScriptContext& Context() const override { return *context; }
    const CDirectDrawSurface& Composite() const override { return *composite; }
    int HighlightedRow() const override { return -1; }
    bool FramesShown() const override { return true; }
};

TEST(MesWinDraw, KeepsTheWindowOverATransition)
{
    WindowFixture f;
    f.Run({"<WinFrame ON>", "<WinDisplay ON>"});
    auto composite = MakeSurface(8888, 800, 600);
    composite->FillRect(0, 0, 800, 600, 9, 9, 9);
    auto screen = MakeSurface(8888, 800, 600);
    TransitionSource source;
    source.context = f.context.get();
    source.composite = composite.get();
    CSelect select(f.display);
    CClickWaitIcon icon;
    CMesWinDraw task(source, *f.window, select, icon, *screen);

    // Execute draws nothing before Enable(true), so the screen stays black.
    task.Execute(TASK_MOVE);  // not enabled
    EXPECT_EQ(Pixel(*screen, 10, 10), 0u);
    task.Enable(true);
    task.Execute(TASK_MOVE);
    // While the source waits for a transition, the task copies the composite and draws the window
    // frame over it.
    EXPECT_EQ(Pixel(*screen, 10, 10), 0x090909u);
    EXPECT_NE(Pixel(*screen, 400, 445), 0x090909u);  // the frame's rim over it
    // With waiting false and the screen cleared, the same call leaves (10, 10) black, so the copy
    // happens only during a transition.
    source.waiting = false;
    screen->FillRect(0, 0, 800, 600, 0, 0, 0);
    task.Execute(TASK_MOVE);
    EXPECT_EQ(Pixel(*screen, 10, 10), 0u);
}

}  // namespace
