// The presentation task on the headless host: what reaches the window and when, the
// display format choice, full screen with its menu-bar rule, and recovery of the picture.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/base/CLog.h"
#include "game/graphics/BitmapFile.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/CDraw.h"
#include "game/resources/CArchive.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/resources/ArchiveFixture.h"

namespace platform {
// Found by argument-dependent lookup, so it lives beside the type.
static bool operator==(const PresentedRect& a, const PresentedRect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
static void PrintTo(const PresentedRect& r, std::ostream* out)
{
    *out << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}
}  // namespace platform

namespace {

using platform::PresentedRect;

// Each test drives the shared g_directDrawManager through one CDraw on a headless memory window of
// 800 by 600.
class DisplayTest : public ::testing::Test {
protected:
    // Puts the default layout back on the global manager so the next test does not inherit this
    // test's offered format.
    ~DisplayTest() override { g_directDrawManager.SetOfferedFormat(DisplayPixelFormat{}); }

    // Clears the presents and sleeps that Init itself caused, so each test sees only the frames it
    // triggers.
    void Start(int format = 8888, int useGdi = 0)
    {
        g_directDrawManager.SetOfferedFormat(DisplayPixelFormat::ForCode(format));
        window().Create("test", 800, 600);
        draw.Init(window().Handle(), 800, 600, 0, CDirectDrawSurface::kSystemMemory, useGdi);
        window().ClearPresents();
        host.virtualClock().ClearSleeps();
    }
    platform::MemoryWindow& window() { return host.memoryWindow(); }
    const std::vector<PresentedRect>& presents() { return window().presents(); }
    // The picture is row-major, 800 pixels wide: (105, 55) reads index 55 * 800 + 105 = 44105.
    uint32_t Shown(int x, int y) { return window().picture()[size_t(y) * 800 + size_t(x)]; }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return draw.WndProc(window().Handle(), message, wParam, lParam);
    }
    // MAKELPARAM puts x in the low word and y in the high word; the uint16_t casts keep the values
    // to 16 bits.
    void MoveMouse(int x, int y, WPARAM buttons = 0) { Send(WM_MOUSEMOVE, buttons, MAKELPARAM(uint16_t(x), uint16_t(y))); }

