// The distortions move whole pixels without looking inside them, so one routine serves each
// pixel size: 16-bit (555 and 565), 24-bit (888 and the device-independent format) and
// 32-bit.
#pragma once
#include <type_traits>

#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/PixelFormat.h"

// Calls fn(std::integral_constant<int, bytes per pixel>) for the pictures' format when both
// have pixels, share it and are at least width x height; false, calling nothing, otherwise.
template <class Fn>
bool ForPixelSize(const CDirectDrawSurface* dest, const CDirectDrawSurface* source, int width, int height, Fn&& fn)
{
    if (!dest || !source || !dest->HasPixels() || !source->HasPixels()) return false;
    if (dest->GetFormat() != source->GetFormat()) return false;
    for (const CDirectDrawSurface* s : {dest, source})
        if (s->GetWidth() < width || s->GetHeight() < height) return false;
    return pixel::DispatchFormat(dest->GetFormat(), [&](auto traits) {
        fn(std::integral_constant<int, decltype(traits)::kBytesPerPixel>{});
    });
}
