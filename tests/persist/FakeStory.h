// The running story as saving and loading see it: a record, a scene of one colour and a
// count of rebuilds.
#pragma once
#include <cstdint>
#include <vector>

#include "game/persist/SavedStory.h"
#include "game/script/ScriptContext.h"
#include "game/script/ScriptContextLayout.h"
#include "platform/PixelFormats.h"

class FakeStory : public SavedStory {
public:
    FakeStory() : scene(800 * 600, 0xFF336699u) {}
    ScriptContext& Context() override { return context; }
    void StorePictures(ScriptContext& c) override { c.SetInt(script_layout::surfacePool.offset, storedPictures); }
    platform::SurfaceView SceneView() override
    {
        return {reinterpret_cast<const uint8_t*>(scene.data()), 800, 600, 800 * 4, pixel::kFormat8888};
    }
    void Rebuild(ScriptContext&) override { ++rebuilds; }

    ScriptContext context;
    std::vector<uint32_t> scene;
    int32_t storedPictures = 1;
    int rebuilds = 0;
};
