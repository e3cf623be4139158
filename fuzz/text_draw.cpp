// Draws arbitrary texts with arbitrary cells, positions, modes and glyphs into a small
// surface of each format; the sanitizers catch any read or write outside the surface, its
// plane or the work area.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "game/graphics/CDirectDrawSurface.h"
#include "game/text/CTextRenderer.h"
#include "tests/doubles/SyntheticFonts.h"

namespace {

// Header: mode, format and surface size, cell width and height (x 4, signed), x and y
// (int32 LE), glyph left and top (x 4, signed), glyph size (two nibbles), the shifts that
// bring x and y nearer (two nibbles); then the glyph's bits and the text.
constexpr size_t kHeader = 16;
constexpr int kFormats[] = {0, 555, 565, 888, 8888};

int32_t Int32(const uint8_t* p)
{
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= uint32_t(p[k]) << (8 * k);
    int32_t out;
    std::memcpy(&out, &v, 4);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeader) return 0;
    const int width = (data[14] & 15) + 1, height = (data[14] >> 4) + 1;
    std::vector<std::string> rows(size_t(height), std::string(size_t(width), '.'));
    size_t pos = kHeader;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i, ++pos)
            if (pos < size && (data[pos] & 1)) rows[size_t(j)][size_t(i)] = '#';
    const std::string_view text = pos < size ? std::string_view(reinterpret_cast<const char*>(data + pos), size - pos)
                                             : std::string_view();

    SyntheticFonts fonts;
    fonts.SetAnyGlyph(rows, int8_t(data[12]) * 4, int8_t(data[13]) * 4);
    CTextRenderer renderer(fonts);
    if (renderer.Prepare()) return 0;
    renderer.SetMode(int8_t(data[0]));
    renderer.SetCellSize(int8_t(data[2]) * 4, int8_t(data[3]) * 4);
    renderer.SetPosition(Int32(data + 4) >> (data[15] & 15), Int32(data + 8) >> (data[15] >> 4));
    renderer.SetColour(data[12], data[13], data[14]);
    CDirectDrawSurface target;
    if (target.Allocate(9 + (data[1] & 7), 7 + (data[1] >> 5), kFormats[data[1] % 5], CDirectDrawSurface::kSystemMemory))
        return 0;
    renderer.DrawString(&target, text);
    renderer.DrawChar(&target, text);
    renderer.DrawToDevice(&target, text);
    return 0;
}
