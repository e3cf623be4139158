// JPEG decoding for the installer's page pictures.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Decodes a baseline or progressive JPEG to 0xRRGGBB pixels, top row first. False for
// damaged data or a picture larger than `maxPixels`.
bool DecodeJpeg(const uint8_t* data, size_t size, int& width, int& height,
                std::vector<uint32_t>& pixels, size_t maxPixels = size_t{1} << 26);

}  // namespace platform
