// A snowflake: drifts down with the wind and is drawn as the snow picture, added onto the
// screen in a square that grows as it comes nearer.
#pragma once
#include "game/effects/CParticle.h"

class CSnowEffect;

class CSnowflake : public CParticle {
public:
    static constexpr float kGravity = 0.0012f;

    explicit CSnowflake(CSnowEffect& effect);

    // The side of its square on the screen.
    int Side() const;

private:
    void Move() override;
    void Draw() override;

    CSnowEffect& snow_;
};
