/*
 * Checks the float helpers, damping, vector steps and the 2D and 3D boxes that game code builds
 * on. Most cases sit at edges where float maths goes wrong: negative input to a wrap, equal ends,
 * zero lengths or times, and steps that would pass their target. SmoothDamp keeps its speed in a
 * variable owned by the caller, so the damping tests feed the same one back in from step to step.
 * Comparisons are exact where a result must land on the target and tolerant elsewhere.
 */
#include "engine/base/Bounds.h"
#include "engine/base/Mathf.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// One frame at 60 steps per second.
constexpr float kStep = 1.0f / 60.0f;

TEST(MathfTest, RepeatWrapsIntoZeroToLength) {
    struct Case {
        float t, length, expected;
    };
    // Negative input counts up from the next lower multiple: -7 with length 5 becomes -7 + 10 = 3,
    // where fmod would give -2. Exact multiples give 0, not the length.
    const Case cases[] = {{0, 3, 0},        {2, 3, 2},        {3, 3, 0},     {5, 3, 2},
                          {7.5f, 2.5f, 0},  {-1, 3, 2},       {-3, 3, 0},    {-7, 5, 3},
                          {-0.5f, 1, 0.5f}, {-370, 360, 350}, {725, 360, 5}, {0.25f, 1, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Repeat(" << c.t << ", " << c.length << ")");
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-4f);
    }
}

TEST(MathfTest, RepeatNeverReturnsLength) {
    // Tiny negatives round up to exactly length unless guarded; results are used as indices.
    for (float t : {-1e-7f, -1e-9f, -1e-20f}) {
        SCOPED_TRACE(t);
        EXPECT_LT(Mathf::Repeat(t, 360.0f), 360.0f);
        EXPECT_LT(Mathf::Repeat(t, 1.0f), 1.0f);
        EXPECT_GE(Mathf::Repeat(t, 1.0f), 0.0f);
        // A result of 4 here would index one past the end of a four-element array.
        EXPECT_LT(Mathf::FloorToInt(Mathf::Repeat(t, 4.0f)), 4);
    }
}

TEST(MathfTest, PingPongBouncesBetweenZeroAndLength) {
    struct Case {
        float t, length, expected;
    };
    // The wave repeats after twice the length and is mirrored in its second half: 9.75 with length
    // 3 wraps to 3.75, which is 0.75 past the top, so 3 - 0.75 = 2.25. A zero length gives 0
    // instead of NaN.
    const Case cases[] = {{0, 2, 0},       {1, 2, 1},  {2, 2, 2},        {3, 2, 1},         {4, 2, 0},   {5, 2, 1},
                          {2.5f, 2, 1.5f}, {-1, 2, 1}, {-2.5f, 2, 1.5f}, {9.75f, 3, 2.25f}, {0.5f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "PingPong(" << c.t << ", " << c.length << ")");
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.expected, 1e-5f);
    }
}

TEST(MathfTest, InverseLerpClampsAndHandlesEqualEnds) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // The ends may be given in falling order: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, -10), 0.0f);
    // Equal ends would divide by zero, so the result is 0 for values below, at and above them.
    for (float v : {-1.0f, 5.0f, 6.0f}) {
        float r = Mathf::InverseLerp(5, 5, v);
        EXPECT_FALSE(std::isnan(r));
        EXPECT_EQ(r, 0.0f) << v;
    }
}

TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The tolerance grows with the numbers: 0.5 apart at a million is a relative 5e-7 and passes,
    // while 0.01 apart at 1000 is 1e-5 and fails.
    const Case cases[] = {{0, 0, true},
                          {1, 1.0000001f, true},
                          {0.1f + 0.2f, 0.3f, true},
                          {1000, 1000.0001f, true},
                          {1e6f, 1e6f + 0.5f, true},
                          {-5, -5.000001f, true},
                          {1, 1.0001f, false},
                          {1000, 1000.01f, false},
                          {1, -1, false},
                          {0, 0.001f, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(MathfTest, AnglesTakeTheShortWay) {
    // Going from 10 to 350 is 340 degrees one way or -20 the other, and the shorter turn wins. An
    // exact half turn is reported as +180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(-720, 90), 90);
    // The result is not wrapped back into one turn: 350 + 20 * 0.5 = 360.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    // The short way to 270 is -90, and t = 2 is clamped to 1; without the clamp this would give
    // -180.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0, 270, 2.0f), -90);
}

TEST(MathfTest, MoveTowardsStopsAtTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(10, 0, 3), 7);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    // The distance is 5, so a step of 2 covers two fifths of it: (1.2, 1.6).
    Vector2 v = Vector2::MoveTowards({0, 0}, {3, 4}, 2);
    EXPECT_NEAR(v.x, 1.2f, 1e-6f);
    EXPECT_NEAR(v.y, 1.6f, 1e-6f);
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 6), Vector2(3, 4));
    // Start and target coincide, so there is no direction to divide out.
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), Vector3(1, 1, 1));
}

