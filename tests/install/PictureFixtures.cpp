/*
 * Builds picture files in memory for tests: uncompressed 24-bit BMPs made of one colour or of
 * equal-width bands side by side, and a one-colour JPEG made with libjpeg. SolidBitmap is a strip
 * with a single band, and each function returns the complete file bytes.
 */
#include "tests/install/PictureFixtures.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// Writes value low byte first over four bytes starting at at; out must already hold at + 4 bytes.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<uint8_t> SolidBitmap(int width, int height, uint32_t rgb)
{
    return StripBitmap(width, height, {rgb});
}

std::vector<uint8_t> StripBitmap(int frameWidth, int height, const std::vector<uint32_t>& colours)
{
    const int width = frameWidth * static_cast<int>(colours.size());
    // Rows are padded to a multiple of four bytes: a width of 3 gives 9 bytes, rounded up to 12.
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t{3};
    // The 54 bytes are the 14-byte file header and the 40-byte info header. A positive height
    // makes rows bottom-up, which needs no care here because every row is alike.
    std::vector<uint8_t> bmp(54 + stride * height, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    Put32(bmp, 2, static_cast<uint32_t>(bmp.size()));
    Put32(bmp, 10, 54);
    Put32(bmp, 14, 40);
    Put32(bmp, 18, static_cast<uint32_t>(width));
    Put32(bmp, 22, static_cast<uint32_t>(height));
    bmp[26] = 1;
    bmp[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Column x belongs to band x / frameWidth, so with frameWidth 4 the columns 0 to 3
            // take colours[0].
            const uint32_t rgb = colours[x / frameWidth];
            uint8_t* p = &bmp[54 + stride * y + 3 * x];
            // BMP stores blue, green, red, so the low byte of rgb goes first.
            p[0] = rgb & 0xFF;
            p[1] = (rgb >> 8) & 0xFF;
            p[2] = (rgb >> 16) & 0xFF;
        }
    return bmp;
}

std::vector<uint8_t> SolidJpeg(int width, int height, uint32_t rgb)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates buffer and sets size as it writes. The bytes are copied out before the
    // buffer is freed.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[3 * x] = (rgb >> 16) & 0xFF;
        row[3 * x + 1] = (rgb >> 8) & 0xFF;
        row[3 * x + 2] = rgb & 0xFF;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}
