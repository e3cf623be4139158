// Rain: streaks falling through the box, moved every 64 ms and drawn every frame.
#pragma once
#include "game/effects/CParticleEffect.h"

class CRainEffect : public CParticleEffect {
public:
    static constexpr uint32_t kMoveIntervalMs = 64;

    explicit CRainEffect(const WeatherEnvironment& environment);

    // Nothing happens for count <= 0 or while running.
    void Start(int count, CDirectDrawSurface* dest, const CAlphaPlane* mask, int threshold);

private:
    std::unique_ptr<CParticle> MakeParticle() override;
};
