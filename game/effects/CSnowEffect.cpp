/*
 * Fits snow into the particle effect. Start loads the flake picture into sprite_ before Begin
 * starts the run, MakeParticle supplies a CSnowflake bound to this effect, and OnStop frees the
 * picture and clears the busy flag.
 */
#include "game/effects/CSnowEffect.h"

#include "game/effects/CSnowflake.h"
#include "game/graphics/CDirectDrawManager.h"

CSnowEffect::CSnowEffect(const WeatherEnvironment& environment) : CParticleEffect(environment, kMoveIntervalMs)
{
}

void CSnowEffect::Start(int count, CDirectDrawSurface* dest, const char* imageName, const CAlphaPlane* mask,
                        int threshold)
{
    if (!CanStart(count)) return;
    // Dropping the previous picture first keeps a restart from drawing with an old sprite.
    sprite_.Release();
    // A null name is passed on as an empty string.
    environment_.display.LoadSurface(&sprite_, imageName ? imageName : "", CDirectDrawSurface::kSystemMemory);
    Begin(count, dest, mask, threshold);
}

std::unique_ptr<CParticle> CSnowEffect::MakeParticle()
{
    return std::make_unique<CSnowflake>(*this);
}

void CSnowEffect::OnStop()
{
    sprite_.Release();
    environment_.effectBusy = 0;
}
