/*
 * Helpers for the interpreter's window layers, whose records sit in the ScriptContext at
 * uiLayers.offset, kLayerSize bytes each. SortUiOrder writes a draw order into uiOrder from the
 * layers' depth fields. DrawWindowLayers follows that order and fetches each layer's picture from
 * the pool by its slot. CopyWithPlane and ClearSurface keep a surface's alpha plane in step with
 * its colour pixels.
 */
#include "game/script/WindowLayers.h"

#include <utility>

#include "game/script/CPicturePool.h"
#include "game/script/ScriptContext.h"

using namespace script_layout;

void CopyWithPlane(CDirectDrawSurface& target, int dx, int dy, const CDirectDrawSurface& source, int sx, int sy, int w, int h)
{
    target.Blt(dx, dy, w, h, &source, sx, sy, 0);
    CAlphaPlane* plane = target.GetAlphaPlane();
    // A target without alpha data gets only the colour copy.
    if (!plane->HasData()) return;
    if (source.HasAlpha() && source.GetAlphaPlane()->HasData())
        plane->Blt(dx, dy, w, h, source.GetAlphaPlane(), sx, sy, 0);
    else
        plane->FillRect(dx, dy, w, h, 255);
}

void ClearSurface(CDirectDrawSurface& surface)
{
    if (!surface.HasPixels()) return;
    surface.FillRect(0, 0, surface.GetWidth(), surface.GetHeight(), 0, 0, 0);
    if (surface.GetAlphaPlane()->HasData()) surface.GetAlphaPlane()->Fill(0);
}

size_t UiLayerOffset(int index)
{
    return uiLayers.offset + size_t(index) * kLayerSize;
}

void SortUiOrder(ScriptContext& context)
{
    int32_t order[kUiLayerCount];
    for (int i = 0; i < kUiLayerCount; ++i) order[i] = i;
    auto depth = [&](int32_t index) { return context.Int(UiLayerOffset(index) + layer::depth); };
    // A bubble sort that swaps only on strictly smaller depth, so equal depths keep their index
    // order. With depths {5, 9, 5}, the order becomes 1, 0, 2.
    for (int pass = 0; pass < kUiLayerCount - 1; ++pass)
        for (int i = 0; i + 1 < kUiLayerCount - pass; ++i)
            if (depth(order[i]) < depth(order[i + 1])) std::swap(order[i], order[i + 1]);
    for (int i = 0; i < kUiLayerCount; ++i) context.SetInt(uiOrder.offset + size_t(i) * 4, order[i]);
}

void DrawWindowLayers(const ScriptContext& context, CPicturePool& pool, CDirectDrawSurface& target, bool framesShown)
{
    for (int i = 0; i < kUiLayerCount; ++i) {
        const int32_t index = context.Int(uiOrder.offset + size_t(i) * 4);
        // A stored order entry outside the layer range is skipped.
        if (index < 0 || index >= kUiLayerCount) continue;
        // Indices below kWindowCount are frame layers.
        if (index < kWindowCount && !framesShown) continue;
        const size_t at = UiLayerOffset(index);
        // A layer is drawn only when both its used and visible fields are exactly 1.
        if (context.Int(at + layer::used) != 1 || context.Int(at + layer::visible) != 1) continue;
        const CDirectDrawSurface* picture = pool.Surface(context.Int(at + layer::slot));
        if (!picture || !picture->HasPixels()) continue;
        // The picture is drawn at its full size at the layer's position, using the layer's mode.
        target.Blt(context.Int(at + layer::x), context.Int(at + layer::y), picture->GetWidth(), picture->GetHeight(),
                   picture, 0, 0, context.Int(at + layer::mode));
    }
}
