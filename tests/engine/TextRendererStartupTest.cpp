// The application's text renderer draws with the host's font engine once start-up prepared it.
#include <gtest/gtest.h>

#include "game/engine/CGameApp.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/doubles/SyntheticFonts.h"
#include "tests/engine/ProbeTask.h"
#include "tests/engine/TestInstall.h"

namespace {

// The renderer is taken before Init, so the same object is checked both before start-up and inside
// a running frame; Init returns only after the probe posts quit.
TEST(TextRendererStartup, TheRendererIsPreparedOverTheHostsFonts)
{
    platform::HeadlessHost host;
    SyntheticFonts fonts;
    fonts.SetAnyGlyph({"##", "##"});
    host.SetFonts(&fonts);
    TestInstall install;
    CGameApp app;
    CTextRenderer& renderer = app.GetTextRenderer();
    // With nothing prepared, DrawString gives 1; the same call made inside a frame gives 0 below.
    EXPECT_EQ(renderer.DrawString(&app.GetWorkSurface(0), "A"), 1);  // nothing prepared yet

    ProbeTask probe;
    int drawn = -1;
    probe.onFrame = [&](int) {
        CDirectDrawSurface& surface = app.GetWorkSurface(0);
        renderer.SetPosition(10, 20);
        drawn = renderer.DrawString(&surface, "AA");
        host.queue().PostQuit(0);
    };
    ASSERT_TRUE(app.ReadInstallInfo());
    app.GetTaskList().Add(&probe, 0x80000000);
    app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    // drawn keeps -1 if the probe never ran, so 0 shows both that a frame ran and that the draw
    // succeeded.
    EXPECT_EQ(drawn, 0);
    // Repeated characters come from the glyph cache.
    EXPECT_EQ(fonts.requests().size(), 1u);
    // Each character uses the same 2×2 glyph, so white pixels just past the set position (10, 20)
    // show the string reached the work surface.
    EXPECT_EQ(platform::PixelToRgb(app.GetWorkSurface(0).View(), 11, 21), 0xFFFFFFu);
    EXPECT_EQ(platform::PixelToRgb(app.GetWorkSurface(0).View(), 19, 20), 0xFFFFFFu);
}

}  // namespace
