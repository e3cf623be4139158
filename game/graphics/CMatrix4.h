// A 4 x 4 float matrix, row-major (m[12..14] translate); points are row vectors multiplied
// on the left, so "this = this x B" applies B after this.
#pragma once

class CVector3;

class CMatrix4 {
public:
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    void Identity();
    static CMatrix4 Multiply(const CMatrix4& a, const CMatrix4& b);
    void MultiplyBy(const CMatrix4& b);
    void Translate(float x, float y, float z);
    void Translate(const CVector3& v);
    // Angles in radians, looked up in the 4096-step sine table of g_effectTables.
    // this = this x (Rz(az) x Rx(ax) x Ry(ay))
    void RotateZXY(float ax, float ay, float az);
    // this = this x (Ry(ay) x Rx(ax) x Rz(az))
    void RotateYXZ(float ax, float ay, float az);

    static CMatrix4 RotationX(float angle);
    static CMatrix4 RotationY(float angle);
    static CMatrix4 RotationZ(float angle);
};
