/*
 * Implements a rain particle. Respawn picks a random streak length, Move projects the head and the
 * tail before falling a fixed amount, and Draw renders the streak as a line. The line is masked
 * when the drop is behind the effect's depth threshold.
 */
#include "game/effects/CRainDrop.h"

#include <algorithm>

#include "game/effects/CParticleEffect.h"
#include "game/effects/ParticleRandom.h"
#include "game/graphics/CDirectDrawSurface.h"

CRainDrop::CRainDrop(CParticleEffect& effect) : CParticle(effect)
{
    name = "rain";
    offset = {0.0f, 0.0f, kDepthOffset};
}

void CRainDrop::Respawn()
{
    CParticle::Respawn();
    // The length is chosen once per respawn and kept for the drop's whole fall.
    length = 1.4f + float(effect_.Random().Next()) / float(ParticleRandom::kMax);
}

void CRainDrop::Move()
{
    const ParticleWorld& world = effect_.World();
    const CVector3 head{position.x + offset.x, position.y + offset.y, position.z + offset.z};
    // A streak reaching below the floor ends on it.
    const CVector3 end{head.x, std::max(head.y - length, world.Floor()), head.z};
    // Projection comes before the fall, so Draw shows the drop where it was before this move.
    screen = world.Project(head);
    tail = world.Project(end);
    // Both ends must be in front of the camera, or the line is skipped.
    visible = screen.inFront && tail.inFront;
    position.y -= kFall;
    // Unlike Drift, rain has no wind, damping or wrap.
    if (position.y < world.Floor()) Respawn();
}

void CRainDrop::Draw()
{
    CDirectDrawSurface* dest = effect_.Destination();
    if (!visible || !dest) return;
    // Behind the threshold the scene mask clips the line, so masked parts of the scene hide it.
    if (BehindThreshold())
        dest->DrawLineMasked(screen.x, screen.y, tail.x, tail.y, kIntensity, effect_.Mask());
    else
        dest->DrawLine(screen.x, screen.y, tail.x, tail.y, kIntensity);
}
