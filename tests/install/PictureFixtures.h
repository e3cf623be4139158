// Small page pictures built in memory: a 24-bit bottom-up BMP and a JPEG of one colour.
#pragma once
#include <cstdint>
#include <vector>

std::vector<uint8_t> SolidBitmap(int width, int height, uint32_t rgb);
// An animation strip: one frame of `frameWidth` pixels per colour, side by side.
std::vector<uint8_t> StripBitmap(int frameWidth, int height, const std::vector<uint32_t>& colours);
std::vector<uint8_t> SolidJpeg(int width, int height, uint32_t rgb);