TEST(MathfTest, SmoothDampFloatConvergesWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, maxSpeed;
    };
    // The last two rows cover a speed limit and a smooth time of zero, which must not divide by
    // zero.
    const Case cases[] = {{0, 10, 0.3f, Mathf::Infinity},
                          {20, 10, 0.3f, Mathf::Infinity},
                          {-5, 5, 1.0f, Mathf::Infinity},
                          {0, 100, 0.2f, 50.0f},
                          {0, 1, 0.0f, Mathf::Infinity}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " smooth " << c.smoothTime);
        float x = c.from;
        float velocity = 0.0f;
        // Multiplying by the direction lets rising and falling cases share the same two
        // inequalities.
        float dir = c.to > c.from ? 1.0f : -1.0f;
        float previous = x;
        // Ten seconds of steps leave time to settle even for the limited case, which needs at
        // least 100 / 50 = 2 seconds.
        for (int i = 0; i < 600; ++i) {
            x = Mathf::SmoothDamp(x, c.to, velocity, c.smoothTime, kStep, c.maxSpeed);
            ASSERT_LE((x - c.to) * dir, 0.0f) << "overshot at step " << i;
            ASSERT_GE((x - previous) * dir, 0.0f) << "moved backwards at step " << i;
            previous = x;
        }
        EXPECT_NEAR(x, c.to, 1e-3f);
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
}

TEST(MathfTest, SmoothDampFloatCarriesVelocityBetweenCalls) {
    float velocity = 0.0f;
    float x = Mathf::SmoothDamp(0, 10, velocity, 0.5f, kStep);
    float firstStep = x;
    EXPECT_GT(velocity, 0.0f);
    float x2 = Mathf::SmoothDamp(x, 10, velocity, 0.5f, kStep);
    // Starting from rest the spring accelerates, which needs the carried velocity.
    EXPECT_GT(x2 - x, firstStep);

    // Same position but no speed carried over, as a control: it must travel less than x2 did.
    float fresh = 0.0f;
    float withoutCarry = Mathf::SmoothDamp(x, 10, fresh, 0.5f, kStep);
    EXPECT_GT(x2, withoutCarry);

    // A zero step leaves position and velocity alone.
    float kept = velocity;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(x2, 10, velocity, 0.5f, 0.0f), x2);
    EXPECT_FLOAT_EQ(velocity, kept);
}

TEST(MathfTest, SmoothDampFloatClampsAtTargetWhenVelocityWouldPassIt) {
    // At this speed one step would cover about 500 / 60 = 8.3 units with 0.1 left to go. The
    // position has to stop on the target and the speed drop to zero, or the next call would carry
    // on past it.
    float velocity = 500.0f;
    float x = Mathf::SmoothDamp(9.9f, 10, velocity, 0.3f, kStep);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(velocity, 0.0f);
}

TEST(MathfTest, SmoothDampVectorsConvergeWithoutOvershoot) {
    const Vector3 targets[] = {{3, -4, 0}, {-10, 2, 5}, {0.5f, 0.5f, -0.5f}};
    for (Vector3 target : targets) {
        SCOPED_TRACE(::testing::Message() << target.x << ", " << target.y << ", " << target.z);
        // Both start at the origin, so the target vector is also the direction of travel, which
        // the Dot checks rely on.
        Vector3 p3{};
        Vector3 v3{};
        Vector2 p2{};
        Vector2 v2{};
        Vector2 target2 = target.xy();
        float previous3 = Vector3::Distance(p3, target);
        float previous2 = Vector2::Distance(p2, target2);
        for (int i = 0; i < 600; ++i) {
            p3 = Mathf::SmoothDamp(p3, target, v3, 0.3f, kStep);
            p2 = Mathf::SmoothDamp(p2, target2, v2, 0.3f, kStep);
            // Past the target the offset would point back at the start.
            ASSERT_GE(Vector3::Dot(target - p3, target), 0.0f) << "step " << i;
            ASSERT_GE(Vector2::Dot(target2 - p2, target2), 0.0f) << "step " << i;
            float d3 = Vector3::Distance(p3, target);
            float d2 = Vector2::Distance(p2, target2);
            // The small slack allows for rounding once the distance is close to zero.
            ASSERT_LE(d3, previous3 + 1e-6f) << "step " << i;
            ASSERT_LE(d2, previous2 + 1e-6f) << "step " << i;
            previous3 = d3;
            previous2 = d2;
            // The speed must point at the target from the first step on.
            if (i == 0) {
                EXPECT_GT(Vector3::Dot(v3, target), 0.0f);
                EXPECT_GT(Vector2::Dot(v2, target2), 0.0f);
            }
        }
        EXPECT_LT(previous3, 1e-3f);
        EXPECT_LT(previous2, 1e-3f);
        EXPECT_LT(v3.magnitude(), 1e-2f);
        EXPECT_LT(v2.magnitude(), 1e-2f);
    }
}

