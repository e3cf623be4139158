// The box the particles live in and the camera they are seen through: a box centred on
// the origin (y up, the floor at -height/2), a camera position and angles from which the
// view transform is rebuilt every frame, and the projection onto the screen with the
// focal factor f = 400 / z.
#pragma once
#include "game/graphics/CMatrix4.h"
#include "game/graphics/CVector3.h"

struct ScreenPoint {
    int x = 0;
    int y = 0;
    float f = 0.0f;       // the projection factor
    bool inFront = false;  // f >= 0 (in view space z > 0)
};

class ParticleWorld {
public:
    static constexpr float kFocal = 400.0f;

    ParticleWorld(int screenWidth, int screenHeight) : screenWidth_(screenWidth), screenHeight_(screenHeight) {}

    float extentX = 10.0f;
    float extentY = 10.0f;
    float extentZ = 10.0f;
    CVector3 camera{0.0f, 0.0f, -2.0f};
    CVector3 angles;  // radians about x, y and z

    float Floor() const { return -extentY / 2; }
    void SetCameraAngles(float degreesX, float degreesY, float degreesZ);
    // The world as the camera sees it: moved by the camera's negated position, then turned
    // back by its angles.
    void RebuildView();
    const CMatrix4& View() const { return view_; }
    // A world point onto the screen through the last view transform.
    ScreenPoint Project(const CVector3& world) const;

private:
    int screenWidth_;
    int screenHeight_;
    CMatrix4 view_;
};
