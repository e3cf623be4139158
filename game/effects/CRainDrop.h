// A rain drop: a streak from its head down to a tail 1.4 to 2.4 units long, falling 1.6
// units each move and drawn as a brightened line.
#pragma once
#include "game/effects/CParticle.h"

class CRainDrop : public CParticle {
public:
    static constexpr float kFall = 1.6f;
    static constexpr float kDepthOffset = 0.1f;
    static constexpr unsigned char kIntensity = 64;

    explicit CRainDrop(CParticleEffect& effect);

    void Respawn() override;

    float length = 0.0f;
    ScreenPoint tail;  // the projected end of the streak; `screen` holds the head

private:
    void Move() override;
    void Draw() override;
};
