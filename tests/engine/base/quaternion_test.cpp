/*
 * Checks rotations by their effect: angles are turned into quaternions, then read back, composed,
 * interpolated or applied to vectors, and the outcome is compared with values worked out by hand.
 * Rotations are compared through SameRotation, because one rotation has two quaternions and many
 * sets of Euler angles, so comparing components would reject correct answers. Angles go through
 * Mathf::DeltaAngle for the same reason: 359.999 and 0 are neighbours. The tests share no state.
 */
#include "engine/base/Mathf.h"
#include "engine/base/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// q and -q are the same rotation, so compare up to sign.
::testing::AssertionResult SameRotation(Quaternion a, Quaternion b) {
    // The dot of two unit quaternions is the cosine of half the angle between them, so the limit
    // of 1 - 1e-5 lets rotations up to about half a degree apart count as equal.
    float d = std::fabs(Quaternion::Dot(a.normalized(), b.normalized()));
    if (d > 1.0f - 1e-5f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ", " << b.w << "), |dot| " << d;
}

void ExpectVectorNear(Vector3 actual, Vector3 expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

float Norm(Quaternion q) {
    return std::sqrt(Quaternion::Dot(q, q));
}

TEST(QuaternionTest, EulerZRoundTripsToAngleInZeroTo360) {
    const float angles[] = {0.0f,   1.0f,    30.0f,   90.0f,    179.5f,  180.0f,  270.0f, 359.0f,  359.9f,
                            -1.0f,  -30.0f,  -90.0f,  -180.0f,  -270.0f, -359.0f, 360.0f, -360.0f, 405.0f,
                            765.0f, -405.0f, 1000.0f, -1000.0f, 720.0f,  0.25f,   -0.25f};
    for (float a : angles) {
        SCOPED_TRACE(a);
        Vector3 e = Quaternion::EulerZ(a).eulerAngles();
        // Repeat gives the expected angle in [0, 360): -30 becomes 330 and 1000 becomes 280.
        float expected = Mathf::Repeat(a, 360.0f);
        EXPECT_GE(e.z, 0.0f);
        EXPECT_LT(e.z, 360.0f);
        // A plain difference would fail at the seam, where an input of 360 expects 0 but rounding
        // may give 359.9999.
        EXPECT_NEAR(Mathf::DeltaAngle(e.z, expected), 0.0f, 1e-3f) << "z " << e.z << " expected " << expected;
        EXPECT_FLOAT_EQ(Quaternion::EulerZ(a).eulerZ(), e.z);
        // Saved transforms print these; "-0" must not appear.
        EXPECT_EQ(e.x, 0.0f);
        EXPECT_EQ(e.y, 0.0f);
        // -0.0f equals 0.0f, so the equality checks above cannot see the sign; signbit can.
        EXPECT_FALSE(std::signbit(e.x));
        EXPECT_FALSE(std::signbit(e.y));
        EXPECT_FALSE(std::signbit(e.z));
    }
}

TEST(QuaternionTest, EulerAnglesRebuildTheSameRotation) {
    // Rows with x at 90 or -90 are in gimbal lock, where y and z turn about the same axis, and an
    // x of 200 has an equivalent form with a smaller tilt. The angles read back may therefore
    // differ from the input, and only the rebuilt rotation is compared.
    const Vector3 table[] = {{10, 20, 30}, {-45, 135, 170}, {80, -60, -100}, {200, 0, 400},
                             {90, 40, 30}, {-90, -70, 30},  {0, 180, 0},     {30, 0, 0}};
    for (Vector3 in : table) {
        SCOPED_TRACE(::testing::Message() << in.x << ", " << in.y << ", " << in.z);
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.eulerAngles();
        for (float c : {e.x, e.y, e.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
            EXPECT_FALSE(std::signbit(c));
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q));
    }
}

TEST(QuaternionTest, EulerZComposesByAddingAngles) {
    const float pairs[][2] = {{0, 0},      {30, 60},  {90, 90},   {170, 20},       {-45, 45},
                              {-120, -90}, {350, 20}, {720, -30}, {123.4f, 567.8f}};
    // Sums may leave the 0 to 360 range: 123.4 + 567.8 is 691.2, which must read back as 331.2.
    for (auto [a, b] : pairs) {
        SCOPED_TRACE(::testing::Message() << a << " + " << b);
        Quaternion composed = Quaternion::EulerZ(a) * Quaternion::EulerZ(b);
        EXPECT_TRUE(SameRotation(composed, Quaternion::EulerZ(a + b)));
        EXPECT_NEAR(Mathf::DeltaAngle(composed.eulerZ(), a + b), 0.0f, 1e-3f);
    }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts on a vector first, so this product turns about z, then x, then y;
    // any other order gives a different rotation.
    Quaternion byHand = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                        Quaternion::AngleAxis(50, Vector3::forward());
    EXPECT_TRUE(SameRotation(q, byHand));
}

TEST(QuaternionTest, RotatesVectorsCounterClockwiseAboutZ) {
    ExpectVectorNear(Quaternion::EulerZ(90) * Vector3::right(), Vector3::up());
    ExpectVectorNear(Quaternion::EulerZ(90) * Vector3::up(), -Vector3::right());
    ExpectVectorNear(Quaternion::EulerZ(-90) * Vector3::right(), -Vector3::up());
    // 450 is one full turn plus 90, so it must act exactly like 90.
    ExpectVectorNear(Quaternion::EulerZ(450) * Vector3::right(), Vector3::up());
    ExpectVectorNear(Quaternion::EulerZ(180) * Vector3{2, 3, 0}, {-2, -3, 0});
    // z (depth) is untouched and length kept.
    Vector3 v = Quaternion::EulerZ(90) * Vector3{3, 4, 5};
    ExpectVectorNear(v, {-4, 3, 5});
}

TEST(QuaternionTest, AngleAxisFollowsRightHandRule) {
    // With y as the axis, z turns towards x; the next two lines go round the same cycle, y to z
    // about x and x to y about z.
    ExpectVectorNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    ExpectVectorNear(Quaternion::AngleAxis(90, Vector3::right()) * Vector3::up(), Vector3::forward());
    ExpectVectorNear(Quaternion::AngleAxis(90, Vector3::forward()) * Vector3::right(), Vector3::up());
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(37, Vector3::forward()), Quaternion::EulerZ(37)));
}

