/*
 * Renders the font page's preview into a system-memory surface and returns it as 0xRRGGBB pixels.
 * The window colour fills everything but a one-pixel border. The sample is drawn at a 24-pixel
 * pitch: first, when shadow is on, as a black copy shifted 2 pixels right and down, then in white
 * over it. Last, the surface is read back pixel by pixel, rows top first.
 */
#include "game/persist/OptionPreview.h"

#include "game/graphics/CDirectDrawSurface.h"
#include "game/persist/SystemWindowSettings.h"
#include "game/text/CTextRenderer.h"
#include "platform/Host.h"

namespace {
constexpr const char* kSample = "\x95\xb6\x8e\x9a\x82\xcc\x83\x54\x83\x93\x83\x76\x83\x8b";  // "文字のサンプル"
constexpr int kCell = 24;
constexpr int kLeft = 20;
constexpr int kTop = 60;
constexpr int kShadowOffset = 2;
}  // namespace

std::vector<uint32_t> DrawOptionPreview(CTextRenderer& renderer, const SystemData& record, int width, int height)
{
    CDirectDrawSurface picture;
    // A nonzero result from Allocate means no surface exists, so the caller gets an empty vector
    // and nothing is drawn.
    if (picture.Allocate(width, height, pixel::kFormat8888, CDirectDrawSurface::kSystemMemory) != 0) return {};

    const WindowSettings settings = WindowSettingsOf(record);
    picture.FillRect(1, 1, width - 2, height - 2, settings.windowRgb[0], settings.windowRgb[1], settings.windowRgb[2]);

    renderer.SetCellSize(kCell, kCell);
    renderer.SetFace(settings.face);
    renderer.SetWeight(settings.bold * 10);
    const std::string_view sample(kSample);
    const auto drawSample = [&](int x, int y) { renderer.DrawCharsAtPitch(&picture, sample, x, y, kCell); };
    if (settings.shadow) {
        renderer.SetColour(0, 0, 0);
        // The shadow pass chooses only between antialiased and plain. The white pass below takes
        // whatever mode the settings work out.
        renderer.SetMode(settings.antialias ? CTextRenderer::kModeAntialiased : CTextRenderer::kModePlain);
        drawSample(kLeft + kShadowOffset, kTop + kShadowOffset);
    }
    renderer.SetColour(255, 255, 255);
    renderer.SetMode(settings.DrawingMode());
    drawSample(kLeft, kTop);

    std::vector<uint32_t> pixels;
    // One entry per pixel: the default 280 x 110 preview holds 30800 values.
    pixels.reserve(size_t(width) * size_t(height));
    const platform::SurfaceView view{picture.Pixels(), width, height, picture.GetPitch(), picture.GetFormat()};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(platform::PixelToRgb(view, x, y));
    return pixels;
}
