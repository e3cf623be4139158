// Rotation and zoom: of a whole picture (rotating and zooming transitions and layers) and of
// keyed sprites (falling leaves). Both sample the nearest source pixel through the shared
// fixed-point inverse mapping.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "game/graphics/BlendKernels.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/PixelFormat.h"
#include "game/graphics/PlaneMask.h"
#include "game/graphics/RotateZoomMapping.h"

namespace {

// Columns of the destination drawn together, row by row.
constexpr int64_t kStripWidth = 256;

// Below this zoom a sprite is too small to draw.
constexpr float kMinSpriteZoom = 4.0f;

bool Inside(long long x, long long y, int width, int height)
{
    return x >= 0 && y >= 0 && x < width && y < height;
}

// A surface's first pixel and pitch, read once: per-pixel addressing stays inline.
template <class Byte>
struct PixelGrid {
    Byte* base;
    size_t pitch;
    Byte* At(int x, int y, int bytesPerPixel) const
    {
        return base + size_t(y) * pitch + size_t(x) * size_t(bytesPerPixel);
    }
};

int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }  // b > 0
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// The columns [first, end) of [0, width) whose 16.16 position `start + i step`, floored, lies
// in [0, size): one run, since the position moves linearly along the row.
struct Run {
    int64_t first, end;
};

Run InsideRun(int64_t start, int64_t step, int64_t size, int width)
{
    const int64_t limit = size * 65536;
    int64_t first = 0, end = width;
    if (step == 0) {
        if (start < 0 || start >= limit) end = 0;
    } else if (step > 0) {
        first = std::max(first, CeilDiv(-start, step));
        end = std::min(end, CeilDiv(limit - start, step));
    } else {
        first = std::max(first, FloorDiv(start - limit, -step) + 1);
        end = std::min(end, FloorDiv(start, -step) + 1);
    }
    return {first, std::max(first, end)};
}

bool FitsInt32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

template <class Surface>
auto GridOf(Surface& s)
{
    return PixelGrid<std::remove_pointer_t<decltype(s.Pixels())>>{s.Pixels(), size_t(s.GetPitch())};
}

}  // namespace

int CDirectDrawSurface::RotateZoom(int ox, int oy, int cx, int cy, const CDirectDrawSurface* src,
                                   int angle, float zoom)
{
    if (!HasPixels()) return 1;
    // Resampling in place would read pixels it has already replaced.
    if (!SameFormat(src) || src == this) return 2;
    RotateZoomMapping mapping;
    if (!RotateZoomMapping::Make(ox, oy, cx, cy, angle, zoom, 0, 0, mapping)) return 3;
    const int srcWidth = src->GetWidth(), srcHeight = src->GetHeight();
    const auto to = GridOf(*this);
    const auto from = GridOf(*src);
    const int width = GetWidth();
    // Each row's run of columns whose source lies inside, so no pixel needs a test.
    std::vector<Run> runs(static_cast<size_t>(GetHeight()));
    int64_t rowX = mapping.startX, rowY = mapping.startY;
    for (Run& run : runs) {
        const Run across = InsideRun(rowX, mapping.columnStepX, srcWidth, width);
        const Run down = InsideRun(rowY, mapping.columnStepY, srcHeight, width);
        run = {std::max(across.first, down.first), std::min(across.end, down.end)};
        rowX += mapping.rowStepX;
        rowY += mapping.rowStepY;
    }
    // 8888 rows go through the sampling kernel where positions and pixel indices fit 32 bits.
    const int64_t sourcePitch = src->GetPitch() / 4;
    const bool sampleRows = format_ == pixel::kFormat8888 && srcWidth < 32768 && srcHeight < 32768 &&
                            sourcePitch * srcHeight < (int64_t(1) << 31) && FitsInt32(mapping.columnStepX) &&
                            FitsInt32(mapping.columnStepY);
    pixel::DispatchFormat(format_, [&](auto traits) {
        constexpr int n = decltype(traits)::kBytesPerPixel;
        // In strips of columns: the rows of a strip read neighbouring source pixels, which
        // stay in the cache from one row to the next, where whole rows would cross the
        // source along a long diagonal.
        for (int64_t left = 0; left < width; left += kStripWidth) {
            const int64_t right = std::min<int64_t>(width, left + kStripWidth);
            for (int y = 0; y < GetHeight(); ++y) {
                const int64_t first = std::max(left, runs[size_t(y)].first), end = std::min(right, runs[size_t(y)].end);
                int64_t fx = mapping.startX + y * mapping.rowStepX + first * mapping.columnStepX;
                int64_t fy = mapping.startY + y * mapping.rowStepY + first * mapping.columnStepY;
                if (sampleRows) {
                    if (first < end)
                        ActiveBlendKernels().sampleRow32(to.At(int(first), y, 4), from.base, int32_t(sourcePitch),
                                                         int32_t(fx), int32_t(fy), int32_t(mapping.columnStepX),
                                                         int32_t(mapping.columnStepY), size_t(end - first));
                    continue;
                }
                for (int64_t x = first; x < end; ++x, fx += mapping.columnStepX, fy += mapping.columnStepY)
                    std::memcpy(to.At(int(x), y, n), from.At(int(fx >> 16), int(fy >> 16), n), n);
            }
        }
    });
    MarkDirty(0, 0, GetWidth(), GetHeight());
    return 0;
}