TEST(QuaternionTest, AngleAxisNormalisesAxisAndIgnoresZeroAxis) {
    Quaternion q = Quaternion::AngleAxis(60, {0, 0, 5});
    EXPECT_NEAR(Norm(q), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(q, Quaternion::EulerZ(60)));

    Quaternion diag = Quaternion::AngleAxis(120, {1, 1, 1});
    EXPECT_NEAR(Norm(diag), 1.0f, 1e-6f);
    // A third of a turn about (1,1,1) cycles the axes.
    ExpectVectorNear(diag * Vector3::right(), Vector3::up());

    // Exact equality is meant here: an axis without a direction must yield the identity itself,
    // not a NaN from dividing by its zero length.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, AngleMeasuresRotationBetween) {
    for (float a : {0.0f, 10.0f, 90.0f, 135.0f, 180.0f}) {
        SCOPED_TRACE(a);
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(a, {1, 2, 3})), a, 0.05f);
    }
    // 270 one way is 90 the other.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::EulerZ(0), Quaternion::EulerZ(270)), 90.0f, 0.05f);
}

TEST(QuaternionTest, LerpIsNormalisedAndClamped) {
    Quaternion a = Quaternion::EulerZ(0);
    Quaternion b = Quaternion::Euler(40, 70, 100);
    for (float t : {-1.0f, 0.0f, 0.1f, 0.33f, 0.5f, 0.9f, 1.0f, 2.0f}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(Norm(Quaternion::Lerp(a, b, t)), 1.0f, 1e-5f);
        EXPECT_NEAR(Norm(Quaternion::Slerp(a, b, t)), 1.0f, 1e-5f);
    }
    // Factors outside 0 to 1 stop at the ends instead of carrying the turn on past them.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1), a));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 2), b));
    EXPECT_NEAR(Quaternion::Lerp(Quaternion::EulerZ(0), Quaternion::EulerZ(90), 0.5f).eulerZ(), 45.0f, 1e-3f);
    // A quarter of the way tells the two apart: normalising a straight blend would give about 21.6
    // degrees here, while Slerp must give 22.5. At the halfway point above, symmetry makes both
    // 45.
    EXPECT_NEAR(Quaternion::Slerp(Quaternion::EulerZ(0), Quaternion::EulerZ(90), 0.25f).eulerZ(), 22.5f, 1e-2f);
}

TEST(QuaternionTest, LerpAndSlerpTakeTheShortWayRound) {
    struct Case {
        float from, to, halfway;
    };
    // From 10 to 350 the short way passes 0 and the long way passes 180, so the halfway angle
    // shows which one was taken.
    const Case cases[] = {{10, 350, 0}, {350, 10, 0}, {170, 190, 180}, {-170, 170, 180}, {20, 80, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        Quaternion a = Quaternion::EulerZ(c.from);
        Quaternion b = Quaternion::EulerZ(c.to);
        // The same end rotation with every sign flipped. This flips the sign of the dot with the
        // start, so an interpolation that did not correct for it would go the long way for one of
        // the two ends.
        Quaternion negB{-b.x, -b.y, -b.z, -b.w};
        for (Quaternion end : {b, negB}) {
            EXPECT_NEAR(Mathf::DeltaAngle(Quaternion::Lerp(a, end, 0.5f).eulerZ(), c.halfway), 0.0f, 1e-2f);
            EXPECT_NEAR(Mathf::DeltaAngle(Quaternion::Slerp(a, end, 0.5f).eulerZ(), c.halfway), 0.0f, 1e-2f);
        }
    }
}

TEST(QuaternionTest, InverseUndoesRotation) {
    Quaternion q = Quaternion::Euler(25, -60, 140);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    ExpectVectorNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3}, 1e-4f);
    // A zero quaternion has no inverse; the identity is expected in place of a division by zero.
    EXPECT_EQ(Quaternion::Inverse(Quaternion{0, 0, 0, 0}), Quaternion::identity());
}

} // namespace
} // namespace engine
