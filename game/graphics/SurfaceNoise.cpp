// Grey noise over a whole surface, for the noise transition.
#include "game/base/CLog.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/NoiseGenerator.h"
#include "game/graphics/PixelFormat.h"

NoiseGenerator g_noiseGenerator;

namespace {

// The grey g as one pixel of the format; 8888 leaves X at 0.
template <class F>
void StoreGrey(uint8_t* out, uint8_t g)
{
    if constexpr (F::kIsPacked16) F::Store(out, F::Encode(g, g, g));
    else F::StoreRgb(out, g, g, g);
}

// Pixels come in horizontal pairs sharing one grey; an odd last pixel takes a grey alone.
template <class F>
void NoiseRow(uint8_t* row, int width)
{
    constexpr int n = F::kBytesPerPixel;
    for (int x = 0; x < width; x += 2) {
        const uint8_t g = g_noiseGenerator.NextGrey();
        StoreGrey<F>(row + size_t(x) * n, g);
        if (x + 1 < width) StoreGrey<F>(row + size_t(x + 1) * n, g);
    }
}

}  // namespace

int CDirectDrawSurface::Noise(int, int, int, int)
{
    if (!HasPixels()) return 1;
    const bool known = pixel::DispatchFormat(format_, [&](auto traits) {
        for (int y = 0; y < GetHeight(); ++y) NoiseRow<decltype(traits)>(Row(y), GetWidth());
    });
    if (!known) {
        g_errorLog.Format("CDirectDrawSurface::Noise\x82\xc5\x93\xe4\x82\xcc\x83\x73\x83\x4e\x83\x5a\x83\x8b\x83\x74\x83\x48\x81\x5b\x83\x7d\x83\x62\x83\x67\x82\xaa\x81\x63 %d", format_);  // "CDirectDrawSurface::Noiseで謎のピクセルフォーマットが… %d"
        return 1;
    }
    return 0;
}
