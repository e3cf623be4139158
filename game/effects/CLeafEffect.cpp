/*
 * Falling leaves: Start loads the nine sprite sheets listed here and begins the particle run. Each
 * new particle takes one of the three sheets of the chosen kind. OnStop frees the sheets and
 * clears the environment's busy flag.
 */
#include "game/effects/CLeafEffect.h"

#include "game/effects/CFallingLeaf.h"
#include "game/effects/ParticleRandom.h"
#include "game/graphics/CDirectDrawManager.h"

namespace {
constexpr const char* kSpriteNames[CLeafEffect::kSprites] = {
    "sakura00.bmp",   "sakura01.bmp",   "sakura02.bmp",  //
    "midoriha00.bmp", "midoriha01.bmp", "midoriha02.bmp",  //
    "chaha00.bmp",    "chaha01.bmp",    "chaha02.bmp",
};
}  // namespace

CLeafEffect::CLeafEffect(const WeatherEnvironment& environment) : CParticleEffect(environment, 0)
{
}

const CDirectDrawSurface& CLeafEffect::Sprite(int index) const
{
    // An index outside 0..8 falls back to sheet 0.
    return sprites_[index >= 0 && index < kSprites ? index : 0];
}

void CLeafEffect::Start(int count, CDirectDrawSurface* dest, int type, const CAlphaPlane* mask, int threshold)
{
    // CanStart refuses the start, so nothing is loaded.
    if (!CanStart(count)) return;
    type_ = type >= 0 && type < kKinds ? type : 0;
    for (int i = 0; i < kSprites; ++i) {
        // Releasing first drops sheets left by a run that ended without OnStop.
        sprites_[i].Release();
        environment_.display.LoadSurface(&sprites_[i], kSpriteNames[i], CDirectDrawSurface::kSystemMemory);
    }
    Begin(count, dest, mask, threshold);
}

std::unique_ptr<CParticle> CLeafEffect::MakeParticle()
{
    // Kind 1 gives sheet 3 + Next() % 3, one of sheets 3..5.
    return std::make_unique<CFallingLeaf>(*this, type_ * kSheetsPerKind + Random().Next() % kSheetsPerKind);
}

void CLeafEffect::OnStop()
{
    for (CDirectDrawSurface& sprite : sprites_) sprite.Release();
    // Clearing the busy flag lets another effect start.
    environment_.effectBusy = 0;
}
