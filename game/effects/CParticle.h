// One particle of a weather effect: a task of the effect's private list that moves in its
// move phase and draws its last projection in its draw phase.
#pragma once
#include "game/base/CTask.h"
#include "game/effects/ParticleWorld.h"
#include "game/graphics/CVector3.h"

class CParticleEffect;

class CParticle : public CTask {
public:
    explicit CParticle(CParticleEffect& effect);

    // Back above the box at a random place, at rest and unseen.
    virtual void Respawn();

    CVector3 position;
    CVector3 velocity;
    CVector3 offset;      // from the position to the point that is projected
    ScreenPoint screen;  // where the last move projected it
    bool visible = false;

protected:
    // The fall of flakes and leaves: gravity, turbulence and wind, damping, the floor and
    // the wrap around the box; then the projection.
    void Drift(float gravity);
    // Behind the depth threshold a particle goes behind the masked parts of the scene.
    bool BehindThreshold() const;

    CParticleEffect& effect_;

private:
    virtual void Move() = 0;
    virtual void Draw() = 0;
};
