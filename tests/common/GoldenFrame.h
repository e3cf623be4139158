// Golden frames: a picture compared exactly (threshold 0) with a reference PNG kept under
// tests/golden/. On a difference the actual picture and a difference picture (differing
// pixels red, the rest dimmed) are written to golden-failures/ in the working folder and
// named in the failure. MIRTH_UPDATE_GOLDEN=1 writes the reference instead (check it
// before committing it).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Host.h"

// The absolute path of reference `name` ("engine/start.png") under tests/golden/.
std::string GoldenFramePath(const std::string& name);

// `picture` in any engine pixel format against the PNG at `referencePath`, pixel by pixel
// as 0xRRGGBB (5- and 6-bit channels widened as the window shows them).
::testing::AssertionResult MatchesGoldenFrame(const platform::SurfaceView& picture, const std::string& referencePath);

// A view of 0xRRGGBB pixels (the headless window's picture) as an 8888 surface.
inline platform::SurfaceView RgbView(const std::vector<uint32_t>& rgb, int width, int height)
{
    platform::SurfaceView view;
    view.pixels = reinterpret_cast<const uint8_t*>(rgb.data());
    view.width = width;
    view.height = height;
    view.pitch = width * 4;
    view.format = 8888;
    return view;
}
