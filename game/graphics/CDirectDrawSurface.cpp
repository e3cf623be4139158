/*
 * Stores a picture in the display's pixel format, using the inherited CDIB store when the format
 * is 0. Every accessor branches on format_, so Row, GetPitch and View work the same in both paths.
 * Load decodes through a temporary CDIB and converts each row with the format's traits. Release
 * unregisters the surface and clears both stores. The dirty rectangle grows as a bounding box
 * until ClearDirty.
 */
#include "game/graphics/CDirectDrawSurface.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "game/graphics/BitmapFile.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/PixelFormat.h"

namespace {

// One picture row of B, G, R bytes into one surface row, each channel truncated.
template <class F>
void ConvertRow(uint8_t* out, const uint8_t* bgr, int width)
{
    for (int x = 0; x < width; ++x, bgr += 3, out += F::kBytesPerPixel) {
        // The bytes arrive as B, G, R, while the encoders take R, G, B.
        if constexpr (F::kIsPacked16) F::Store(out, F::Encode(bgr[2], bgr[1], bgr[0]));
        else F::StoreRgb(out, bgr[2], bgr[1], bgr[0]);
    }
}

}  // namespace

CDirectDrawSurface::CDirectDrawSurface() { listenerName = "CDirectDrawSurface"; }

// Releasing here unregisters the surface, so no registry keeps a pointer to a destroyed object.
CDirectDrawSurface::~CDirectDrawSurface() { CDirectDrawSurface::Release(); }

LRESULT CDirectDrawSurface::WndProc(HWND, UINT message, WPARAM, LPARAM)
{
    if (message == WM_PAINT && isBackBuffer_ && HasPixels()) AddDirty(0, 0, GetWidth(), GetHeight());
    return 0;
}

bool CDirectDrawSurface::HasPixels() const { return format_ == 0 ? IsCreated() : surface_ != nullptr; }
int CDirectDrawSurface::GetWidth() const { return format_ == 0 ? GetDibWidth() : width_; }
int CDirectDrawSurface::GetHeight() const { return format_ == 0 ? GetDibHeight() : height_; }
int CDirectDrawSurface::GetPitch() const { return format_ == 0 ? GetDibPitch() : pitch_; }
uint8_t* CDirectDrawSurface::Pixels() { return format_ == 0 ? DibPixels() : surface_.get(); }
const uint8_t* CDirectDrawSurface::Pixels() const { return format_ == 0 ? DibPixels() : surface_.get(); }

platform::SurfaceView CDirectDrawSurface::View() const
{
    return {Pixels(), GetWidth(), GetHeight(), GetPitch(), format_};
}

int CDirectDrawSurface::Allocate(int width, int height, int format, uint32_t memory)
{
    if (HasPixels()) return 1;
    const int bytesPerPixel = pixel::BytesPerPixel(format);
    // Unknown formats report 0 bytes per pixel and are refused before any field changes.
    if (bytesPerPixel == 0) return 2;
    format_ = format;
    memory_ = memory;
    dirty_ = Rect{};
    if (format == pixel::kFormatDib) return CreateSection(width, height) ? 2 : 0;

    if (width <= 0 || height <= 0 || width > BitmapFile::kMaxSide || height > BitmapFile::kMaxSide)
        return 2;
    // For example, 2 bytes per pixel at width 3 give 6 bytes, which rounds to a pitch of 8.
    const int pitch = (width * bytesPerPixel + 3) & ~3;
    const size_t bytes = size_t(pitch) * (size_t(height) + 2);
    surface_.reset(static_cast<uint8_t*>(::operator new[](bytes, kPixelAlignment, std::nothrow)));
    if (!surface_) return 2;
    std::memset(surface_.get(), 0, bytes);
    // If the plane fails, the new pixels are dropped, leaving the surface empty.
    if (alphaPlane_.Create(width, height)) {
        surface_.reset();
        return 2;
    }
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    hasAlpha_ = 0;
    return 0;
}

int CDirectDrawSurface::Create(int width, int height, uint32_t memory)
{
    return g_directDrawManager.CreateSurface(this, width, height, memory);
}

int CDirectDrawSurface::Load(const char* name, CArchive* archive, int format, uint32_t memory)
{
    if (HasPixels()) return 1;
    // In this path the picture loads straight into the inherited store, and fileName_ is left
    // empty.
    if (format == pixel::kFormatDib) {
        format_ = format;
        memory_ = memory;
        return CDIB::Load(name, archive);
    }
    CDIB picture;
    if (int result = picture.Load(name, archive)) return result;
    if (Allocate(picture.GetDibWidth(), picture.GetDibHeight(), format, memory)) return 1;
    CopyFromDib(&picture);
    if (picture.HasAlpha()) {
        const CAlphaPlane* plane = picture.GetAlphaPlane();
        // The sizes match because Allocate built this plane from the picture's own size.
        alphaPlane_.SetData(plane->GetBuffer(), uint32_t(plane->GetWidth()) * uint32_t(plane->GetHeight()));
        hasAlpha_ = 1;
    }
    // Rebuild uses the name to load the surface again after a display change.
    fileName_ = name;
    // Loading is not drawing, so the dirty rectangle that CopyFromDib set is cleared.
    ClearDirty();
    return 0;
}

int CDirectDrawSurface::CopyFromDib(const CDIB* dib)
{
    if (!HasPixels() || !dib || !dib->IsCreated()) return 3;
    if (dib->GetDibWidth() != GetWidth() || dib->GetDibHeight() != GetHeight()) return 1;
    pixel::DispatchFormat(format_, [&](auto traits) {
        using F = decltype(traits);
        for (int y = 0; y < GetHeight(); ++y) ConvertRow<F>(Row(y), dib->DibRow(y), GetWidth());
    });
    MarkDirty(0, 0, GetWidth(), GetHeight());
    return 0;
}

void CDirectDrawSurface::Release()
{
    // The surface is unregistered first, so Reload no longer rebuilds it.
    if (registry_) registry_->Unregister(this);
    surface_.reset();
    CDIB::Release();
    fileName_.clear();
    width_ = height_ = pitch_ = 0;
    dirty_ = Rect{};
}

void CDirectDrawSurface::AddDirty(int left, int top, int right, int bottom)
{
    // An empty rectangle is replaced rather than merged, so the origin does not leak in. For
    // example, adding (10,10,20,20) to empty gives exactly that; adding (0,5,4,8) next gives
    // (0,5,20,20).
    if (dirty_.IsEmpty()) {
        dirty_ = {left, top, right, bottom};
        return;
    }
    dirty_.left = std::min(dirty_.left, left);
    dirty_.top = std::min(dirty_.top, top);
    dirty_.right = std::max(dirty_.right, right);
    dirty_.bottom = std::max(dirty_.bottom, bottom);
}

void CDirectDrawSurface::MarkDirty(int x, int y, int w, int h)
{
    if (format_ != pixel::kFormatDib) AddDirty(x, y, x + w, y + h);
}

bool CDirectDrawSurface::SameFormat(const CDirectDrawSurface* other) const
{
    // A surface without pixels never counts as the same format.
    return other && other->HasPixels() && other->format_ == format_;
}
