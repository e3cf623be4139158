/*
 * Wires rain into the shared particle effect: the constructor fixes the move interval, Start
 * begins only when CanStart allows, and each new particle is a CRainDrop bound to this effect.
 */
#include "game/effects/CRainEffect.h"

#include "game/effects/CRainDrop.h"

CRainEffect::CRainEffect(const WeatherEnvironment& environment) : CParticleEffect(environment, kMoveIntervalMs)
{
}

void CRainEffect::Start(int count, CDirectDrawSurface* dest, const CAlphaPlane* mask, int threshold)
{
    if (CanStart(count)) Begin(count, dest, mask, threshold);
}

std::unique_ptr<CParticle> CRainEffect::MakeParticle()
{
    return std::make_unique<CRainDrop>(*this);
}
