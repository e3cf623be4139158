/*
 * Each flake is a particle that keeps a reference to its CSnowEffect to reach the shared sprite.
 * Move drifts it by kGravity, and Draw adds the sprite, stretched to a square of Side() pixels, at
 * its screen position.
 */
#include "game/effects/CSnowflake.h"

#include <algorithm>

#include "game/effects/CSnowEffect.h"
#include "game/graphics/CDirectDrawSurface.h"

namespace {
constexpr float kDepthOffset = 0.01f;
constexpr int kSizeDivisor = 12;
constexpr int kMinimumSide = 2;
}  // namespace

CSnowflake::CSnowflake(CSnowEffect& effect) : CParticle(effect), snow_(effect)
{
    name = "snow";
    offset = {0.0f, 0.0f, kDepthOffset};
}

int CSnowflake::Side() const
{
    // The side grows with screen.f. For example, 60 gives 5, while 20 gives 1, which is raised to
    // the minimum of 2.
    return std::max(kMinimumSide, int(screen.f) / kSizeDivisor);
}

void CSnowflake::Move()
{
    Drift(kGravity);
}

void CSnowflake::Draw()
{
    CDirectDrawSurface* dest = effect_.Destination();
    const CDirectDrawSurface& sprite = snow_.Sprite();
    // Hidden flakes draw nothing, and neither do flakes with no destination or whose picture
    // failed to load.
    if (!visible || !dest || !sprite.HasPixels()) return;
    const int side = Side();
    // Flakes behind the threshold go through the effect's mask; the rest are added unmasked.
    if (BehindThreshold())
        dest->StretchAddMasked(screen.x, screen.y, side, side, &sprite, effect_.Mask());
    else
        dest->StretchAdd(screen.x, screen.y, side, side, &sprite);
}
