/*
 * Turns a page picture's bytes into top-row-first 0xRRGGBB pixels. JPEG goes to the platform
 * decoder, and anything else goes to a bitmap reader that takes uncompressed 8-bit palettized,
 * 24-bit and 32-bit files. Both paths share one pixel cap.
 */
#include "install/data/PagePicture.h"

#include <climits>
#include <cstdint>

#include "platform/JpegDecoder.h"

namespace {

// The cap is 16,777,216 pixels, so 4096 x 4096 is the largest square picture that passes.
constexpr size_t kMaxPixels = size_t{1} << 24;

uint32_t Get32(const uint8_t* p)
{
    return p[0] | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t Get16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool DecodeBitmap(const uint8_t* data, size_t size, PagePicture& out)
{
    if (size < 54 || data[0] != 'B' || data[1] != 'M')
        return false;
    const uint32_t pixelOffset = Get32(data + 10);
    const uint32_t headerSize = Get32(data + 14);
    const int32_t width = static_cast<int32_t>(Get32(data + 18));
    const int32_t rawHeight = static_cast<int32_t>(Get32(data + 22));
    const uint16_t bits = Get16(data + 28);
    const uint32_t compression = Get32(data + 30);
    // Height 0 and INT32_MIN are refused before the height is negated, because INT32_MIN has no
    // positive int32_t.
    if (headerSize < 40 || compression != 0 || width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN)
        return false;
    const bool topDown = rawHeight < 0;
    const int32_t height = topDown ? -rawHeight : rawHeight;
    if (size_t(width) * size_t(height) > kMaxPixels)
        return false;
    uint32_t paletteSize = 0;
    if (bits == 8) {
        paletteSize = Get32(data + 46);
        // A palette count of 0 or above 256 is taken as 256 entries of four bytes each, lying
        // right after the info header.
        if (paletteSize == 0 || paletteSize > 256)
            paletteSize = 256;
        if (size_t{14} + headerSize + size_t{paletteSize} * 4 > size)
            return false;
    } else if (bits != 24 && bits != 32) {
        return false;
    }
    // Rows are padded to four bytes: 3 pixels at 24 bits take 9 bytes and are stored as 12.
    const size_t stride = (size_t(width) * bits / 8 + 3) & ~size_t{3};
    if (pixelOffset > size || size - pixelOffset < stride * size_t(height))
        return false;
    const uint8_t* palette = data + 14 + headerSize;
    out.width = width;
    out.height = height;
    out.pixels.assign(size_t(width) * size_t(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        // A positive height means the file stores the bottom row first, so output row y comes from
        // file row height-1-y.
        const uint8_t* row = data + pixelOffset + stride * size_t(topDown ? y : height - 1 - y);
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* bgr;
            if (bits == 8) {
                const uint8_t index = row[x];
                if (index >= paletteSize)
                    return false;
                bgr = palette + 4 * index;
            } else {
                bgr = row + size_t(x) * (bits / 8);
            }
            // Palette entries, 24-bit pixels and 32-bit pixels are all read as blue, green, red;
            // the fourth byte of a 32-bit pixel is skipped.
            out.pixels[size_t(y) * width + x] = uint32_t{bgr[2]} << 16 | uint32_t{bgr[1]} << 8 | bgr[0];
        }
    }
    return true;
}

}  // namespace

bool DecodePagePicture(const uint8_t* data, size_t size, bool isJpeg, PagePicture& out)
{
    if (!isJpeg)
        return DecodeBitmap(data, size, out);
    return platform::DecodeJpeg(data, size, out.width, out.height, out.pixels, kMaxPixels);
}
