// An 8-bit plane, one byte per pixel of a surface: 0 transparent, 255 opaque. Rows are
// exactly width bytes, top row first; two spare rows follow the picture so that filters
// reading one row past the last stay inside the allocation.
#pragma once
#include <cstdint>
#include <memory>

class CAlphaPlane {
public:
    CAlphaPlane() = default;
    CAlphaPlane(const CAlphaPlane&) = delete;
    CAlphaPlane& operator=(const CAlphaPlane&) = delete;

    // 0 on success (zero-filled), 1 when the plane already holds data, 2 when the memory
    // cannot be had (including sizes that are not positive).
    int Create(int width, int height);
    // The same, copying rows given bottom row first.
    int CreateFromBottomUp(int width, int height, const uint8_t* rows);
    // The same, taking the first byte of every 3-byte pixel of top-down rows `pitch` bytes
    // apart (0: width * 3).
    int CreateFromRgb(const uint8_t* rgb, int width, int height, int pitch = 0);
    // 1 without a buffer, 2 when length is not width * height, else copies and returns 0.
    int SetData(const uint8_t* data, uint32_t length);
    void Fill(uint8_t value);
    // Clipped to the plane; 1 when nothing remains.
    int FillRect(int x, int y, int w, int h, uint8_t value);
    // Mode 0 copy, 1 saturating add. 2 without a buffer here, 3 without one in the source,
    // 1 for another mode, 4 when nothing remains after clipping, 0 when done.
    int Blt(int dx, int dy, int w, int h, const CAlphaPlane* src, int sx, int sy, int mode);
    // Resamples the rotated (angle in 1/1024 turns) and scaled (1024.0 = 1:1) source around
    // (cx, cy); bytes whose source lies outside keep their value. Needs g_effectTables built.
    // 1 when either plane is empty or zoom is not positive, 0 when done.
    int RotateZoom(int ox, int oy, int cx, int cy, const CAlphaPlane* src, int angle, float zoom);
    void Release();

    bool HasData() const { return buffer_ != nullptr; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    uint8_t* GetBuffer() { return buffer_; }
    const uint8_t* GetBuffer() const { return buffer_; }
    uint8_t* Row(int y) { return buffer_ + size_t(y) * size_t(width_); }
    const uint8_t* Row(int y) const { return buffer_ + size_t(y) * size_t(width_); }

private:
    int width_ = 0;
    int height_ = 0;
    uint8_t* buffer_ = nullptr;  // first 8-byte boundary inside storage_
    std::unique_ptr<uint8_t[]> storage_;
};
