/*
 * Checks curve values at chosen times, then how editing keys changes them, and last a tween that
 * takes its easing from a curve. The first two tests call the curve directly and need no frames.
 * The tween test runs on the shared fixture, whose steps of 1/60 s let a frame count stand for a
 * time.
 */
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Tweens.h"
#include "tests/engine/anim/AnimTest.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(AnimationCurveTest, HermiteSegmentsBetweenKeysHeldFlatOutside) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float value;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Halfway, the outgoing slope of 1 and the incoming slope of -1 weigh 0.125 and -0.125, so the
    // curve bulges to 0.125 + 0.125 = 0.25 although both keys are 0.
    const AnimationCurve tangents({Keyframe{0, 0, 0, 1}, Keyframe{1, 0, -1, 0}});
    const AnimationCurve slow({Keyframe{0, 0, 0, 0}, Keyframe{2, 4, 0, 0}});
    // An infinite outgoing tangent makes a step: the value stays 1 until time 1 and is 5 exactly
    // there. The next segment is flat at both ends, so its middle is the average of 5 and 3.
    const AnimationCurve steps({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}, Keyframe{2, 3, 0, 0}});
    const Case cases[] = {
        {"linear inside", AnimationCurve::Linear(0, 2, 2, 6), 1.0f, 4.0f},
        {"linear quarter", AnimationCurve::Linear(0, 2, 2, 6), 0.5f, 3.0f},
        {"linear before", AnimationCurve::Linear(0, 2, 2, 6), -1.0f, 2.0f},
        {"linear after", AnimationCurve::Linear(0, 2, 2, 6), 5.0f, 6.0f},
        {"ease in-out middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease in-out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f}, // 3t^2 - 2t^3
        {"ease in-out shifted", AnimationCurve::EaseInOut(1, 10, 3, 20), 1.5f, 11.5625f},
        // Tangents are slopes per second: the same shape over twice the time doubles their effect.
        {"tangents", tangents, 0.5f, 0.25f},
        {"flat ends, longer segment", slow, 1.0f, 2.0f},
        {"step holds", steps, 0.99f, 1.0f},
        {"step lands", steps, 1.0f, 5.0f},
        {"after a step", steps, 1.5f, 4.0f},
        {"single key", AnimationCurve({Keyframe{3, 7, 0, 0}}), 0.0f, 7.0f},
        {"empty", AnimationCurve(), 1.0f, 0.0f},
        {"unsorted keys", AnimationCurve({Keyframe{1, 1, 1, 1}, Keyframe{0, 0, 1, 1}}), 0.25f, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.name;
}

TEST(AnimationCurveTest, KeysStaySortedAndTangentHelpersShapeTheCurve) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(2.0f, 10.0f), 2);
    EXPECT_EQ(curve.AddKey(1.0f, 20.0f), 1); // same time replaces
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[1].value, 20.0f);
    EXPECT_EQ(curve.endTime(), 2.0f);

    curve.SetLinearTangents();
    EXPECT_NEAR(curve.Evaluate(0.5f), 10.0f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 15.0f, 1e-5f);
    curve.SetSmoothTangents();
    // Middle tangent is the average slope (5), the ends flat.
    EXPECT_EQ(curve.keys()[1].inTangent, 5.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f * 20.0f + 0.125f * 0.0f - 0.125f * 5.0f, 1e-5f);
    curve.RemoveKey(1);
    // No key has index 7; the length below shows that such a removal is ignored.
    curve.RemoveKey(7);
    EXPECT_EQ(curve.length(), 2);
}

using CurveEaseTest = AnimTest;

TEST_F(CurveEaseTest, ATweenCanEaseAlongACurve) {
    float value = 0.0f;
    Tweens::Float(0.0f, 8.0f, 1.0f, [&](float v) { value = v; }).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
    // 15 frames are 0.25 s, where the curve gives 0.15625, so the value is 1.25.
    Frame(15);
    EXPECT_NEAR(value, 8.0f * 0.15625f, 1e-4f);
    Frame(45);
    EXPECT_EQ(value, 8.0f);
}

} // namespace
} // namespace engine
