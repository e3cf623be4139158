// A renderer over synthetic glyphs, surfaces of every format with a zeroed plane, and the
// expected stored value of a colour.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "game/graphics/CAlphaPlane.h"
#include "game/graphics/PixelFormat.h"
#include "game/text/CTextRenderer.h"
#include "tests/doubles/SyntheticFonts.h"
#include "tests/graphics/SurfaceFixture.h"

inline constexpr int kAllFormats[] = {pixel::kFormat555, pixel::kFormat565, pixel::kFormat888, pixel::kFormat8888,
                                      pixel::kFormatDib};

// The raw value a pixel holds after text of this colour was stored in it.
inline uint32_t Stored(int format, uint32_t r, uint32_t g, uint32_t b)
{
    if (format == pixel::kFormat555) return pixel::Format555::Encode(uint8_t(r), uint8_t(g), uint8_t(b));
    if (format == pixel::kFormat565) return pixel::Format565::Encode(uint8_t(r), uint8_t(g), uint8_t(b));
    return r << 16 | g << 8 | b;
}

inline uint8_t AlphaAt(CDirectDrawSurface& s, int x, int y) { return s.GetAlphaPlane()->Row(y)[x]; }

// Pixels whose stored value or plane value is no longer zero.
inline int ChangedPixels(CDirectDrawSurface& s)
{
    int changed = 0;
    for (int y = 0; y < s.GetHeight(); ++y)
        for (int x = 0; x < s.GetWidth(); ++x) changed += GetRaw(s, x, y) != 0 || AlphaAt(s, x, y) != 0;
    return changed;
}

class TextFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(renderer.Prepare(), 0); }

    // A black surface with a transparent plane.
    static std::unique_ptr<CDirectDrawSurface> Surface(int format, int width = 16, int height = 16)
    {
        return MakeSurface(format, width, height);
    }

    SyntheticFonts fonts;
    CTextRenderer renderer{fonts};
};
