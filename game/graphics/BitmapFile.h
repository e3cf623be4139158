// The header of a 24-bit BMP file image, optionally followed by the program's own alpha
// plane (announced by a nonzero bfReserved1). Everything is checked against the size of
// the image, so later reads stay inside it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct BitmapFile {
    static constexpr size_t kHeaderSize = 54;  // file header (14) + BITMAPINFOHEADER (40)
    static constexpr int kMaxSide = 16384;

    int width = 0;
    int height = 0;
    uint32_t pitch = 0;      // bytes per stored row: width * 3 rounded up to 4
    uint32_t pixelOffset = 0;
    bool hasAlpha = false;
    uint32_t alphaOffset = 0;  // pixelOffset + pitch * height, when hasAlpha

    // 0 when the image holds a whole picture, 3 when it is not an uncompressed 24-bit
    // bottom-up bitmap, 1 when its pixel rows or alpha plane run past its end.
    int Parse(const uint8_t* image, size_t size);

    // A file image of a picture given as top-down rows of width * 3 bytes B, G, R, with the
    // alpha plane (top-down rows of width bytes) appended when `alpha` is not null.
    static std::vector<uint8_t> Encode(int width, int height, const uint8_t* bgr, const uint8_t* alpha);

    // Row `i` from the top of the picture.
    const uint8_t* PixelRow(const uint8_t* image, int i) const
    {
        return image + pixelOffset + size_t(pitch) * size_t(height - 1 - i);
    }
};
