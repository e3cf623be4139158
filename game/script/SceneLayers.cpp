/*
 * Helpers that keep a scene's layer records in the ScriptContext in step with the picture pool.
 * Each layer record owns at most one pool slot, with -1 meaning none. SetLayerPicture and
 * SetLayerPlain first empty the layer, which releases its slot, then take a new slot and reset the
 * layer's fields. SortOrder writes the scene's drawing order from the layers' depth values.
 */
#include "game/script/SceneLayers.h"

#include <utility>

#include "game/script/CPicturePool.h"
#include "game/script/ScriptContext.h"

using namespace script_layout;

namespace {
constexpr int32_t kNaturalRate = 100;
constexpr int32_t kModeOpaque = 0;
constexpr int32_t kModeAlpha = 2;
}  // namespace

size_t SceneLayerOffset(size_t sceneOffset, int index)
{
    // Layers are packed one after another; index 2, for example, sits at sceneOffset +
    // scene::layers + 2 * kLayerSize.
    return sceneOffset + scene::layers + size_t(index) * kLayerSize;
}

void EmptyLayer(ScriptContext& context, CPicturePool& pool, size_t layerOffset)
{
    const int32_t slot = context.Int(layerOffset + layer::slot);
    // A layer without a slot is left as it is, name and fill included.
    if (slot == -1) return;
    pool.Release(slot);
    context.SetText(layerOffset + layer::pictureName, kNameSize, {});
    // The fill goes back to 255 in each channel.
    for (size_t i = 0; i < 3; ++i) context.SetByte(layerOffset + layer::fillRgb + i, 255);
    context.SetInt(layerOffset + layer::slot, -1);
}

void SetLayerPicture(ScriptContext& context, CPicturePool& pool, size_t layerOffset, std::string_view name)
{
    EmptyLayer(context, pool, layerOffset);
    const int slot = pool.LoadPicture(name);
    context.SetInt(layerOffset + layer::slot, slot);
    context.SetText(layerOffset + layer::pictureName, kNameSize, name);
    // A new picture starts hidden, with rate 100. It is in alpha mode only when its surface exists
    // and has alpha; a null surface counts as opaque.
    context.SetInt(layerOffset + layer::visible, 0);
    context.SetInt(layerOffset + layer::used, 1);
    context.SetInt(layerOffset + layer::rate, kNaturalRate);
    const CDirectDrawSurface* surface = pool.Surface(slot);
    context.SetInt(layerOffset + layer::mode, surface && surface->HasAlpha() ? kModeAlpha : kModeOpaque);
}

void SetLayerPlain(ScriptContext& context, CPicturePool& pool, size_t layerOffset, int width, int height,
                   uint8_t r, uint8_t g, uint8_t b, uint8_t alpha)
{
    EmptyLayer(context, pool, layerOffset);
    const int slot = pool.CreatePlain(width, height, r, g, b);
    context.SetInt(layerOffset + layer::slot, slot);
    context.SetText(layerOffset + layer::pictureName, kNameSize, CPicturePool::kPlainName);
    context.SetInt(layerOffset + layer::visible, 0);
    context.SetInt(layerOffset + layer::used, 1);
    context.SetInt(layerOffset + layer::rate, kNaturalRate);
    context.SetInt(layerOffset + layer::mode, kModeAlpha);
    context.SetByte(layerOffset + layer::fillRgb + 0, r);
    context.SetByte(layerOffset + layer::fillRgb + 1, g);
    context.SetByte(layerOffset + layer::fillRgb + 2, b);
    // The alpha fill is applied only when the surface exists and has pixels.
    if (CDirectDrawSurface* surface = pool.Surface(slot); surface && surface->HasPixels())
        surface->GetAlphaPlane()->Fill(alpha);
}

void SortOrder(ScriptContext& context, size_t sceneOffset)
{
    int32_t order[kSceneLayerCount];
    for (int i = 0; i < kSceneLayerCount; ++i) order[i] = i;
    auto depth = [&](int32_t index) { return context.Int(SceneLayerOffset(sceneOffset, index) + layer::depth); };
    // A bubble sort by depth, deepest first. It swaps only on strictly smaller depth, so equal
    // depths keep their index order. Depths {5, 9, 5} give the order {1, 0, 2}.
    for (int pass = 0; pass < kSceneLayerCount - 1; ++pass)
        for (int i = 0; i + 1 < kSceneLayerCount - pass; ++i)
            if (depth(order[i]) < depth(order[i + 1])) std::swap(order[i], order[i + 1]);
    // The order entries are 4 bytes apart.
    for (int i = 0; i < kSceneLayerCount; ++i) context.SetInt(sceneOffset + scene::order + size_t(i) * 4, order[i]);
}
