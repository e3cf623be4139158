// A point or direction in three dimensions, for particles moving in space.
#pragma once

class CMatrix4;

class CVector3 {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;

    CVector3() = default;
    CVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    void Zero() { x = y = z = 0.0f; }
    CVector3 Copy() const { return *this; }
    CVector3 Negate() const { return {-x, -y, -z}; }
    // This point as a row vector (x, y, z, 1) times m.
    CVector3 Transform(const CMatrix4& m) const;
};
