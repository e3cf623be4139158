/*
 * Builds and holds a 24-bit top-down picture together with its alpha plane. CreateSection and Read
 * size the pixel rows through AllocateSection, then create the plane, and release everything if
 * the plane fails. Load fetches the file image from an archive entry or from a confined relative
 * path and hands it to Read. WndProc presents the pixels once they exist.
 */
#include "game/graphics/CDIB.h"

#include <cstring>
#include <new>

#include "game/base/CLog.h"
#include "game/graphics/BitmapFile.h"
#include "game/resources/CArchive.h"
#include "platform/Files.h"
#include "platform/Host.h"

CDIB::CDIB() { listenerName = "CDIB"; }

CDIB::~CDIB() = default;

LRESULT CDIB::WndProc(HWND, UINT message, WPARAM, LPARAM)
{
    if (message == WM_PAINT && created_) {
        platform::SurfaceView view{pixels_.get(), width_, height_, pitch_, 0};
        platform::CurrentHost().window().Present(view, 0, 0, width_, height_);
    }
    return 0;
}

void CDIB::SetName(const char* name)
{
    // strncpy leaves no terminator when the name fills the buffer, so one is set explicitly;
    // longer names are cut to 255 characters.
    std::strncpy(name_, name, sizeof(name_) - 1);
    name_[sizeof(name_) - 1] = '\0';
}

int CDIB::AllocateSection(int width, int height)
{
    if (width <= 0 || height <= 0 || width > BitmapFile::kMaxSide || height > BitmapFile::kMaxSide)
        return 1;
    // Rows are padded to a multiple of 4 bytes. For example, width 5 needs 15 bytes, which rounds
    // to 16.
    const int pitch = (width * 3 + 3) & ~3;
    const size_t bytes = size_t(pitch) * (size_t(height) + 2);
    pixels_.reset(new (std::nothrow) uint8_t[bytes]());
    if (!pixels_) return 1;
    // The row pointers also cover the two zero-filled spare rows.
    rows_.resize(size_t(height) + 2);
    for (size_t y = 0; y < rows_.size(); ++y) rows_[y] = pixels_.get() + y * size_t(pitch);
    pitch_ = pitch;
    width_ = width;
    height_ = height;
    imageSize_ = uint32_t(bytes);
    created_ = 1;
    return 0;
}

int CDIB::CreateSection(int width, int height)
{
    if (created_) return 1;
    if (AllocateSection(width, height)) return 1;
    // A failed plane would leave a picture without an alpha plane, so the pixels are released too.
    if (alphaPlane_.Create(width, height)) {
        Release();
        return 1;
    }
    hasAlpha_ = 0;
    return 0;
}

int CDIB::Read(const uint8_t* fileImage, uint32_t size)
{
    if (created_) return 1;
    BitmapFile file;
    // Any nonzero parse result is returned unchanged.
    if (int result = file.Parse(fileImage, size)) return result;
    if (AllocateSection(file.width, file.height)) return 1;
    const size_t rowBytes = size_t(file.width) * 3;
    // Each row copies exactly width * 3 bytes, so row padding and the spare rows stay zero.
    for (int i = 0; i < height_; ++i) std::memcpy(rows_[size_t(i)], file.PixelRow(fileImage, i), rowBytes);

    // The file's alpha bytes come bottom row first, so the plane flips them. Without alpha, the
    // plane starts zeroed.
    const int planeResult = file.hasAlpha
        ? alphaPlane_.CreateFromBottomUp(width_, height_, fileImage + file.alphaOffset)
        : alphaPlane_.Create(width_, height_);
    if (planeResult) {
        Release();
        return 1;
    }
    hasAlpha_ = file.hasAlpha ? 1 : 0;
    return 0;
}

void CDIB::Release()
{
    pixels_.reset();
    rows_.clear();
    alphaPlane_.Release();
    pitch_ = width_ = height_ = 0;
    imageSize_ = 0;
    hasAlpha_ = 0;
    created_ = 0;
}

int CDIB::Load(const char* name, CArchive* archive)
{
    if (!name) return 1;
    if (archive) {
        uint32_t size = 0;
        if (!archive->GetSize(name, &size) || size > kMaxFileBytes) return 1;
        SetName(name);
        // At least one byte is allocated, even for an empty entry.
        std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size ? size : 1]);
        if (!buffer || !archive->Read(name, buffer.get())) return 1;
        const int result = Read(buffer.get(), size);
        // Only the format error is logged; every result is returned.
        if (result == 3) g_errorLog.Format("CDIB::Read\x82\xc5\x96\xb3\x8c\xf8\x82\xc8\x83\x74\x83\x48\x81\x5b\x83\x7d\x83\x62\x83\x67\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b %s", name);  // "CDIB::Readで無効なフォーマットのファイル %s"
        return result;
    }
    // Names come from content: they stay inside the game's folder.
    if (!platform::IsConfinedRelativePath(name)) return 1;
    std::vector<uint8_t> image;
    if (!platform::ReadWholeFile(name, image) || image.size() > kMaxFileBytes) return 1;
    SetName(name);
    // The size fits uint32_t because it was checked against kMaxFileBytes.
    return Read(image.data(), uint32_t(image.size()));
}
