/*
 * Gives weather particles their shared motion: a respawn above the effect's box, a falling drift
 * step and a test against the depth threshold. Each particle reads the world, the random source
 * and the wind from its owning effect. It registers Move and Draw as its handlers for the private
 * list's move and draw phases.
 */
#include "game/effects/CParticle.h"

#include "game/effects/CParticleEffect.h"
#include "game/effects/ParticleRandom.h"

namespace {
constexpr float kJitter = 0.002f;
constexpr float kDamping = 0.97f;

// Past one side of the box a particle comes in at the other.
void Wrap(float& v, float extent)
{
    // The box is centred on 0 in x and z. With extent 100, x = 50.5 jumps to -50.
    if (v < -extent / 2) v = extent / 2;
    else if (v > extent / 2) v = -extent / 2;
}
}  // namespace

CParticle::CParticle(CParticleEffect& effect) : effect_(effect)
{
    SetHandler(TASK_MOVE, &CParticle::Move);
    SetHandler(TASK_DRAW, &CParticle::Draw);
}

void CParticle::Respawn()
{
    const ParticleWorld& world = effect_.World();
    ParticleRandom& random = effect_.Random();
    position.x = random.Unit() * world.extentX / 2;
    // y adds a full extentY to the random spread, so a respawned particle starts high and falls
    // in.
    position.y = world.extentY + random.Unit() * world.extentY / 2;
    position.z = random.Unit() * world.extentZ / 2;
    velocity.Zero();
    visible = false;
}

void CParticle::Drift(float gravity)
{
    const ParticleWorld& world = effect_.World();
    const CVector3& wind = effect_.Wind();
    velocity.y -= gravity;
    if (effect_.IsTurbulent()) {
        ParticleRandom& random = effect_.Random();
        velocity.x += kJitter * random.Unit();
        velocity.y += kJitter * random.Unit();
        velocity.z += kJitter * random.Unit();
    }
    velocity.x += wind.x;
    velocity.z += wind.z;
    // Damping after the wind keeps the speed bounded: under a steady wind w, vx settles at
    // 0.97w/0.03, about 32.3w per move.
    velocity.x *= kDamping;
    velocity.y *= kDamping;
    velocity.z *= kDamping;
    position.x += velocity.x;
    position.y += velocity.y;
    position.z += velocity.z;
    // The floor is checked before the wrap and the projection, so a respawned particle is
    // projected at its new place.
    if (position.y < world.Floor()) Respawn();
    Wrap(position.x, world.extentX);
    Wrap(position.z, world.extentZ);
    screen = world.Project({position.x + offset.x, position.y + offset.y, position.z + offset.z});
    // A particle is unseen when it is projected behind the camera; RemoveUnseen relies on this
    // flag.
    visible = screen.inFront;
}

bool CParticle::BehindThreshold() const
{
    return position.z >= effect_.Threshold();
}
