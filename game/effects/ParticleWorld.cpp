#include "game/effects/ParticleWorld.h"

#include <algorithm>
#include <numbers>

namespace {
// Screen positions and sizes far beyond any screen are all alike to the clipping drawers;
// bounding them keeps a point right in front of the camera finite.
constexpr float kFarOff = 1.0e6f;

int ScreenCoordinate(float v)
{
    return int(std::clamp(v, -kFarOff, kFarOff));
}
}  // namespace

void ParticleWorld::SetCameraAngles(float degreesX, float degreesY, float degreesZ)
{
    constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
    angles = {degreesX * kRadiansPerDegree, degreesY * kRadiansPerDegree, degreesZ * kRadiansPerDegree};
}

void ParticleWorld::RebuildView()
{
    // The camera is turned Rz x Rx x Ry and then placed; its inverse undoes both.
    view_.Identity();
    view_.Translate(camera.Negate());
    view_.RotateYXZ(-angles.x, -angles.y, -angles.z);
}

ScreenPoint ParticleWorld::Project(const CVector3& world) const
{
    const CVector3 v = world.Transform(view_);
    ScreenPoint point;
    if (!(v.z > 0.0f)) return point;
    point.inFront = true;
    point.f = std::min(kFocal / v.z, kFarOff);
    point.x = ScreenCoordinate(float(screenWidth_) / 2 + point.f * v.x);
    point.y = ScreenCoordinate(float(screenHeight_) / 2 - point.f * v.y);
    return point;
}
