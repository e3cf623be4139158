// UpDate with a transition in the running game: the story waits while the back buffer
// shows the transition, compared with golden frames mid-way through a cross-fade and a
// blind, and goes on with the new scene once it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/graphics/BitmapFile.h"
#include "tests/common/GoldenFrame.h"
#include "tests/engine/GoldenRun.h"
#include "tests/engine/TestInstall.h"

namespace {

// Diagonal colour bands with a light frame, so both the fade and the sweep show.
std::string BandsPicture()
{
    constexpr int w = 800, h = 600;
    std::vector<uint8_t> bgr(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &bgr[(size_t(y) * w + x) * 3];
            const bool frame = x < 20 || y < 20 || x >= w - 20 || y >= h - 20;
            const int band = (x + y) / 50 % 3;
            p[0] = frame ? 230 : uint8_t(band == 0 ? 220 : 40);
            p[1] = frame ? 230 : uint8_t(band == 1 ? 200 : 60);
            p[2] = frame ? 230 : uint8_t(band == 2 ? 240 : 30 + y / 5);
        }
    const auto file = BitmapFile::Encode(w, h, bgr.data(), nullptr);
    return std::string(file.begin(), file.end());
}

}  // namespace

TEST(TransitionRunTest, ACrossFadeAndABlindMidWayMatchTheirGoldenFrames)
{
    platform::HeadlessHost host;
    // Each transition takes 990 ms, 30 frames of 33 ms.
    TestInstall install({{"main.txt", "<BgSetColor 0,0,96>\r\n<UpDate>\r\n<BgSet bands.bmp>\r\n<UpDate Cross,990>\r\n"
                                      "<BgSetColor 250,250,210>\r\n<UpDate Blind,y,990>\r\n<KW>\r\n#\r\n"}},
                        {{"bands.bmp", BandsPicture()}});
    // Lines run in the draw phase, so each transition starts a frame after its UpDate; the
    // story frames count from the one after the story first ran.
    const auto pictures = RunStoryAndCapture(host, {16, 47, 69});
    ASSERT_EQ(pictures.size(), 3u);
    const auto pixel = [&](uint32_t frame, int x, int y) { return pictures.at(frame)[size_t(y) * 800 + x]; };
    EXPECT_TRUE(MatchesGoldenFrame(RgbView(pictures.at(16), 800, 600), GoldenFramePath("engine/cross-midway.png")));
    EXPECT_TRUE(MatchesGoldenFrame(RgbView(pictures.at(47), 800, 600), GoldenFramePath("engine/blind-midway.png")));
    EXPECT_EQ(pixel(69, 0, 0), 0xFAFAD2u);  // the story goes on with the new scene
    EXPECT_EQ(pixel(69, 799, 599), 0xFAFAD2u);
}
