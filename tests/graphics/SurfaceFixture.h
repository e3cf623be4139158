// Test helpers: surfaces of a given format and raw pixel access by coordinates.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>

#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/PixelFormat.h"

inline std::unique_ptr<CDirectDrawSurface> MakeSurface(int format, int width, int height)
{
    auto surface = std::make_unique<CDirectDrawSurface>();
    if (surface->Allocate(width, height, format, CDirectDrawSurface::kSystemMemory) != 0) return nullptr;
    return surface;
}

// The stored pixel value: the 16-bit word, or the 3 or 4 bytes as a little-endian number.
inline uint32_t GetRaw(const CDirectDrawSurface& s, int x, int y)
{
    const int n = pixel::BytesPerPixel(s.GetFormat());
    uint32_t v = 0;
    std::memcpy(&v, s.Row(y) + size_t(x) * n, size_t(n));
    return v;
}

inline void SetRaw(CDirectDrawSurface& s, int x, int y, uint32_t v)
{
    std::memcpy(s.Row(y) + size_t(x) * pixel::BytesPerPixel(s.GetFormat()), &v,
                size_t(pixel::BytesPerPixel(s.GetFormat())));
}

inline void FillRaw(CDirectDrawSurface& s, uint32_t v)
{
    for (int y = 0; y < s.GetHeight(); ++y)
        for (int x = 0; x < s.GetWidth(); ++x) SetRaw(s, x, y, v);
}
