// Zoom with a turn: as the zoom, the picture turning with its scale (one turn per 1024),
// shown whole and unscaled before the first step, and skipped the default way.
#pragma once
#include "game/effects/CZoomEffect.h"

class CZoomREffect : public CZoomEffect {
public:
    using CZoomEffect::CZoomEffect;

private:
    int AngleAt(float scale) const override { return int(int64_t(scale) & 1023); }
    void DrawFirstFrame() override { CopyScreen(dest_, to_); }
    void OnSkip() override { CTransitionEffect::OnSkip(); }
};