int CDirectDrawSurface::RotateZoomSprite(int x, int y, const CDirectDrawSurface* src, int sx, int sy,
                                         int w, int h, int angle, float zoom)
{
    return RotateZoomSpriteMasked(x, y, src, sx, sy, w, h, angle, zoom, nullptr);
}

int CDirectDrawSurface::RotateZoomSpriteMasked(int x, int y, const CDirectDrawSurface* src, int sx,
                                               int sy, int w, int h, int angle, float zoom,
                                               const CAlphaPlane* plane)
{
    if (!(zoom >= kMinSpriteZoom)) return 1;
    if (!HasPixels()) return 1;
    if (!SameFormat(src) || src == this) return 2;
    if (w <= 0 || h <= 0) return 3;

    // The square around the sprite's centre that holds it at any angle: half-size
    // floor(sqrt(2 m^2)), m being the larger half side after scaling.
    const double m = std::max(double(w), double(h)) * double(zoom) / 2048.0;
    const long long half = (long long)std::min(std::floor(std::sqrt(2.0 * m * m)), 1e9);
    const long long centreX = (long long)x + w / 2, centreY = (long long)y + h / 2;
    const long long left = std::max(0LL, centreX - half), top = std::max(0LL, centreY - half);
    const long long right = std::min<long long>(GetWidth() - 1, centreX + half);
    const long long bottom = std::min<long long>(GetHeight() - 1, centreY + half);
    if (left > right || top > bottom) return 2;

    RotateZoomMapping mapping;
    if (!RotateZoomMapping::Make(x, y, w / 2, h / 2, angle, zoom, int(left), int(top), mapping)) return 3;
    const PlaneMask mask(plane, 255);
    const int srcWidth = src->GetWidth(), srcHeight = src->GetHeight();
    const auto to = GridOf(*this);
    const auto from = GridOf(*src);
    pixel::DispatchFormat(format_, [&](auto traits) {
        using F = decltype(traits);
        constexpr int n = F::kBytesPerPixel;
        mapping.ForEach(int(left), int(top), int(right - left + 1), int(bottom - top + 1),
                        [&](int px, int py, int64_t u, int64_t v) {
                            if (!Inside(u, v, w, h) || !Inside(sx + u, sy + v, srcWidth, srcHeight)) return;
                            const uint8_t* in = from.At(int(sx + u), int(sy + v), n);
                            if (F::IsColourKey(in) || mask.Protects(px, py)) return;
                            std::memcpy(to.At(px, py, n), in, n);
                        });
    });
    return 0;
}
