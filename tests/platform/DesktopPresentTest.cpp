// The window shows exactly what was presented, in every pixel format, and only where.
#include <QImage>
#include <cstdint>
#include <random>

#include "DesktopFixture.h"
#include "tests/common/TempFolder.h"

namespace platform::test {
namespace {

// A frame of random bytes (including the unused top bit of 555 and the fourth byte of
// 8888) with rows padded beyond their width.
struct Frame {
    // Each row is padded by 7 bytes past width times bytes per pixel, so a pitch that is taken as
    // the row width shows up as wrong pixels. Seeding with format + 1 gives each format its own
    // fixed byte sequence. When random is false, every byte is fill.
    Frame(int format, int width, int height, uint8_t fill = 0, bool random = true)
        : bytes(static_cast<size_t>((width * pixel::BytesPerPixel(format) + 7) * height), fill)
    {
        if (random) {
            std::mt19937 generator(static_cast<unsigned>(format) + 1);
            for (auto& b : bytes)
                b = static_cast<uint8_t>(generator());
        }
        view = {bytes.data(), width, height, width * pixel::BytesPerPixel(format) + 7, format};
    }
    std::vector<uint8_t> bytes;
    SurfaceView view;
};

// Reads back the widget's stored picture as an ARGB value, not what a screen would show.
uint32_t Shown(const PictureWidget& widget, int x, int y)
{
    return widget.picture().pixel(x, y);
}

using DesktopPresentTest = DesktopFixture;

// Each format presents a full 800x600 frame, and every pixel must equal the decoded colour with
// alpha forced opaque. Counting mismatches gives one failure per format rather than one per pixel.
TEST_F(DesktopPresentTest, EveryFormatShowsTheExactColours)
{
    for (int format : {0, 555, 565, 888, 8888}) {
        SCOPED_TRACE(format);
        Frame frame(format, 800, 600);
        window().Present(frame.view, 0, 0, 800, 600);
        int mismatches = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                mismatches += Shown(picture(), x, y) != (0xFF000000u | PixelToRgb(frame.view, x, y));
        EXPECT_EQ(mismatches, 0);
    }
}

// The second rectangle starts at 790,590 and is 50x50. Clipped to 800x600 it keeps only 10x10. The
// third spans x from -10 to -6, wholly left of the window. Every other pixel must stay opaque
// black, the picture's starting colour.
TEST_F(DesktopPresentTest, OnlyThePresentedRectanglesChange)
{
    Frame white(8888, 800, 600, 0xFF, false);
    window().Present(white.view, 10, 20, 30, 40);
    window().Present(white.view, 790, 590, 50, 50);  // reaches past the corner: clipped
    window().Present(white.view, -10, 0, 5, 5);      // wholly outside: nothing
    QRegion expected = QRegion(10, 20, 30, 40) + QRegion(790, 590, 10, 10);
    int wrong = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            wrong += Shown(picture(), x, y) != (expected.contains(QPoint(x, y)) ? 0xFFFFFFFFu : 0xFF000000u);
    EXPECT_EQ(wrong, 0);
}

// The frame is all 0xFF, so any of these views being drawn would turn pixel 0,0 white. A 16-wide
// 565 row needs 32 bytes, twice the pitch given.
TEST_F(DesktopPresentTest, MalformedViewsChangeNothing)
{
    Frame frame(565, 16, 16, 0xFF, false);
    SurfaceView unknownFormat = frame.view;
    unknownFormat.format = 1555;
    SurfaceView shortPitch = frame.view;
    shortPitch.pitch = 16;  // fewer bytes than one row holds
    SurfaceView noPixels = frame.view;
    noPixels.pixels = nullptr;
    for (const SurfaceView& view : {unknownFormat, shortPitch, noPixels})
        window().Present(view, 0, 0, 16, 16);
    EXPECT_EQ(Shown(picture(), 0, 0), 0xFF000000u);
}

// The PNG is reloaded and converted to RGB32 to compare it with the widget's picture. Saving into
// a folder that does not exist must return false.
TEST_F(DesktopPresentTest, ScreenshotIsThePresentedPicture)
{
    Frame frame(555, 800, 600);
    window().Present(frame.view, 0, 0, 800, 600);
    TempFolder folder;
    std::string path = folder.path() + "/shot.png";
    ASSERT_TRUE(window().SaveScreenshot(path));
    QImage saved(QString::fromStdString(path));
    ASSERT_EQ(saved.size(), QSize(800, 600));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), picture().picture());
    EXPECT_FALSE(window().SaveScreenshot(folder.path() + "/missing/shot.png"));
}

}  // namespace
}  // namespace platform::test
