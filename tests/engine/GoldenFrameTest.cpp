// The golden-frame helper: exact matches in any pixel format, the pictures written and
// named on a difference, and the running game compared at chosen frames.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "tests/common/GoldenFrame.h"
#include "tests/engine/GoldenRun.h"
#include "tests/engine/TestInstall.h"

namespace {

// A 4 x 3 picture of colours every format holds exactly.
constexpr std::array<uint32_t, 12> kColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFF00,
                                               0x00FFFF, 0xFF00FF, 0xFF0000, 0x000000, 0xFFFFFF, 0x0000FF};

// Packs each 0xRRGGBB colour into 16-bit 5-6-5 by keeping the top 5 bits of red, 6 of green and 5
// of blue, then stores it low byte first. For example, 0xFFFF00 gives 0xF800 | 0x07E0 | 0 =
// 0xFFE0, pushed as 0xE0 then 0xFF.
std::vector<uint8_t> As565(const std::array<uint32_t, 12>& rgb)
{
    std::vector<uint8_t> bytes;
    for (uint32_t c : rgb) {
        const uint16_t v = static_cast<uint16_t>(((c >> 19) & 0x1F) << 11 | ((c >> 10) & 0x3F) << 5 | ((c >> 3) & 0x1F));
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    return bytes;
}

// One reference picture must match both a 32-bit RGB view and a 565 surface built from the same
// colours, so the 565 view has to decode back to exactly those colours.
TEST(GoldenFrameTest, APictureMatchesItsReferenceInEveryFormat)
{
    const std::vector<uint32_t> rgb(kColours.begin(), kColours.end());
    EXPECT_TRUE(MatchesGoldenFrame(RgbView(rgb, 4, 3), GoldenFramePath("common/colours-4x3.png")));
    const std::vector<uint8_t> pixels565 = As565(kColours);
    // The 8 matches one row of four 2-byte pixels, and 565 names the pixel format.
    const platform::SurfaceView view565{pixels565.data(), 4, 3, 8, 565};
    EXPECT_TRUE(MatchesGoldenFrame(view565, GoldenFramePath("common/colours-4x3.png")));
}

TEST(GoldenFrameTest, ADifferenceWritesTheActualAndADifferencePictureAndNamesThem)
{
    // With MIRTH_UPDATE_GOLDEN set, the altered picture would be written as the reference instead
    // of being compared, so the test cannot run.
    if (std::getenv("MIRTH_UPDATE_GOLDEN")) GTEST_SKIP() << "would overwrite the reference";
    std::vector<uint32_t> rgb(kColours.begin(), kColours.end());
    // Changing one pixel (row 1, column 1) must be reported as exactly one differing pixel.
    rgb[5] = 0x123456;
    const ::testing::AssertionResult result =
        MatchesGoldenFrame(RgbView(rgb, 4, 3), GoldenFramePath("common/colours-4x3.png"));
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("1 pixels differ"), std::string::npos) << message;
    // The failure pictures go under golden-failures relative to the working directory and are
    // named from the reference's stem. The message must give their absolute paths.
    const std::filesystem::path actual = std::filesystem::absolute("golden-failures/colours-4x3.actual.png");
    const std::filesystem::path diff = std::filesystem::absolute("golden-failures/colours-4x3.diff.png");
    EXPECT_NE(message.find(actual.string()), std::string::npos) << message;
    EXPECT_NE(message.find(diff.string()), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::exists(actual));
    EXPECT_TRUE(std::filesystem::exists(diff));

    // The actual picture round-trips as the picture that was compared.
    EXPECT_TRUE(MatchesGoldenFrame(RgbView(rgb, 4, 3), actual.string()));
    // Its wrong size is a failure too.
    EXPECT_FALSE(MatchesGoldenFrame(RgbView(rgb, 3, 4), GoldenFramePath("common/colours-4x3.png")));
    // A reference file that does not exist is a failure, not a match.
    EXPECT_FALSE(MatchesGoldenFrame(RgbView(rgb, 4, 3), GoldenFramePath("common/missing.png")));
}

// Both runs share one host, so its virtual clock keeps counting across them. Each run has at least
// 29 frame gaps of 33 ms between its frames 1 and 30, which gives a lower bound of 2 × 29 × 33 =
// 1914 ms.
TEST(GoldenFrameTest, TheGameIsComparedAtChosenFramesUnderTheVirtualClock)
{
    platform::HeadlessHost host;
    TestInstall install;
    for (int format : {8888, 565}) {
        const auto pictures = RunGameAndCapture(host, {1, 30}, format);
        // There is one picture per chosen frame, and the run stops itself after frame 30, the last
        // of them.
        ASSERT_EQ(pictures.size(), 2u);
        for (const auto& [frame, picture] : pictures)
            EXPECT_TRUE(MatchesGoldenFrame(RgbView(picture, 800, 600), GoldenFramePath("engine/start-black.png")))
                << "frame " << frame << ", format " << format;
    }
    // Thirty frames of 33 or 34 ms each, whatever the machine's speed.
    EXPECT_GE(host.virtualClock().NowMs(), 2 * 29 * 33u);
}

}  // namespace
