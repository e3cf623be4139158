/*
 * Draws a laid-out page into a surface, using the text renderer for characters and a nearest-pixel
 * scaler for inline icons. DrawPage sets face and weight once, picks one colour for the whole
 * page, then walks the glyphs. It skips glyphs not wholly inside the target, line feeds and
 * zero-width glyphs, and sends icons through DrawIcon. Every other glyph gets an optional black
 * shadow 2 pixels down and right before the glyph itself, and ruby glyphs follow in white. The
 * renderer's colour and mode are changed along the way and left at white and the page's mode.
 */
#include "game/text/PageDraw.h"

#include <cstring>

#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/PixelFormat.h"
#include "game/text/CTextRenderer.h"

using namespace page_draw;

namespace {
struct Rgb {
    uint8_t r, g, b;
};

// The icon picture scaled by width / 25 (nearest pixel), its colour-key pixels left out;
// every pixel drawn becomes opaque in the target's plane so the layer shows it.
void DrawIcon(CDirectDrawSurface& target, const CDirectDrawSurface& icon, int x, int y, int width)
{
    if (!icon.HasPixels() || icon.GetFormat() != target.GetFormat() || width <= 0) return;
    // Scaled by width / 25 in both directions, each target pixel taking its source pixel.
    const int w = icon.GetWidth() * width / kIconWidth;
    const int h = icon.GetHeight() * width / kIconWidth;
    CAlphaPlane* plane = target.GetAlphaPlane();
    // Coverage is written only when the plane matches the target's size, so its rows can be
    // indexed with target coordinates.
    const bool withPlane = plane->HasData() && plane->GetWidth() == target.GetWidth() &&
                           plane->GetHeight() == target.GetHeight();
    pixel::DispatchFormat(target.GetFormat(), [&](auto traits) {
        using Format = decltype(traits);
        constexpr int kBytes = Format::kBytesPerPixel;
        for (int j = 0; j < h; ++j) {
            const int ty = y + j;
            const int sy = j * kIconWidth / width;
            // Rows and columns that fall off the target or past the icon are skipped one by one
            // rather than clipped up front.
            if (ty < 0 || ty >= target.GetHeight() || sy >= icon.GetHeight()) continue;
            for (int i = 0; i < w; ++i) {
                const int tx = x + i;
                const int sx = i * kIconWidth / width;
                if (tx < 0 || tx >= target.GetWidth() || sx >= icon.GetWidth()) continue;
                const uint8_t* from = icon.Row(sy) + size_t(sx) * kBytes;
                // Colour-key pixels are transparent: neither colour nor coverage changes.
                if (Format::IsColourKey(from)) continue;
                std::memcpy(target.Row(ty) + size_t(tx) * kBytes, from, kBytes);
                if (withPlane) plane->Row(ty)[tx] = 255;
            }
        }
    });
}

Rgb GlyphColour(TextPageView page, bool useReadColour, const PageLook& look)
{
    // The read colour wins only when the caller asks for it, the setting is on and the line was
    // read; otherwise an in-range speaker colour applies, and white otherwise.
    if (useReadColour && look.readColourOn && look.lineIsRead) return {look.readRgb[0], look.readRgb[1], look.readRgb[2]};
    const int32_t speaker = page.SpeakerIndex();
    if (look.speakerColoursOn && look.speakerColours && speaker >= 0 && speaker < int32_t(look.speakerColours->size())) {
        const uint32_t c = (*look.speakerColours)[size_t(speaker)];
        // Red is the low byte: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
        return {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)};
    }
    return {255, 255, 255};
}

// A one-byte glyph is half a cell wide; the renderer's cell is that of a two-byte one.
void DrawGlyphText(CTextRenderer& renderer, CDirectDrawSurface& target, const GlyphRecord& glyph, int x, int y)
{
    const std::string_view text = glyph.Text();
    // Example: a one-byte glyph laid out 9 wide is drawn in an 18-wide cell.
    renderer.SetCellSize(text.size() == 1 ? glyph.width * 2 : glyph.width, glyph.height);
    renderer.SetPosition(x, y);
    renderer.DrawString(&target, text);
}
}  // namespace

void DrawPage(TextPageView page, CDirectDrawSurface& target, int dx, int dy, bool useReadColour,
              const PageLook& look, CTextRenderer& renderer, IconPictures* icons)
{
    if (!target.HasPixels()) return;
    renderer.SetFace(look.face);
    renderer.SetWeight(look.weight);
    const Rgb colour = GlyphColour(page, useReadColour, look);
    const int count = page.GlyphCount();
    for (int i = 0; i < count; ++i) {
        const GlyphRecord glyph = page.Glyph(i);
        const int x = glyph.x + dx;
        const int y = glyph.y + dy;
        // A glyph partly outside the target is skipped entirely, not clipped.
        if (x < 0 || y < 0 || x + glyph.width > target.GetWidth() || y + glyph.height > target.GetHeight()) continue;
        if (glyph.IsLineFeed() || glyph.width == 0) continue;
        if (glyph.isIcon) {
            const CDirectDrawSurface* picture = icons && glyph.iconIndex >= 0 ? icons->IconPicture(glyph.iconIndex) : nullptr;
            if (picture) DrawIcon(target, *picture, x, y, glyph.width);
            continue;
        }
        if (look.shadow) {
            renderer.SetColour(0, 0, 0);
            // The shadow keeps antialiasing but never the outline: both antialiased modes give an
            // antialiased shadow, and every other mode gives a plain one.
            renderer.SetMode(look.mode == CTextRenderer::kModeAntialiased || look.mode == CTextRenderer::kModeAntialiasedOutlined
                                 ? CTextRenderer::kModeAntialiased
                                 : CTextRenderer::kModePlain);
            DrawGlyphText(renderer, target, glyph, x + 2, y + 2);
        }
        renderer.SetColour(colour.r, colour.g, colour.b);
        renderer.SetMode(look.mode);
        DrawGlyphText(renderer, target, glyph, x, y);
    }
    // Ruby is always white in the page's mode, whatever the read or speaker colour, and it gets no
    // shadow.
    renderer.SetColour(255, 255, 255);
    renderer.SetMode(look.mode);
    for (int i = 0; i < page.RubyGlyphCount(); ++i) {
        const GlyphRecord glyph = page.RubyGlyph(i);
        const int x = glyph.x + dx;
        const int y = glyph.y + dy;
        if (x < 0 || y < 0 || x + glyph.width > target.GetWidth() || y + glyph.height > target.GetHeight()) continue;
        DrawGlyphText(renderer, target, glyph, x, y);
    }
}
