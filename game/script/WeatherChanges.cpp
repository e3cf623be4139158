/*
 * Turns one WeatherChange record into calls on the matching particle effect of a WeatherSet.
 * ApplyWeatherChange picks the effect by weather kind and then dispatches on the kind of change.
 * Starts go through Start, which passes each effect the depth mask and its own extra settings: the
 * snow picture name, or the leaf type and threshold. The other changes read values[0..2] as a
 * count, an interval or a three-part vector.
 */
#include "game/script/WeatherChanges.h"

#include <algorithm>
#include <string>

#include "game/effects/WeatherSet.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/script/SceneHost.h"

namespace {
// Rain and snow draw plainly in front of the box's middle and through the mask behind it.
constexpr int kDepthThreshold = 0;

// Any weather value other than Snow or Leaf maps to rain, so the returned reference always names a
// member of the set.
CParticleEffect& EffectOf(WeatherSet& weather, Weather which)
{
    switch (which) {
    case Weather::Snow: return weather.snow;
    case Weather::Leaf: return weather.leaf;
    default: return weather.rain;
    }
}

void Start(WeatherSet& weather, const WeatherChange& change, CDirectDrawSurface& screen)
{
    const CAlphaPlane* mask = change.depthMask;
    switch (change.weather) {
    case Weather::Rain:
        weather.rain.Start(change.particles, &screen, mask, kDepthThreshold);
        break;
    case Weather::Snow:
        // The temporary std::string gives Start a null-terminated name that lives until the end of
        // this statement.
        weather.snow.Start(change.particles, &screen, std::string(change.snowPicture).c_str(), mask, kDepthThreshold);
        break;
    case Weather::Leaf:
        // Leaves take the threshold carried by the change instead of kDepthThreshold.
        weather.leaf.Start(change.particles, &screen, change.leafType, mask, change.threshold);
        break;
    }
}
}  // namespace

void ApplyWeatherChange(WeatherSet& weather, const WeatherChange& change, CDirectDrawSurface& screen)
{
    using What = WeatherChange::What;
    CParticleEffect& effect = EffectOf(weather, change.weather);
    // The values are converted to float once, but only the camera and wind cases read these three.
    const float x = float(change.values[0]), y = float(change.values[1]), z = float(change.values[2]);
    switch (change.what) {
    case What::Start: Start(weather, change, screen); break;
    case What::Stop: effect.Stop(); break;
    case What::Power: effect.SetCount(change.values[0]); break;
    case What::Speed:
        // Speed reaches only snow. A negative value is clamped to 0 before the unsigned cast, so
        // -5 becomes 0.
        if (change.weather == Weather::Snow) effect.SetMoveInterval(uint32_t(std::max(change.values[0], 0)));
        break;
    case What::CameraPosition: effect.SetCameraPosition(x, y, z); break;
    case What::CameraDirection: effect.SetCameraAngles(x, y, z); break;
    case What::Wind:
        // Rain takes no wind.
        if (change.weather != Weather::Rain) effect.SetWind(x, y, z);
        break;
    }
}
