// A page picture or animation strip, decoded to 0xRRGGBB pixels, top row first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct PagePicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Decodes a Windows bitmap (uncompressed 24- or 32-bit, bottom-up or top-down) or, for
// `isJpeg`, a JPEG. False for anything damaged or unsupported.
bool DecodePagePicture(const uint8_t* data, size_t size, bool isJpeg, PagePicture& out);
