/*
 * Manages one 8-bit plane's storage and its whole-plane and rectangle operations. Create sizes and
 * aligns the buffer. The CreateFrom forms and SetData fill the buffer after Create. FillRect and
 * Blt clip through the Rect helpers and then work row by row through Row pointers. Release returns
 * the plane to the empty state that Create requires.
 */
#include "game/graphics/CAlphaPlane.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "game/base/Rect.h"
#include "game/graphics/SaturatingAdd.h"

int CAlphaPlane::Create(int width, int height)
{
    // A plane that is already held is refused rather than replaced, so Release must come first.
    if (buffer_) return 1;
    if (width <= 0 || height <= 0) return 2;
    // The size is width times height plus two spare rows, plus 8 bytes of slack so the buffer can
    // move up to an 8-byte boundary and still hold every row. For example, 10 x 4 gives 10 * 6 + 8
    // = 68 bytes.
    const size_t bytes = size_t(width) * (size_t(height) + 2) + 8;
    storage_.reset(new (std::nothrow) uint8_t[bytes]());
    if (!storage_) return 2;
    const auto address = reinterpret_cast<uintptr_t>(storage_.get());
    // This rounds up to the next 8-byte boundary. An address that is 5 mod 8 moves by 3; an
    // aligned address moves by (8 - 0) % 8 = 0.
    buffer_ = storage_.get() + ((8 - address % 8) % 8);
    width_ = width;
    height_ = height;
    return 0;
}

int CAlphaPlane::CreateFromBottomUp(int width, int height, const uint8_t* rows)
{
    if (int result = Create(width, height)) return result;
    // Input row y lands on plane row height - 1 - y, so the first input row becomes the bottom
    // row.
    for (int y = 0; y < height; ++y)
        std::memcpy(Row(height - 1 - y), rows + size_t(y) * size_t(width), size_t(width));
    return 0;
}

int CAlphaPlane::CreateFromRgb(const uint8_t* rgb, int width, int height, int pitch)
{
    if (int result = Create(width, height)) return result;
    // A pitch of 0 or less falls back to tightly packed rows of width * 3 bytes.
    const size_t step = pitch > 0 ? size_t(pitch) : size_t(width) * 3;
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = rgb + size_t(y) * step;
        uint8_t* out = Row(y);
        for (int x = 0; x < width; ++x) out[x] = in[3 * x];
    }
    return 0;
}

int CAlphaPlane::SetData(const uint8_t* data, uint32_t length)
{
    if (!buffer_) return 1;
    // The sizes are compared in 64 bits so that width * height cannot wrap before the check.
    if (uint64_t(length) != uint64_t(width_) * uint64_t(height_)) return 2;
    std::memcpy(buffer_, data, length);
    return 0;
}

void CAlphaPlane::Fill(uint8_t value)
{
    if (buffer_) std::memset(buffer_, value, size_t(width_) * size_t(height_));
}

int CAlphaPlane::FillRect(int x, int y, int w, int h, uint8_t value)
{
    ClippedCopy clip;
    if (!buffer_ || !ClipRect(width_, height_, x, y, w, h, clip)) return 1;
    for (int j = 0; j < clip.h; ++j) std::memset(Row(clip.dy + j) + clip.dx, value, size_t(clip.w));
    return 0;
}

namespace {

// Four bytes at a time with carries kept inside each byte; the rest one by one.
void AddSaturating(uint8_t* dst, const uint8_t* src, int n)
{
    int i = 0;
    // memcpy moves whole words at any alignment, and AddBytesSaturating32 saturates each byte
    // separately.
    for (; i + 4 <= n; i += 4) {
        uint32_t a, b;
        std::memcpy(&a, dst + i, 4);
        std::memcpy(&b, src + i, 4);
        const uint32_t sum = pixel::AddBytesSaturating32(a, b);
        std::memcpy(dst + i, &sum, 4);
    }
    // This loop handles the last 0 to 3 bytes of the row.
    for (; i < n; ++i) dst[i] = uint8_t(std::min(255, dst[i] + src[i]));
}

}  // namespace

int CAlphaPlane::Blt(int dx, int dy, int w, int h, const CAlphaPlane* src, int sx, int sy, int mode)
{
    if (!buffer_) return 2;
    if (!src || !src->buffer_) return 3;
    if (mode != 0 && mode != 1) return 1;
    ClippedCopy clip;
    if (!ClipCopy(width_, height_, src->width_, src->height_, dx, dy, w, h, sx, sy, clip)) return 4;
    // A plane copied onto itself moving down must copy its bottom rows first.
    const bool upward = src == this && clip.dy > clip.sy;
    for (int k = 0; k < clip.h; ++k) {
        // When src is this plane and it moves down, rows are walked bottom-up. For example,
        // copying rows 0..9 onto rows 2..11 top-down would overwrite rows 2 and 3 before reading
        // them. memmove handles overlap within a row.
        const int j = upward ? clip.h - 1 - k : k;
        uint8_t* out = Row(clip.dy + j) + clip.dx;
        const uint8_t* in = src->Row(clip.sy + j) + clip.sx;
        if (mode == 0) std::memmove(out, in, size_t(clip.w));
        else AddSaturating(out, in, clip.w);
    }
    return 0;
}

void CAlphaPlane::Release()
{
    storage_.reset();
    buffer_ = nullptr;
    width_ = height_ = 0;
}
