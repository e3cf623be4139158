/*
 * Applies a matrix to a point; m[3], m[7], m[11] and m[15] are never read, so there is no
 * perspective divide.
 */
#include "game/graphics/CVector3.h"

#include "game/graphics/CMatrix4.h"

CVector3 CVector3::Transform(const CMatrix4& t) const
{
    const float* m = t.m;
    return {x * m[0] + y * m[4] + z * m[8] + m[12], x * m[1] + y * m[5] + z * m[9] + m[13],
            x * m[2] + y * m[6] + z * m[10] + m[14]};
}
