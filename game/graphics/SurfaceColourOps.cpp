// Colour operations of CDirectDrawSurface: the negative, additive brightening and the
// screen-style lightening blend. None of them marks the dirty rectangle.
#include <algorithm>
#include <cstring>

#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/PixelFormat.h"
#include "game/graphics/SaturatingAdd.h"

namespace {

template <class F>
void InvertRow(uint8_t* row, int width)
{
    constexpr int n = F::kBytesPerPixel;
    if constexpr (F::kIsPacked16) {
        for (int x = 0; x < width; ++x) F::Store(row + n * x, ~F::Load(row + n * x) & F::kFieldBits);
    } else if constexpr (n == 4) {
        // X is not a colour: it comes out 0.
        for (int x = 0; x < width; ++x) {
            uint8_t* p = row + n * x;
            p[0] = uint8_t(~p[0]), p[1] = uint8_t(~p[1]), p[2] = uint8_t(~p[2]), p[3] = 0;
        }
    } else {
        for (int i = 0; i < width * n; ++i) row[i] = uint8_t(~row[i]);
    }
}

// d + s (max - d) / (max + 1) per channel, max + 1 being a power of two.
inline uint32_t ScreenChannel(uint32_t s, uint32_t d, uint32_t max)
{
    return d + ((s * (max - d)) / (max + 1));
}

template <class F>
void ScreenPixel(uint8_t* out, const uint8_t* in)
{
    if constexpr (F::kIsPacked16) {
        const uint32_t s = F::Load(in), d = F::Load(out);
        F::Store(out, F::Compose(ScreenChannel(F::Red(s), F::Red(d), F::kRedMax),
                                 ScreenChannel(F::Green(s), F::Green(d), F::kGreenMax),
                                 ScreenChannel(F::Blue(s), F::Blue(d), F::kBlueMax)));
    } else {
        // In 8888 the X byte is blended like a colour; nothing shows it.
        for (int k = 0; k < F::kBytesPerPixel; ++k) out[k] = uint8_t(ScreenChannel(in[k], out[k], 255));
    }
}

}  // namespace

int CDirectDrawSurface::Invert()
{
    if (!HasPixels()) return 1;
    pixel::DispatchFormat(format_, [&](auto traits) {
        for (int y = 0; y < GetHeight(); ++y) InvertRow<decltype(traits)>(Row(y), GetWidth());
    });
    return 0;
}

int CDirectDrawSurface::Brighten(const CDirectDrawSurface* src, uint8_t v)
{
    if (!HasPixels()) return 1;
    if (!SameFormat(src)) return 2;
    // Sizes should match; a smaller partner limits the work to what both cover.
    const int width = std::min(GetWidth(), src->GetWidth());
    const int height = std::min(GetHeight(), src->GetHeight());
    pixel::DispatchFormat(format_, [&](auto traits) {
        using F = decltype(traits);
        constexpr int n = F::kBytesPerPixel;
        uint8_t grey[4];
        pixel::StoreGreyAddend<F>(grey, v);
        for (int y = 0; y < height; ++y) {
            uint8_t* out = Row(y);
            const uint8_t* in = src->Row(y);
            for (int x = 0; x < width; ++x) pixel::AddPixelSaturating<F>(out + n * x, in + n * x, grey);
        }
    });
    return 0;
}

int CDirectDrawSurface::ScreenBlt(int dx, int dy, int w, int h, const CDirectDrawSurface* src,
                                  int sx, int sy)
{
    if (!HasPixels()) return 1;
    if (!SameFormat(src)) return 2;
    ClippedCopy c;
    if (!ClipCopy(GetWidth(), GetHeight(), src->GetWidth(), src->GetHeight(), dx, dy, w, h, sx, sy, c))
        return 3;
    pixel::DispatchFormat(format_, [&](auto traits) {
        using F = decltype(traits);
        constexpr int n = F::kBytesPerPixel;
        for (int j = 0; j < c.h; ++j) {
            uint8_t* out = Row(c.dy + j) + size_t(c.dx) * n;
            const uint8_t* in = src->Row(c.sy + j) + size_t(c.sx) * n;
            for (int i = 0; i < c.w; ++i, in += n, out += n)
                if (!F::IsColourKey(in)) ScreenPixel<F>(out, in);
        }
    });
    return 0;
}
