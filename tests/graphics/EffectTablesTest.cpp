#include "game/graphics/CEffectTables.h"

#include <gtest/gtest.h>

#include "game/graphics/CMatrix4.h"
#include "game/graphics/CVector3.h"

namespace {

class EffectTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() { g_effectTables.Build(800, 600); }
    const CEffectTables& t = g_effectTables;
};

TEST_F(EffectTables, HoldTheDocumentedValues)
{
    EXPECT_EQ(t.Cos1024()[0], 1024);
    EXPECT_EQ(t.Sin1024()[0], 0);
    EXPECT_EQ(t.Sin1024()[256], 1024);
    EXPECT_EQ(t.Sin1024()[512], 0);           // sin(pi) * 1024 is a hair above 0
    EXPECT_EQ(t.Cos1024()[256], 0);
    EXPECT_EQ(t.Sin1024()[768], -1024);
    EXPECT_EQ(t.Sin1024()[1], 6);             // 6.28..., truncated
    EXPECT_EQ(t.Sin1024()[1023], -6);         // truncated toward zero, not down
    EXPECT_FLOAT_EQ(t.SineF()[0], 0.0f);
    EXPECT_FLOAT_EQ(t.SineF()[1024], 1.0f);

    EXPECT_EQ(t.DitherMap()[1 * 800 + 2], 2);
    EXPECT_EQ(t.DitherMap()[5 * 800 + 6], 2);
    EXPECT_EQ(t.DitherMap()[0], 10);
    EXPECT_EQ(t.DitherMap()[3 * 800 + 3], 1);

    EXPECT_EQ(t.Ramp()[524287], 0);
    EXPECT_EQ(t.Ramp()[524288], 0);
    EXPECT_EQ(t.Ramp()[526335], 0);
    EXPECT_EQ(t.Ramp()[526336], 1);
    EXPECT_EQ(t.Ramp()[1048575], 255);

    const int centre = 300 * 800 + 400;
    EXPECT_EQ(t.PolarCentreDistance()[centre], 0);
    EXPECT_EQ(t.RingWave()[centre], 861);
    EXPECT_EQ(t.RingDistance()[centre], 0);
    EXPECT_EQ(t.PolarCentreDistance()[300 * 800 + 403], 3);
    EXPECT_EQ(t.PolarCentreDistance()[0], 500);       // hypot(400, 300)
    EXPECT_EQ(t.PolarTopDistance()[0 * 800 + 400], 0);
    EXPECT_EQ(t.PolarTopDistance()[599 * 800 + 400], 599);
}

TEST_F(EffectTables, AnglesWrapNegativeValuesUpOneTurn)
{
    // Straight up from the centre: atan2(-300, 0) = -pi/2, sin(-1/2) * 1024 = -490.9...,
    // wrapped to 533.0... and truncated.
    EXPECT_EQ(t.PolarCentreAngle()[0 * 800 + 400], 533);
    // Right of the centre: atan2(0, x) = 0.
    EXPECT_EQ(t.PolarCentreAngle()[300 * 800 + 799], 0);
    // Straight down from the top centre: sin((pi/2) / (2 pi)) * 1024 = sin(0.25) * 1024.
    EXPECT_EQ(t.PolarTopAngle()[100 * 800 + 400], 253);
    for (int i = 0; i < 800 * 600; i += 997) {
        ASSERT_GE(t.PolarCentreAngle()[i], 0);
        ASSERT_LT(t.PolarCentreAngle()[i], 1024);
        ASSERT_GE(t.RingWave()[i], 0);
    }
}

TEST_F(EffectTables, MatricesRotateTranslateAndTransformRowVectors)
{
    CMatrix4 m;
    m.Translate(1, 2, 3);
    const CMatrix4 before = m;
    m.RotateZXY(0, 0, 0);
    m.RotateYXZ(0, 0, 0);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m.m[i], before.m[i]) << i;

    const CVector3 p = CVector3(1, 0, 0).Transform(m);
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 3);

    // A quarter turn about z takes x to y (row vectors on the left).
    CMatrix4 r;
    r.RotateZXY(0, 0, 3.14159265f / 2);
    const CVector3 q = CVector3(1, 0, 0).Transform(r);
    EXPECT_NEAR(q.x, 0, 1e-6);
    EXPECT_NEAR(q.y, 1, 1e-6);

    // Rotating first, then translating, moves the rotated point.
    CMatrix4 a;
    a.RotateYXZ(0, 3.14159265f, 0);  // half a turn about y: x -> -x
    a.Translate(CVector3(10, 0, 0));
    const CVector3 s = CVector3(1, 0, 0).Transform(a);
    EXPECT_NEAR(s.x, 9, 1e-5);
    EXPECT_EQ(CVector3(1, -2, 3).Negate().y, 2);

    CMatrix4 x = CMatrix4::Multiply(CMatrix4::RotationX(0.5f), CMatrix4::RotationY(0.25f));
    CMatrix4 y = CMatrix4::RotationX(0.5f);
    y.MultiplyBy(CMatrix4::RotationY(0.25f));
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(x.m[i], y.m[i]);
}

}  // namespace
