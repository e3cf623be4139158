/*
 * Builds row-major 4 x 4 transforms and composes them by post-multiplying, so each Translate or
 * Rotate call applies its step after those already in the matrix. Rotations read sine and cosine
 * from the shared effect table.
 */
#include "game/graphics/CMatrix4.h"

#include "game/graphics/CEffectTables.h"
#include "game/graphics/CVector3.h"

namespace {

struct SineCosine {
    float s, c;
};

// 4096 steps per turn: 4096 / (2 pi) = 651.898782528094.
SineCosine Look(float angle)
{
    // Truncating, then masking, wraps any angle into 0..4095, negative ones too: pi/2 gives 1024,
    // and one step below zero gives 4095. Cosine is read a quarter turn (1024 steps) later, so the
    // table must reach index 5119.
    const int index = int(angle * 651.898782528094) & 4095;
    const float* sine = g_effectTables.SineF();
    return {sine[index], sine[index + 1024]};
}

}  // namespace

void CMatrix4::Identity() { *this = CMatrix4{}; }

CMatrix4 CMatrix4::Multiply(const CMatrix4& a, const CMatrix4& b)
{
    CMatrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            // The result goes into the separate matrix r, so a or b may be this matrix itself.
            for (int k = 0; k < 4; ++k) sum += a.m[row * 4 + k] * b.m[k * 4 + column];
            r.m[row * 4 + column] = sum;
        }
    }
    return r;
}

void CMatrix4::MultiplyBy(const CMatrix4& b) { *this = Multiply(*this, b); }

void CMatrix4::Translate(float x, float y, float z)
{
    CMatrix4 t;
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    MultiplyBy(t);
}

void CMatrix4::Translate(const CVector3& v) { Translate(v.x, v.y, v.z); }

CMatrix4 CMatrix4::RotationX(float angle)
{
    const auto [s, c] = Look(angle);
    CMatrix4 r;
    r.m[5] = c;
    r.m[6] = s;
    r.m[9] = -s;
    r.m[10] = c;
    return r;
}

CMatrix4 CMatrix4::RotationY(float angle)
{
    const auto [s, c] = Look(angle);
    CMatrix4 r;
    r.m[0] = c;
    r.m[2] = -s;
    r.m[8] = s;
    r.m[10] = c;
    return r;
}

CMatrix4 CMatrix4::RotationZ(float angle)
{
    const auto [s, c] = Look(angle);
    CMatrix4 r;
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

void CMatrix4::RotateZXY(float ax, float ay, float az)
{
    MultiplyBy(Multiply(Multiply(RotationZ(az), RotationX(ax)), RotationY(ay)));
}

void CMatrix4::RotateYXZ(float ax, float ay, float az)
{
    MultiplyBy(Multiply(Multiply(RotationY(ay), RotationX(ax)), RotationZ(az)));
}
