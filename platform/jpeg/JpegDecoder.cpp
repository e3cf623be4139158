/*
 * Decodes an in-memory JPEG into one 0x00RRGGBB word per pixel through libjpeg, asking for RGB
 * output and packing each scanline as soon as it is read. Fatal libjpeg errors longjmp back into
 * DecodeJpeg, which destroys the decompressor, frees the row buffer and returns false. A picture
 * with more than maxPixels pixels or a zero width is refused after the header is read and before
 * any pixel memory is allocated.
 */
#include "platform/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace platform {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: jump back out of
// the decoder. Only C objects live between the setjmp and the jump.
struct JumpingErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf back;
};

void JumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JumpingErrorManager*>(info->err)->back, 1);
}

void Silence(j_common_ptr) {}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, int& width, int& height,
                std::vector<uint32_t>& pixels, size_t maxPixels)
{
    if (size == 0)
        return false;
    jpeg_decompress_struct info {};
    JumpingErrorManager errors {};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpOut;
    errors.base.output_message = Silence;
    // Marked volatile so that its value set after setjmp is still seen when a later error jumps
    // back here; it starts null, so the error path's delete[] does nothing if the jump comes
    // before allocation.
    JSAMPLE* volatile row = nullptr;
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        delete[] row;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    // Checked on the header's size before decompression starts, with the product formed in size_t
    // so it cannot wrap in 32 bits: 5000 x 5000 = 25,000,000 pixels fails against a maxPixels of
    // 16,777,216.
    if (size_t {info.image_width} * info.image_height > maxPixels || info.image_width == 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    row = new JSAMPLE[size_t {info.output_width} * 3];
    pixels.assign(size_t {info.output_width} * info.output_height, 0);
    while (info.output_scanline < info.output_height) {
        const size_t y = info.output_scanline;
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&info, rows, 1);
        // Each RGB triple becomes one word with the top byte zero: bytes 0x12, 0x34, 0x56 pack to
        // 0x00123456.
        for (size_t x = 0; x < info.output_width; ++x)
            pixels[y * info.output_width + x] =
                uint32_t {row[3 * x]} << 16 | uint32_t {row[3 * x + 1]} << 8 | row[3 * x + 2];
    }
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    delete[] row;
    return true;
}

}  // namespace platform
