/*
 * Draws one scene record of the ScriptContext into a picture: DrawScene clears the target to
 * black, passes the record's view offset to DrawLayers, then adds the named overlay and the
 * inversion when their flags are 1. DrawLayers walks the record's order list, so drawing order is
 * whatever the list holds, and looks up each layer's picture by slot in the shared CPicturePool.
 * The overlay picture is cached by name across calls, so drawing records with different overlay
 * names reloads it each time the name differs.
 */
#include "game/script/CSceneRenderer.h"

#include "game/graphics/CDirectDrawManager.h"
#include "game/script/CPicturePool.h"
#include "game/script/SceneLayers.h"
#include "game/script/ScriptContext.h"

using namespace script_layout;

namespace {
constexpr int32_t kNaturalRate = 100;

// A scaled opaque picture keeps its top-left corner at (x, y), as keyed scaling does.
void DrawOpaqueScaled(CDirectDrawSurface& target, const CDirectDrawSurface& picture, int x, int y, int rate)
{
    // Integer scaling: a 300-pixel width at rate 150 gives 450, while rate 1 on a 50-pixel picture
    // gives 0 and nothing is drawn.
    const int width = picture.GetWidth() * rate / 100;
    const int height = picture.GetHeight() * rate / 100;
    if (width > 0 && height > 0)
        target.StretchBlt(x, y, width, height, &picture, 0, 0, picture.GetWidth(), picture.GetHeight());
}
}  // namespace

void CSceneRenderer::DrawLayers(const ScriptContext& context, size_t sceneOffset, CDirectDrawSurface& target,
                                int viewX, int viewY)
{
    for (int i = 0; i < kSceneLayerCount; ++i) {
        // The order list holds one 4-byte int per position; an entry outside the layer range is
        // skipped.
        const int32_t index = context.Int(sceneOffset + scene::order + size_t(i) * 4);
        if (index < 0 || index >= kSceneLayerCount) continue;
        const size_t layerOffset = SceneLayerOffset(sceneOffset, index);
        // A layer draws only when used is exactly 1 and its depth is not -1, which ChrSetPry gives
        // unlisted characters.
        if (context.Int(layerOffset + layer::used) != 1 || context.Int(layerOffset + layer::depth) == -1) continue;
        const CDirectDrawSurface* picture = pool_.Surface(context.Int(layerOffset + layer::slot));
        if (!picture || !picture->HasPixels()) continue;
        const int x = context.Int(layerOffset + layer::x) - viewX;
        const int y = context.Int(layerOffset + layer::y) - viewY;
        const int32_t rate = context.Int(layerOffset + layer::rate);
        const int32_t mode = context.Int(layerOffset + layer::mode);
        // Rate 100 is a plain blit carrying the layer's mode; zero or negative rates draw nothing;
        // other rates go through ZoomAlphaBlt when the mode is nonzero and through a plain stretch
        // otherwise.
        if (rate == kNaturalRate)
            target.Blt(x, y, picture->GetWidth(), picture->GetHeight(), picture, 0, 0, mode);
        else if (rate <= 0)
            continue;  // nothing to draw at no size
        else if (mode != 0)
            target.ZoomAlphaBlt(x, y, picture, float(rate) * 10.24f);
        else
            DrawOpaqueScaled(target, *picture, x, y, rate);
    }
}

void CSceneRenderer::DrawOverlay(const ScriptContext& context, size_t sceneOffset, CDirectDrawSurface& target)
{
    const std::string_view name = context.Text(sceneOffset + scene::overlayName, kNameSize);
    // A reload also happens when the last load gave no pixels, so a missing overlay picture is
    // tried again on every drawing.
    if (name != overlayName_ || !overlay_.HasPixels()) {
        overlay_.Release();
        overlayName_.assign(name);
        overlay_.Load(overlayName_.c_str(), display_.GetArchive(), target.GetFormat(), CDirectDrawSurface::kSystemMemory);
    }
    if (overlay_.HasPixels())
        target.ScreenBlt(0, 0, target.GetWidth(), target.GetHeight(), &overlay_, 0, 0);
}

void CSceneRenderer::DrawScene(const ScriptContext& context, size_t sceneOffset, CDirectDrawSurface& target)
{
    if (!target.HasPixels()) return;
    target.FillRect(0, 0, target.GetWidth(), target.GetHeight(), 0, 0, 0);
    DrawLayers(context, sceneOffset, target, context.Int(sceneOffset + scene::viewX),
               context.Int(sceneOffset + scene::viewY));
    if (context.Int(sceneOffset + scene::overlayOn) == 1) DrawOverlay(context, sceneOffset, target);
    // The inversion comes after the overlay, so it inverts the overlay too.
    if (context.Int(sceneOffset + scene::invertOn) == 1) target.Invert();
}
