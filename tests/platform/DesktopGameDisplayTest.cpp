// The application's display on the desktop back end: with every display format and with
// the device-independent path, a known back buffer reaches the Qt window with exact colours,
// and full screen toggled twice puts the window back where it was.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <functional>
#include <memory>

#include "game/engine/CMirthApp.h"
#include "game/engine/CommandLine.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopWindow.h"

namespace {

// An application whose Run draws through the display once the window is up, instead of
// running the game.
class DisplayApp : public CMirthApp {
public:
    std::function<void(CMirthApp&)> whileRunning;

private:
    int Run() override
    {
        whileRunning(*this);
        return 0;
    }
};

struct Box {
    int x, y, w, h;
    uint32_t rgb;
};

// Channels of the form abcddabc... are exact in every format: widening 5 or 6 bits by
// repeating the top ones gives the byte back.
constexpr uint32_t kBackground = 0x081018;
constexpr Box kBoxes[] = {
    {0, 0, 400, 300, 0xE70810},
    {400, 0, 400, 300, 0x10EF08},
    {0, 300, 400, 300, 0x1808F7},
    {400, 300, 400, 300, 0xFFFFFF},
    {399, 299, 2, 2, 0x000000},
};

uint32_t Expected(int x, int y)
{
    uint32_t rgb = kBackground;
    for (const Box& b : kBoxes)
        if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) rgb = b.rgb;
    return rgb;
}

void DrawKnownPicture(CDirectDrawSurface& back)
{
    back.FillRect(0, 0, 800, 600, kBackground >> 16, (kBackground >> 8) & 0xFF, kBackground & 0xFF);
    for (const Box& b : kBoxes) back.FillRect(b.x, b.y, b.w, b.h, b.rgb >> 16, (b.rgb >> 8) & 0xFF, b.rgb & 0xFF);
}

class DesktopGameDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_platform";
        static char* argv[] = {name, nullptr};
        host_ = std::make_unique<platform::DesktopHost>(argc, argv, platform::DesktopOptions{true});
    }

    platform::PictureWidget& Picture() { return *host_->desktopWindow().widget()->picture(); }

    std::unique_ptr<platform::DesktopHost> host_;
};

TEST_F(DesktopGameDisplayTest, EveryFormatAndUseDibShowTheKnownPictureExactly)
{
    const struct {
        int format;
        const char* commandLine;
        int backBufferFormat;
    } cases[] = {
        {565, "", 565}, {555, "", 555}, {888, "", 888}, {8888, "", 8888}, {8888, "-USEDIB", 0}, {565, "/USEDIB", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + " " + c.commandLine);
        DisplayApp app;
        app.SetDisplayFormat(c.format);
        int mismatches = -1;
        app.whileRunning = [&](CMirthApp& running) {
            CDirectDrawSurface& back = *running.GetDraw().GetBackBuffer();
            EXPECT_EQ(back.GetFormat(), c.backBufferFormat);
            DrawKnownPicture(back);
            running.GetDraw().Present();
            const QImage& shown = Picture().picture();
            mismatches = 0;
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 800; ++x) mismatches += (shown.pixel(x, y) & 0xFFFFFF) != Expected(x, y);
        };
        app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, CommandLineUsesDib(c.commandLine));
        EXPECT_EQ(mismatches, 0);
    }
}

// Qt's offscreen screen is 800 pixels wide unless configured otherwise; a window of the
// game's width cannot sit on such a screen, so there the game stays full screen.
TEST_F(DesktopGameDisplayTest, FullScreenTwiceReturnsToTheWindowAtItsPlaceAndSize)
{
    DisplayApp app;
    app.whileRunning = [&](CMirthApp& running) {
        QWidget& top = *host_->desktopWindow().widget();
        const bool screenAsWideAsTheGame = top.screen()->geometry().width() == 800;
        const QRect before = top.geometry();
        running.GetDraw().SetFullScreen(1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(host_->desktopWindow().IsFullScreen());
        EXPECT_EQ(top.geometry(), top.screen()->geometry());
        running.GetDraw().SetFullScreen(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(host_->desktopWindow().IsFullScreen(), screenAsWideAsTheGame);
        EXPECT_EQ(top.geometry(), screenAsWideAsTheGame ? top.screen()->geometry() : before);
        EXPECT_EQ(Picture().picture().size(), QSize(800, 600));
    };
    app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
}

}  // namespace
