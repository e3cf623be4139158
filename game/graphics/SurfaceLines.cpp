// Lines toward white (rain streaks): clipped by outcodes, stepped with an integer error
// term, each pixel lightened unless a plane protects it. Lines do not mark the dirty
// rectangle.
#include <cstdlib>

#include "game/graphics/BlendTables.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/PixelFormat.h"
#include "game/graphics/PlaneMask.h"
#include "game/graphics/SaturatingAdd.h"

namespace {

enum Outcode : int { kInside = 0, kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

struct Segment {
    long long x0, y0, x1, y1;
};

int OutcodeOf(long long x, long long y, long long maxX, long long maxY)
{
    int code = kInside;
    if (x < 0) code |= kLeft;
    else if (x > maxX) code |= kRight;
    if (y < 0) code |= kTop;
    else if (y > maxY) code |= kBottom;
    return code;
}

// Cuts the segment to 0..maxX x 0..maxY. False when no part of it lies inside. Each cut
// puts an end on a border and never moves it back out, so four rounds per end suffice.
bool ClipSegment(Segment& s, long long maxX, long long maxY)
{
    for (int round = 0; round < 8; ++round) {
        const int code0 = OutcodeOf(s.x0, s.y0, maxX, maxY);
        const int code1 = OutcodeOf(s.x1, s.y1, maxX, maxY);
        if ((code0 | code1) == kInside) return true;
        if (code0 & code1) return false;
        const int code = code0 ? code0 : code1;
        // Spans of full-range ints multiply beyond 64 bits.
        long long x, y;
        if (code & (kTop | kBottom)) {
            y = (code & kTop) ? 0 : maxY;
            x = s.x0 + (long long)((__int128)(s.x1 - s.x0) * (y - s.y0) / (s.y1 - s.y0));
        } else {
            x = (code & kLeft) ? 0 : maxX;
            y = s.y0 + (long long)((__int128)(s.y1 - s.y0) * (x - s.x0) / (s.x1 - s.x0));
        }
        if (code == code0) s.x0 = x, s.y0 = y;
        else s.x1 = x, s.y1 = y;
    }
    return false;
}

// One pixel moved toward white by v.
template <class F>
void LightenPixel(uint8_t* p, uint8_t v)
{
    if constexpr (F::kCode == pixel::kFormat555) {
        const uint32_t d = F::Load(p);
        auto field = [v](uint32_t f) { return (f * (256u - v) + F::kRedMax * v) >> 8; };
        F::Store(p, F::Compose(field(F::Red(d)), field(F::Green(d)), field(F::Blue(d))));
    } else if constexpr (F::kIsPacked16) {
        uint8_t grey[2];
        pixel::StoreGreyAddend<F>(grey, v);
        pixel::AddPixelSaturating<F>(p, p, grey);
    } else {
        // d + v - d v / 255: the table blend with white as the colour, X included in 8888.
        for (int k = 0; k < F::kBytesPerPixel; ++k) p[k] = uint8_t(p[k] + v - g_mulTable[256 * v + p[k]]);
    }
}

}  // namespace

int CDirectDrawSurface::DrawLine(int x0, int y0, int x1, int y1, uint8_t v)
{
    return DrawLineMasked(x0, y0, x1, y1, v, &alphaPlane_);
}

int CDirectDrawSurface::DrawLineMasked(int x0, int y0, int x1, int y1, uint8_t v, const CAlphaPlane* plane)
{
    if (!HasPixels()) return 1;
    Segment s{x0, y0, x1, y1};
    if (!ClipSegment(s, GetWidth() - 1, GetHeight() - 1)) return 3;
    // The GDI path protects only fully opaque pixels, the others any covered pixel.
    const PlaneMask mask(plane, format_ == pixel::kFormatDib ? 255 : 1);

    const long long lengthX = std::llabs(s.x1 - s.x0), lengthY = std::llabs(s.y1 - s.y0);
    const bool alongX = lengthX >= lengthY;
    const long long major = alongX ? lengthX : lengthY, minor = alongX ? lengthY : lengthX;
    const int stepX = s.x1 >= s.x0 ? 1 : -1, stepY = s.y1 >= s.y0 ? 1 : -1;
    pixel::DispatchFormat(format_, [&](auto traits) {
        using F = decltype(traits);
        int x = int(s.x0), y = int(s.y0);
        long long error = -major;
        for (long long i = 0; i <= major; ++i) {
            if (!mask.Protects(x, y)) LightenPixel<F>(Row(y) + size_t(x) * F::kBytesPerPixel, v);
            error += 2 * minor;
            if (error >= 0) {
                if (alongX) y += stepY;
                else x += stepX;
                error -= 2 * major;
            }
            if (alongX) x += stepX;
            else y += stepY;
        }
    });
    return 0;
}
