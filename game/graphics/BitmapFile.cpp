#include "game/graphics/BitmapFile.h"

namespace {

uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

int BitmapFile::Parse(const uint8_t* image, size_t size)
{
    if (!image || size < kHeaderSize) return 3;
    if (image[0] != 'B' || image[1] != 'M') return 3;
    const uint16_t reserved1 = Read16(image + 6);
    const uint32_t offBits = Read32(image + 10);
    const int32_t biWidth = int32_t(Read32(image + 18));
    const int32_t biHeight = int32_t(Read32(image + 22));
    const uint16_t bitCount = Read16(image + 28);
    const uint32_t compression = Read32(image + 30);
    if (bitCount != 24 || compression != 0) return 3;
    if (biWidth <= 0 || biHeight <= 0 || biWidth > kMaxSide || biHeight > kMaxSide) return 3;

    width = biWidth;
    height = biHeight;
    pitch = (uint32_t(width) * 3 + 3) & ~3u;
    pixelOffset = offBits;
    hasAlpha = reserved1 != 0;
    const uint64_t pixelEnd = uint64_t(offBits) + uint64_t(pitch) * uint64_t(height);
    if (pixelEnd > size) return 1;
    if (hasAlpha) {
        alphaOffset = uint32_t(pixelEnd);
        if (pixelEnd + uint64_t(width) * uint64_t(height) > size) return 1;
    }
    return 0;
}
