// Reading pixels of every format back as 0xRRGGBB, as the headless window and the screen
// copy do.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Host.h"

namespace {

using namespace pixel;

struct ReadCase {
    int format;
    uint8_t bytes[4];
    uint32_t rgb;
};

TEST(PixelFormats, EveryFormatReadsBackItsChannels)
{
    const ReadCase cases[] = {
        {kFormat555, {0xFF, 0x7F}, 0xFFFFFF},
        {kFormat555, {0x00, 0x80}, 0x000000},  // the unused top bit is no colour
        {kFormat555, {0xE0, 0x03}, 0x00FF00},
        {kFormat555, {0x00, 0x40}, 0x840000},  // 10000 widens to 10000100
        {kFormat565, {0x00, 0xF8}, 0xFF0000},
        {kFormat565, {0x20, 0x04}, 0x008600},  // green 100001 widens to 10000110
        {kFormat565, {0x1F, 0x00}, 0x0000FF},
        {kFormat888, {0x01, 0x02, 0x03}, 0x030201},
        {kFormatDib, {0x01, 0x02, 0x03}, 0x030201},
        {kFormat8888, {0x01, 0x02, 0x03, 0xAB}, 0x030201},  // X ignored
        {123, {0xFF, 0xFF, 0xFF, 0xFF}, 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.format);
        // The pixel of interest second in its row, so that bytes per pixel and pitch matter.
        uint8_t rows[2][16] = {};
        const int n = BytesPerPixel(c.format) ? BytesPerPixel(c.format) : 4;
        for (int k = 0; k < n; ++k) rows[1][n + k] = c.bytes[k];
        const platform::SurfaceView view{&rows[0][0], 3, 2, 16, c.format};
        EXPECT_EQ(platform::PixelToRgb(view, 1, 1), c.rgb);
    }
}

}  // namespace
