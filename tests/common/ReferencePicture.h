// Compares a picture exactly with a reference PNG kept under tests/golden/. On a difference the
// actual picture and a difference picture (changed pixels white on black) are written to
// the test's working folder and named in the failure. With MIRTH_UPDATE_GOLDEN=1 in the
// environment the reference is written instead (review the new file before committing it).
#pragma once
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Host.h"

namespace reference_picture {

// Rows of R, G, B bytes.
inline std::vector<uint8_t> ToRgb(const platform::SurfaceView& view)
{
    std::vector<uint8_t> rgb(size_t(view.width) * size_t(view.height) * 3);
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            const uint32_t c = platform::PixelToRgb(view, x, y);
            uint8_t* p = &rgb[(size_t(y) * size_t(view.width) + size_t(x)) * 3];
            p[0] = uint8_t(c >> 16);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c);
        }
    return rgb;
}

inline bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

inline bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    width = int(image.width);
    height = int(image.height);
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

// `relativePath` is under the source tree, for example "tests/golden/script/x.png".
inline void ExpectMatches(const platform::SurfaceView& view, const std::string& relativePath)
{
    const std::string path = std::string(MIRTH_SOURCE_DIR) + "/" + relativePath;
    const std::vector<uint8_t> actual = ToRgb(view);
    const char* update = std::getenv("MIRTH_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(WritePng(path, view.width, view.height, actual)) << path;
        return;
    }
    int width = 0, height = 0;
    std::vector<uint8_t> expected;
    ASSERT_TRUE(ReadPng(path, width, height, expected)) << "cannot read reference " << path;
    const std::string stem = std::filesystem::path(relativePath).stem().string();
    const std::string actualPath = std::filesystem::absolute(stem + ".actual.png").string();
    if (width != view.width || height != view.height) {
        WritePng(actualPath, view.width, view.height, actual);
        FAIL() << "size " << view.width << "x" << view.height << " differs from reference " << width << "x" << height
               << " (" << path << "); actual picture: " << actualPath;
    }
    std::vector<uint8_t> difference(actual.size(), 0);
    size_t differing = 0;
    for (size_t i = 0; i < actual.size(); i += 3)
        if (std::memcmp(&actual[i], &expected[i], 3) != 0) {
            ++differing;
            std::memset(&difference[i], 255, 3);
        }
    if (differing == 0) return;
    const std::string differencePath = std::filesystem::absolute(stem + ".difference.png").string();
    WritePng(actualPath, view.width, view.height, actual);
    WritePng(differencePath, view.width, view.height, difference);
    ADD_FAILURE() << differing << " pixels differ from " << path << "; actual picture: " << actualPath
                  << ", difference picture: " << differencePath;
}

}  // namespace reference_picture