    platform::HeadlessHost host;
    CDraw draw;
};

TEST_F(DisplayTest, OnlyWhatWasDrawnSinceTheLastFrameIsPresented)
{
    Start();
    CDirectDrawSurface* back = draw.GetBackBuffer();
    draw.Present();
    // Nothing was drawn since Init, so Present sends nothing to the window.
    EXPECT_TRUE(presents().empty());

    back->FillRect(0, 0, 10, 10, 0xFF, 0, 0);
    back->FillRect(100, 50, 10, 10, 0, 0, 0xFF);
    draw.Present();
    ASSERT_EQ(presents().size(), 1u);
    // Fills at (0,0)-(10,10) and (100,50)-(110,60) reach the window as one present of their
    // bounding box: x 0, y 0, width 110, height 60.
    EXPECT_EQ(presents()[0], (PresentedRect{0, 0, 110, 60}));
    EXPECT_EQ(Shown(5, 5), 0xFF0000u);
    EXPECT_EQ(Shown(105, 55), 0x0000FFu);

    draw.Present();  // nothing new
    EXPECT_EQ(presents().size(), 1u);
}

// Only the four layouts the game knows map to a format code. Any other layout falls back to the
// GDI path, code 0, which still has a back buffer.
TEST_F(DisplayTest, EveryOfferedLayoutGivesItsFormatAndAPaletteDisplayTheWholeFramePath)
{
    const struct {
        DisplayPixelFormat offered;
        int expected;
    } cases[] = {
        {DisplayPixelFormat::ForCode(555), 555},
        {DisplayPixelFormat::ForCode(565), 565},
        {DisplayPixelFormat::ForCode(888), 888},
        {DisplayPixelFormat::ForCode(8888), 8888},
        {{8, 0, 0, 0}, 0},
        {{32, 0xFF, 0xFF00, 0xFF0000}, 0},  // red and blue swapped is none of ours
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        g_directDrawManager.SetOfferedFormat(c.offered);
        window().Create("test", 800, 600);
        draw.Init(window().Handle(), 800, 600, 0, CDirectDrawSurface::kSystemMemory, 0);
        EXPECT_EQ(g_directDrawManager.GetFormat(), c.expected);
        EXPECT_EQ(draw.GetBackBuffer()->GetFormat(), c.expected);
        // The fallback surface is still flagged as the back buffer.
        EXPECT_EQ(draw.GetBackBuffer()->IsBackBuffer(), 1);
        // The primary output is registered first, then the back buffer (none in the GDI path).
        const size_t registered = g_directDrawManager.RegisteredSurfaces().size();
        EXPECT_EQ(registered, c.expected ? 2u : 1u);
    }
}

TEST_F(DisplayTest, UseDibPresentsTheWholeFrameEveryFrame)
{
    // useGdi = 1 forces the whole-frame path even though a 32-bit layout is offered.
    Start(8888, 1);
    // Taking the GDI path logs the primary-surface failure message.
    EXPECT_EQ(g_errorLog.GetLastMessage(), "PrimarySurfaceの作成に失敗");
    EXPECT_EQ(draw.GetBackBuffer()->GetFormat(), 0);
    EXPECT_TRUE(g_directDrawManager.RegisteredSurfaces().empty());
    draw.GetBackBuffer()->FillRect(1, 2, 3, 4, 0x12, 0x34, 0x56);
    draw.Present();
    draw.Present();
    ASSERT_EQ(presents().size(), 2u);
    // The second Present follows no new drawing, yet it still sends the full 800 by 600 frame.
    EXPECT_EQ(presents()[1], (PresentedRect{0, 0, 800, 600}));
    EXPECT_EQ(Shown(1, 2), 0x123456u);
}

TEST_F(DisplayTest, BackBufferFailureIsShownAndFallsBackToTheWholeFramePath)
{
    g_directDrawManager.SetOfferedFormat(DisplayPixelFormat::ForCode(565));
    window().Create("test", 800, 600);
    // A back buffer of width 0 cannot be allocated, so Init returns 1 and reports the failure in
    // an MB_OK box.
    EXPECT_EQ(draw.Init(window().Handle(), 0, 600, 0, CDirectDrawSurface::kSystemMemory, 0), 1);
    ASSERT_EQ(host.boxes().shown().size(), 1u);
    EXPECT_EQ(host.boxes().shown()[0].text, "SecondarySurfaceの作成に失敗2");
    EXPECT_EQ(host.boxes().shown()[0].type, MB_OK);
    // After that failure the manager's format is 0, the GDI path.
    EXPECT_EQ(g_directDrawManager.GetFormat(), 0);
    draw.Present();  // nothing to present, and no fault either
    EXPECT_TRUE(presents().empty());
}

// A WM_PAINT on the back buffer presents the full frame straight away and sleeps once for frame
// pacing. It also uses up the dirty rectangle.
TEST_F(DisplayTest, PaintPresentsTheWholeBackBufferAtOnceAndPacesTheFrame)
{
    Start(565);
    draw.GetBackBuffer()->WndProc(window().Handle(), WM_PAINT, 0, 0);
    ASSERT_EQ(presents().size(), 1u);
    EXPECT_EQ(presents()[0], (PresentedRect{0, 0, 800, 600}));
    EXPECT_EQ(host.virtualClock().sleeps().size(), 1u);
    draw.Present();
    EXPECT_EQ(presents().size(), 1u);  // the dirty rectangle was used up
}

// While presentation is suspended, each Present still sleeps 33 and the window keeps its old
// picture. Drawing keeps accumulating dirt until presentation resumes.
TEST_F(DisplayTest, SuspendedPresentationKeepsPacingAndThePictureThenShowsTheUnion)
{
    Start();
    draw.SetPresentSuspended(1);
    draw.GetBackBuffer()->FillRect(10, 10, 5, 5, 0xFF, 0xFF, 0xFF);
    for (int i = 0; i < 3; ++i) draw.Present();
    draw.GetBackBuffer()->FillRect(30, 40, 5, 5, 0xFF, 0xFF, 0xFF);
    EXPECT_TRUE(presents().empty());
    EXPECT_EQ(host.virtualClock().sleeps(), (std::vector<uint32_t>{33, 33, 33}));
    EXPECT_EQ(Shown(10, 10), 0u);

    draw.SetPresentSuspended(0);
    draw.Present();
    ASSERT_EQ(presents().size(), 1u);
    // The union of (10,10)-(15,15) and (30,40)-(35,45) is x 10, y 10, width 35 - 10 = 25, height
    // 45 - 10 = 35.
    EXPECT_EQ(presents()[0], (PresentedRect{10, 10, 25, 35}));
}

// Each switch of mode makes the next Present send the whole picture, even with nothing newly
// drawn.
TEST_F(DisplayTest, FullScreenTogglesAndShowsTheWholePictureAfterEachSwitch)
{
    Start();
    draw.SetFullScreen(1);
    EXPECT_TRUE(window().IsFullScreen());
    EXPECT_EQ(draw.IsFullScreen(), 1);
    draw.Present();
    ASSERT_EQ(presents().size(), 1u);
    EXPECT_EQ(presents()[0], (PresentedRect{0, 0, 800, 600}));

    draw.SetFullScreen(0);
    EXPECT_FALSE(window().IsFullScreen());
    EXPECT_EQ(draw.IsFullScreen(), 0);
    // The switch is finished by the time SetFullScreen returns.
    EXPECT_EQ(draw.IsSwitching(), 0);
    draw.Present();
    EXPECT_EQ(presents().size(), 2u);
}

// On a screen exactly as large as the game, leaving full screen is refused: the window stays full
// screen and CDraw agrees.
TEST_F(DisplayTest, AScreenAsWideAsTheGameStaysFullScreen)
{
    window().SetScreenSize(800, 600);
    Start();
    draw.SetFullScreen(1);
    draw.SetFullScreen(0);
    EXPECT_TRUE(window().IsFullScreen());
    EXPECT_EQ(draw.IsFullScreen(), 1);
}

// The menu-bar rule applies only in full screen. A move within the bar's height without buttons
// shows the bar, and any other move hides it.
TEST_F(DisplayTest, MenuBarShowsAtTheTopEdgeAndHidesOnTheNextMove)
{
    Start();
    window().SetMenuBarHeight(20);
    MoveMouse(400, 5);  // window mode: the bar is the window's own
    EXPECT_FALSE(window().menuBarShown());

    draw.SetFullScreen(1);
    // Each move outside the bar logs the hide, even though the bar was never shown.
    MoveMouse(400, 5);  // the first move hides the bar, which starts out of sight anyway
    EXPECT_EQ(g_errorLog.GetLastMessage(), "menu off");
    EXPECT_FALSE(window().menuBarShown());
    MoveMouse(400, 300);
    EXPECT_FALSE(window().menuBarShown());
    MoveMouse(400, 19, MK_LBUTTON);  // dragging never shows it
    EXPECT_FALSE(window().menuBarShown());

    MoveMouse(400, 19);
    EXPECT_EQ(g_errorLog.GetLastMessage(), "menu on");
    EXPECT_TRUE(window().menuBarShown());
    EXPECT_EQ(draw.GetMenuShownHeight(), 20);
    // While the bar is up, Present sends the whole area below it: y from 20, height 600 - 20 =
    // 580.
    draw.Present();  // everything below the bar, whether drawn or not
    ASSERT_FALSE(presents().empty());
    EXPECT_EQ(presents().back(), (PresentedRect{0, 20, 800, 580}));

    MoveMouse(400, 10);
    EXPECT_FALSE(window().menuBarShown());
    EXPECT_EQ(draw.GetMenuShownHeight(), 0);
    window().ClearPresents();
    draw.Present();
    // Hiding the bar adds nothing to present when nothing new was drawn.
    EXPECT_TRUE(presents().empty());
}

// Deactivation leaves full screen and keeps a copy of the picture as bottom-to-top DIB rows in B,
// G, R byte order.
TEST_F(DisplayTest, LosingActivationLeavesFullScreenAndKeepsTheScreenCopy)
{
    Start(555);
    draw.GetBackBuffer()->FillRect(0, 0, 800, 600, 0xFF, 0x00, 0xFF);
    draw.SetFullScreen(1);
    Send(WM_ACTIVATEAPP, 1);
    EXPECT_TRUE(window().IsFullScreen());
    Send(WM_ACTIVATEAPP, 0);
    EXPECT_FALSE(window().IsFullScreen());
    // The bottom-right pixel is row 599, at byte offset 799 * 3.
    const uint8_t* bgr = draw.GetScreenCopy().DibRow(599) + 799 * 3;
    EXPECT_EQ(bgr[0], 0xFF);
    EXPECT_EQ(bgr[1], 0x00);
    EXPECT_EQ(bgr[2], 0xFF);
}

// WM_DISPLAYCHANGE rebuilds every registered surface. It registers the primary first, then the
// back buffer, then the other surfaces in their earlier order, and it puts the back buffer's
// picture back from the screen copy.
TEST_F(DisplayTest, DisplayChangeRebuildsSurfacesAndRestoresThePictureFromTheScreenCopy)
{
    Start(565);
    CDirectDrawSurface work;
    ASSERT_EQ(work.Create(16, 8, CDirectDrawSurface::kSystemMemory), 0);
    work.FillRect(0, 0, 16, 8, 0xFF, 0xFF, 0xFF);
    draw.GetBackBuffer()->FillRect(0, 0, 800, 600, 0x08, 0x10, 0xE7);
    // Deactivating first fills the screen copy that the rebuild restores from.
    Send(WM_ACTIVATEAPP, 0);
    draw.Present();

    Send(WM_DISPLAYCHANGE);
    EXPECT_EQ(work.GetWidth(), 16);
    // A surface that had no file name is rebuilt with zeroed pixels, so its earlier white fill is
    // gone.
    EXPECT_EQ(work.Row(7)[0], 0);  // blank surfaces come back blank
    const std::vector<CDirectDrawSurface*>& registered = g_directDrawManager.RegisteredSurfaces();
    ASSERT_EQ(registered.size(), 3u);
    EXPECT_EQ(registered[0]->IsPrimary(), 1);
    EXPECT_EQ(registered[1], draw.GetBackBuffer());
    EXPECT_EQ(registered[2], &work);

    window().ClearPresents();
    draw.Present();
    ASSERT_EQ(presents().size(), 1u);
    EXPECT_EQ(presents()[0], (PresentedRect{0, 0, 800, 600}));
    // The bottom-right pixel is shown in the colour it had before the change.
    EXPECT_EQ(Shown(799, 599), 0x0810E7u);
}

TEST_F(DisplayTest, DisplayChangeIsLoggedInThreePiecesAndTheWholeFramePathHasNothingToRebuild)
{
    Start(8888, 1);
    Send(WM_DISPLAYCHANGE);
    // On the GDI path the change is only logged; the last of its three log pieces is checked.
    EXPECT_EQ(g_errorLog.GetLastMessage(), "が来たよ");
}

// A surface loaded by name from the archive keeps that name. Reload then reads the picture and
// alpha plane again, overwriting anything drawn on them.
TEST_F(DisplayTest, ReloadBringsNamedPicturesBackFromTheArchive)
{
    const uint8_t bgr[] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
    const uint8_t alpha[] = {9, 250};
    const std::vector<uint8_t> image = BitmapFile::Encode(2, 1, bgr, alpha);
    TempFolder folder;
    folder.Write("Pict.arc", BuildStoredArchive({{"chara.bmp", std::string(image.begin(), image.end())}}, "KORVALDIS"));
    CArchive archive;
    archive.SetKey("KORVALDIS");
    ASSERT_EQ(archive.Open(folder.Engine("Pict.arc").c_str()), 1);
    Start(8888);
    g_directDrawManager.SetArchive(&archive);
    CDirectDrawSurface chara;
    ASSERT_EQ(g_directDrawManager.LoadSurface(&chara, "chara.bmp", CDirectDrawSurface::kSystemMemory), 0);
    chara.FillRect(0, 0, 2, 1, 0, 0, 0);
    // The second pixel's alpha is set to 0 so that the 250 checked below must come from the
    // reload.
    chara.GetAlphaPlane()->Row(0)[1] = 0;

    g_directDrawManager.Reload();
    // The archive is local, so the global manager is cleared of it before it goes out of scope.
    g_directDrawManager.SetArchive(nullptr);
    EXPECT_EQ(g_errorLog.GetLastMessage(), "CDirectDrawManager::Reload");
    ASSERT_TRUE(chara.HasPixels());
    // In 8888, the second pixel starts at byte 4: B at 4, R at 6.
    EXPECT_EQ(chara.Row(0)[4], 0x40);  // B of the second pixel
    EXPECT_EQ(chara.Row(0)[6], 0x60);
    EXPECT_EQ(chara.GetAlphaPlane()->Row(0)[1], 250);
    EXPECT_EQ(chara.GetFileName(), "chara.bmp");
    // The reloaded surface is re-registered, last in the list.
    EXPECT_EQ(g_directDrawManager.RegisteredSurfaces().back(), &chara);
}

// WM_DESTROY leaves full screen and empties the registry.
TEST_F(DisplayTest, DestroyLeavesFullScreenAndForgetsTheSurfaces)
{
    Start();
    draw.SetFullScreen(1);
    Send(WM_DESTROY);
    EXPECT_FALSE(window().IsFullScreen());
    EXPECT_TRUE(g_directDrawManager.RegisteredSurfaces().empty());
}

}  // namespace