TEST(MathfTest, SmoothDampVector2MatchesFloatPerAxis) {
    Vector2 p{0, 0};
    Vector2 v{};
    float x = 0.0f;
    float vx = 0.0f;
    for (int i = 0; i < 30; ++i) {
        // The target lies on the x axis, so the vector version should follow the float one there
        // and leave y at exactly 0.
        p = Mathf::SmoothDamp(p, {8, 0}, v, 0.4f, kStep);
        x = Mathf::SmoothDamp(x, 8, vx, 0.4f, kStep);
    }
    EXPECT_NEAR(p.x, x, 1e-4f);
    EXPECT_NEAR(v.x, vx, 1e-3f);
    EXPECT_EQ(p.y, 0.0f);
}

TEST(MathfTest, RoundingFollowsBankersRuleAndFloorsNegatives) {
    // Halves go to the even neighbour, so 2.5 rounds down to 2 and 3.5 rounds up to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-1.6f), -2);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

TEST(GeometryTest, RectIsHalfOpen) {
    // Position (1, 2) and size (3, 4) cover x from 1 up to 4 and y from 2 up to 6. The low edges
    // belong to the rectangle and the high ones do not, so neighbouring rectangles share no point.
    Rect r{1, 2, 3, 4};
    EXPECT_TRUE(r.Contains({1, 2}));
    EXPECT_TRUE(r.Contains({3.99f, 5.99f}));
    EXPECT_FALSE(r.Contains({4, 3}));
    EXPECT_FALSE(r.Contains({2, 6}));
    EXPECT_TRUE(r.Overlaps({3.5f, 5.5f, 1, 1}));
    EXPECT_FALSE(r.Overlaps({4, 2, 1, 1})); // touching edges only
    EXPECT_EQ(r.center(), Vector2(2.5f, 4));
}

TEST(GeometryTest, BoundsEncapsulateGrowsToCover) {
    // The second argument is the full size, and extents are half of it.
    Bounds b{{0, 0, 0}, {2, 2, 2}};
    EXPECT_EQ(b.extents, Vector3(1, 1, 1));
    b.Encapsulate(Vector3{3, -2, 0});
    // Just the sides that fall short move: x max goes from 1 to 3 and y min from -1 to -2.
    EXPECT_EQ(b.min(), Vector3(-1, -2, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    // Depth is ignored, so z = 50 doesn't matter, and the corner itself counts as inside, unlike
    // the high edges of Rect.
    EXPECT_TRUE(b.Contains2D({3, -2, 50}));
    EXPECT_FALSE(b.Contains2D({3.1f, 0, 0}));

    Bounds other{{10, 10, 0}, {2, 2, 0}};
    EXPECT_FALSE(b.Intersects2D(other));
    // The other box reaches from 9 to 11 in x and y and has no depth, so the z range stays as it
    // was.
    b.Encapsulate(other);
    EXPECT_TRUE(b.Intersects2D(other));
    EXPECT_EQ(b.max(), Vector3(11, 11, 1));
}

TEST(GeometryTest, NormalizedOfTinyVectorIsZero) {
    // Below a small length the direction is mostly rounding error, so zero is returned instead of
    // a division by almost nothing.
    EXPECT_EQ(Vector2(1e-7f, 0).normalized(), Vector2::zero());
    EXPECT_EQ(Vector3(0, 0, 0).normalized(), Vector3::zero());
    EXPECT_NEAR(Vector3(3, 4, 12).normalized().magnitude(), 1.0f, 1e-6f);
}

} // namespace
} // namespace engine
