/*
 * Reads and writes images of uncompressed 24-bit BMP files: a 54-byte header, padded bottom-up
 * rows, and an optional alpha plane after them, flagged by the reserved field at byte 6. Parse
 * checks every size in 64-bit arithmetic before filling the fields that PixelRow later relies on.
 * Encode writes rows bottom first, so Parse and PixelRow read its output back top down.
 */
#include "game/graphics/BitmapFile.h"

#include <algorithm>

#include "game/base/LittleEndian.h"

int BitmapFile::Parse(const uint8_t* image, size_t size)
{
    if (!image || size < kHeaderSize) return 3;
    if (image[0] != 'B' || image[1] != 'M') return 3;
    const uint16_t reserved1 = ReadLe16(image + 6);
    const uint32_t offBits = ReadLe32(image + 10);
    const int32_t biWidth = int32_t(ReadLe32(image + 18));
    const int32_t biHeight = int32_t(ReadLe32(image + 22));
    const uint16_t bitCount = ReadLe16(image + 28);
    const uint32_t compression = ReadLe32(image + 30);
    if (bitCount != 24 || compression != 0) return 3;
    // A negative height, which marks a top-down file, fails here along with zero and any side over
    // kMaxSide.
    if (biWidth <= 0 || biHeight <= 0 || biWidth > kMaxSide || biHeight > kMaxSide) return 3;

    width = biWidth;
    height = biHeight;
    // Rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, stored as 16.
    pitch = (uint32_t(width) * 3 + 3) & ~3u;
    pixelOffset = offBits;
    hasAlpha = reserved1 != 0;
    const uint64_t pixelEnd = uint64_t(offBits) + uint64_t(pitch) * uint64_t(height);
    // In 64 bits the sum cannot wrap for a 32-bit offset and sides up to 16384, so an offset near
    // the 32-bit limit fails here instead of passing.
    if (pixelEnd > size) return 1;
    if (hasAlpha) {
        alphaOffset = uint32_t(pixelEnd);
        if (pixelEnd + uint64_t(width) * uint64_t(height) > size) return 1;
    }
    return 0;
}

std::vector<uint8_t> BitmapFile::Encode(int width, int height, const uint8_t* bgr, const uint8_t* alpha)
{
    const size_t pitch = (size_t(width) * 3 + 3) & ~size_t(3);
    const size_t pixelBytes = pitch * size_t(height);
    const size_t alphaBytes = alpha ? size_t(width) * size_t(height) : 0;
    std::vector<uint8_t> out(kHeaderSize + pixelBytes + alphaBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    WriteLe32(out.data() + 2, uint32_t(out.size()));
    WriteLe16(out.data() + 6, alpha ? 1 : 0);
    WriteLe32(out.data() + 10, uint32_t(kHeaderSize));
    WriteLe32(out.data() + 14, 40);
    WriteLe32(out.data() + 18, uint32_t(width));
    WriteLe32(out.data() + 22, uint32_t(height));
    WriteLe16(out.data() + 26, 1);
    WriteLe16(out.data() + 28, 24);
    WriteLe32(out.data() + 34, uint32_t(pixelBytes));
    // Both planes are stored bottom row first.
    for (int y = 0; y < height; ++y) {
        const size_t fileRow = size_t(height - 1 - y);
        std::copy_n(bgr + size_t(y) * size_t(width) * 3, size_t(width) * 3, out.begin() + kHeaderSize + fileRow * pitch);
        if (alpha)
            std::copy_n(alpha + size_t(y) * size_t(width), size_t(width),
                        out.begin() + kHeaderSize + pixelBytes + fileRow * size_t(width));
    }
    return out;
}
