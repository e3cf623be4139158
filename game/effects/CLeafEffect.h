// Falling leaves or petals: each particle one of three sprite sheets of the chosen kind
// (0 cherry petals, 1 green leaves, 2 brown leaves), moved and drawn every frame.
#pragma once
#include "game/effects/CParticleEffect.h"
#include "game/graphics/CDirectDrawSurface.h"

class CLeafEffect : public CParticleEffect {
public:
    static constexpr int kKinds = 3;
    static constexpr int kSheetsPerKind = 3;
    static constexpr int kSprites = kKinds * kSheetsPerKind;

    explicit CLeafEffect(const WeatherEnvironment& environment);

    // Loads all nine sheets. Nothing happens for count <= 0 or while running; a kind
    // outside 0..2 falls the cherry petals.
    void Start(int count, CDirectDrawSurface* dest, int type, const CAlphaPlane* mask, int threshold);

    const CDirectDrawSurface& Sprite(int index) const;

private:
    std::unique_ptr<CParticle> MakeParticle() override;
    void OnStop() override;

    CDirectDrawSurface sprites_[kSprites];
    int type_ = 0;
};
