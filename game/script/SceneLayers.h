// Editing one layer record (scene or window layer) and the drawing order of a scene. The
// records live in the ScriptContext; the pictures they name live in the picture pool.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

class CPicturePool;
class ScriptContext;

// Offset of layer `index` of the scene at `sceneOffset`.
size_t SceneLayerOffset(size_t sceneOffset, int index);

// The layer shows picture `name` in a new slot (the old one released first), at natural
// size, honouring the picture's alpha plane when it has one.
void SetLayerPicture(ScriptContext& context, CPicturePool& pool, size_t layerOffset, std::string_view name);
// The layer shows a w x h plain colour whose whole surface has the given alpha.
void SetLayerPlain(ScriptContext& context, CPicturePool& pool, size_t layerOffset, int width, int height,
                   uint8_t r, uint8_t g, uint8_t b, uint8_t alpha);
// Releases the layer's slot, if any; the layer keeps its place, depth and rate.
void EmptyLayer(ScriptContext& context, CPicturePool& pool, size_t layerOffset);
// Drawing order of the scene: by depth, largest (furthest back) first; equal depths keep
// their index order.
void SortOrder(ScriptContext& context, size_t sceneOffset);
