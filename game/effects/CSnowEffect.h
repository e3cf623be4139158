// Snow: flakes of one picture drifting down with the wind, moved every 32 ms (the script
// may change that) and drawn every frame.
#pragma once
#include "game/effects/CParticleEffect.h"
#include "game/graphics/CDirectDrawSurface.h"

class CSnowEffect : public CParticleEffect {
public:
    static constexpr uint32_t kMoveIntervalMs = 32;

    explicit CSnowEffect(const WeatherEnvironment& environment);

    // Nothing happens for count <= 0 or while running. A picture that cannot be loaded
    // leaves the flakes unseen.
    void Start(int count, CDirectDrawSurface* dest, const char* imageName, const CAlphaPlane* mask, int threshold);

    const CDirectDrawSurface& Sprite() const { return sprite_; }

private:
    std::unique_ptr<CParticle> MakeParticle() override;
    void OnStop() override;

    CDirectDrawSurface sprite_;
};
