// Draws a scene of the ScriptContext into an 800 x 600 picture: black, then every shown
// layer in drawing order less the view offset, then the overlay and the inversion.
#pragma once
#include <cstddef>
#include <string>

#include "game/graphics/CDirectDrawSurface.h"

class CDirectDrawManager;
class CPicturePool;
class ScriptContext;

class CSceneRenderer {
public:
    CSceneRenderer(CDirectDrawManager& display, CPicturePool& pool) : display_(display), pool_(pool) {}

    void DrawScene(const ScriptContext& context, size_t sceneOffset, CDirectDrawSurface& target);
    // The layers only, without view offset, overlay or inversion (the source of a pan).
    void DrawLayers(const ScriptContext& context, size_t sceneOffset, CDirectDrawSurface& target, int viewX,
                    int viewY);

private:
    void DrawOverlay(const ScriptContext& context, size_t sceneOffset, CDirectDrawSurface& target);

    CDirectDrawManager& display_;
    CPicturePool& pool_;
    // The overlay picture of the last drawing, kept while its name stays.
    CDirectDrawSurface overlay_;
    std::string overlayName_;
};
