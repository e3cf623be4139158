// Small page pictures built in memory: a 24-bit bottom-up BMP and a JPEG of one colour.
#pragma once
#include <cstdint>
#include <vector>

std::vector<uint8_t> SolidBitmap(int width, int height, uint32_t rgb);
std::vector<uint8_t> SolidJpeg(int width, int height, uint32_t rgb);
