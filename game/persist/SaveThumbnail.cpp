/*
 * Builds the thumbnail in two passes. The scene is first sampled by nearest neighbour into a 640 x
 * 480 buffer of 0xRRGGBB values. Then each 5 x 5 block of that buffer is averaged into one
 * blue-green-red triple. Since 128 * 5 = 640 and 96 * 5 = 480, the blocks cover the scaled picture
 * exactly.
 */
#include "game/persist/SaveThumbnail.h"

#include <vector>

#include "game/persist/SaveHeader.h"

namespace {
constexpr int kSceneWidth = 800;
constexpr int kSceneHeight = 600;
constexpr int kScaledWidth = 640;
constexpr int kScaledHeight = 480;
constexpr int kBlock = 5;

uint32_t ScenePixel(const platform::SurfaceView& scene, int x, int y)
{
    // A null picture or a point beyond its size reads as black.
    if (!scene.pixels || x >= scene.width || y >= scene.height) return 0;
    return platform::PixelToRgb(scene, x, y);
}
}  // namespace

void MakeThumbnail(const platform::SurfaceView& scene, uint8_t* out)
{
    // The scaled picture, one 0xRRGGBB per pixel.
    std::vector<uint32_t> scaled(size_t{kScaledWidth} * kScaledHeight);
    for (int y = 0; y < kScaledHeight; ++y) {
        // The last row, 479, samples scene row 479 * 600 / 480 = 598.
        const int sy = y * kSceneHeight / kScaledHeight;
        for (int x = 0; x < kScaledWidth; ++x)
            scaled[size_t(y) * kScaledWidth + size_t(x)] = ScenePixel(scene, x * kSceneWidth / kScaledWidth, sy);
    }
    for (int ty = 0; ty < SaveThumbnail::kHeight; ++ty) {
        for (int tx = 0; tx < SaveThumbnail::kWidth; ++tx) {
            // The most a channel can reach is 25 * 255 = 6375, so 32-bit sums cannot overflow.
            uint32_t sum[3] = {0, 0, 0};  // blue, green, red
            for (int y = ty * kBlock; y < ty * kBlock + kBlock; ++y)
                for (int x = tx * kBlock; x < tx * kBlock + kBlock; ++x) {
                    const uint32_t rgb = scaled[size_t(y) * kScaledWidth + size_t(x)];
                    sum[0] += rgb & 0xFF;
                    sum[1] += (rgb >> 8) & 0xFF;
                    sum[2] += (rgb >> 16) & 0xFF;
                }
            uint8_t* pixel = out + size_t(ty) * SaveThumbnail::kRowBytes + size_t(tx) * 3;
            // sum[0] holds the low byte and is stored first, giving the blue, green, red order of
            // the output.
            for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(sum[c] / (kBlock * kBlock));
        }
    }
}
