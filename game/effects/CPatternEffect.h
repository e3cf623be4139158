// Animated tiles: the new picture with a pattern frame laid over every cell of a grid that
// covers the screen, key-coloured pixels left out; a pattern whose frames thin out reveals
// the new picture. The frames stand side by side in one picture of the picture archive.
#pragma once
#include "game/effects/CTransitionEffect.h"
#include "game/graphics/CDirectDrawSurface.h"

class CPatternEffect : public CTransitionEffect {
public:
    using CTransitionEffect::CTransitionEffect;

    // 0 when there are no frames or the cells have no size (nothing starts).
    int Start(uint32_t durationMs, const char* patternName, int frames, int cellWidth, int cellHeight,
              CDirectDrawSurface* dest, const CDirectDrawSurface* to, int notify);

private:
    void DrawFrame() override;
    void DrawEnd() override;
    // The new picture with pattern frame `frame` over every cell.
    void DrawCells(int frame);

    CDirectDrawSurface* dest_ = nullptr;
    const CDirectDrawSurface* to_ = nullptr;
    CDirectDrawSurface pattern_;
    int frames_ = 1;
    int cellWidth_ = 1;
    int cellHeight_ = 1;
    int columns_ = 0;
    int rows_ = 0;
};
