/*
 * Checks the easing curves through the ways in that callers have: Evaluate on a time from 0 to 1,
 * the (start, end, value) functions, and the lookups by enum value and by name. One table pairs an
 * enum value with its function and two reference points, and a single loop puts every row through
 * the same checks. The other tests look at places a few samples would miss: the joins of the
 * bounce curve, and input that names no ease. No state passes from one test to another.
 */
#include "engine/anim/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

using namespace EasingFunction;

// The two reference values are progress on a 0 to 1 range, which the loop scales to other ranges.
// The in-out rows all pass through 0.5 at half time, so atQuarter is what shows their shape.
struct EaseCase {
    Ease ease;
    Function function;
    float atQuarter;
    float atHalf;
};

// Reference values worked out from the defining formulas in double precision.
const EaseCase kCases[] = {
    {Ease::Linear, linear, 0.25f, 0.5f},
    {Ease::InQuad, easeInQuad, 0.0625f, 0.25f},
    {Ease::OutQuad, easeOutQuad, 0.4375f, 0.75f},
    {Ease::InOutQuad, easeInOutQuad, 0.125f, 0.5f},
    {Ease::InCubic, easeInCubic, 0.015625f, 0.125f},
    {Ease::OutCubic, easeOutCubic, 0.578125f, 0.875f},
    {Ease::InOutCubic, easeInOutCubic, 0.0625f, 0.5f},
    {Ease::InQuart, easeInQuart, 0.00390625f, 0.0625f},
    {Ease::OutQuart, easeOutQuart, 0.68359375f, 0.9375f},
    {Ease::InOutQuart, easeInOutQuart, 0.03125f, 0.5f},
    {Ease::InQuint, easeInQuint, 0.0009765625f, 0.03125f},
    {Ease::OutQuint, easeOutQuint, 0.7626953f, 0.96875f},
    {Ease::InOutQuint, easeInOutQuint, 0.015625f, 0.5f},
    {Ease::InSine, easeInSine, 0.0761205f, 0.2928932f},
    {Ease::OutSine, easeOutSine, 0.3826834f, 0.7071068f},
    {Ease::InOutSine, easeInOutSine, 0.1464466f, 0.5f},
    {Ease::InExpo, easeInExpo, 0.0055243f, 0.03125f},
    {Ease::OutExpo, easeOutExpo, 0.8232233f, 0.96875f},
    {Ease::InOutExpo, easeInOutExpo, 0.015625f, 0.5f},
    {Ease::InCirc, easeInCirc, 0.0317542f, 0.1339746f},
    {Ease::OutCirc, easeOutCirc, 0.6614378f, 0.8660254f},
    {Ease::InOutCirc, easeInOutCirc, 0.0669873f, 0.5f},
    {Ease::InBack, easeInBack, -0.0641366f, -0.0876975f},
    {Ease::OutBack, easeOutBack, 0.8174097f, 1.0876975f},
    {Ease::InOutBack, easeInOutBack, -0.0996818f, 0.5f},
    {Ease::InElastic, easeInElastic, -0.0055243f, -0.015625f},
    {Ease::OutElastic, easeOutElastic, 0.9116117f, 1.015625f},
    {Ease::InOutElastic, easeInOutElastic, 0.0119694f, 0.5f},
    {Ease::InBounce, easeInBounce, 0.0273438f, 0.234375f},
    {Ease::OutBounce, easeOutBounce, 0.4726562f, 0.765625f},
    {Ease::InOutBounce, easeInOutBounce, 0.1171875f, 0.5f},
};

TEST(EaseTest, EveryEaseMatchesItsFormulaAndIsExactAtTheEnds) {
    // An ease added to the enum without a row here stops the test before the loop.
    ASSERT_EQ(std::size(kCases), static_cast<size_t>(kEaseCount));
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(EaseName(c.ease));
        // The ends are compared without tolerance. The exponential formula 2^(10t - 10) gives
        // about 0.001 at 0, so an exact 0 needs the ends handled apart from it.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.atQuarter, 2e-6f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 2e-6f);
        // Outside [0, 1] the ends hold.
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 3.0f), 1.0f);

        // The (start, end, value) form, by name and through the table, lands on the same curve.
        EXPECT_EQ(GetEasingFunction(c.ease), c.function);
        // Overshoot must survive the scaling: OutBack gives 2 + 4 * 1.0876975 = 6.35079, past the
        // end value of 6.
        EXPECT_NEAR(c.function(2.0f, 6.0f, 0.5f), 2.0f + 4.0f * c.atHalf, 1e-5f);
        // A falling range uses the same curve: InQuad gives 6 - 4 * 0.0625 = 5.75.
        EXPECT_NEAR(c.function(6.0f, 2.0f, 0.25f), 6.0f - 4.0f * c.atQuarter, 1e-5f);
        EXPECT_EQ(c.function(0.1f, 0.7f, 0.0f), 0.1f);
        // In float, start + (end - start) need not round back to end, so this asks more than a
        // plain interpolation promises.
        EXPECT_EQ(c.function(0.1f, 0.7f, 1.0f), 0.7f);

        Ease named;
        // Asserted, because named has no value to compare if the lookup fails.
        ASSERT_TRUE(EaseFromName(EaseName(c.ease), named));
        EXPECT_EQ(named, c.ease);
    }
}

// The fall follows 7.5625 * t * t, which reaches 1 at t = 4/11 because 7.5625 is 121/16.
TEST(EaseTest, OutBounceTouchesOneAtItsFirstBreakpoint) {
    const float breakpoint = 4.0f / 11.0f;
    EXPECT_EQ(breakpoint, 0.36363637f);
    EXPECT_EQ(1.0f / 2.75f, breakpoint);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, breakpoint), 1.0f, 1e-6f);
    // Two parabolas meet there: the fall arrives with slope 5.5, the first bounce leaves with -2.75.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, breakpoint - 1e-4f), 1.0f - 5.5f * 1e-4f, 2e-6f);
    // A straight-line estimate is enough here: the curvature adds about 7.5625 * 1e-8, far below
    // the tolerance.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, breakpoint + 1e-4f), 1.0f - 2.75f * 1e-4f, 2e-6f);
    // The later bounces touch 1 too, and the mirrored forms follow.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 8.0f / 11.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 10.0f / 11.0f), 1.0f, 1e-6f);
    // The in form is 1 - OutBounce(1 - t), so the touch at 1 becomes a touch at 0 at t = 7/11.
    EXPECT_NEAR(Evaluate(Ease::InBounce, 1.0f - breakpoint), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::InOutBounce, 0.5f + breakpoint / 2.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(easeOutBounce(10.0f, 20.0f, breakpoint), 20.0f, 1e-5f);
}

TEST(EaseTest, UnknownValuesAndNamesFallBackToLinear) {
    EXPECT_EQ(GetEasingFunction(static_cast<Ease>(999)), &linear);
    EXPECT_STREQ(EaseName(static_cast<Ease>(-3)), "Linear");
    Ease e = Ease::InBack;
    // Names match by case, and a failed lookup must leave e alone. Starting from InBack rather
    // than Linear makes a stray default visible.
    EXPECT_FALSE(EaseFromName("outquad", e));
    EXPECT_FALSE(EaseFromName(nullptr, e));
    EXPECT_EQ(e, Ease::InBack);
    // Comparisons with NaN are false, so an ordinary range clamp can let it through; the result
    // must still be a number.
    EXPECT_EQ(Evaluate(Ease::OutQuad, std::nanf("")), 0.0f);
}

} // namespace
} // namespace engine
