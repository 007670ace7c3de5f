/*
 * Maps linear progress onto the easing curves and offers the same curves in a (start, end, value)
 * form. Evaluate settles the ends and NaN, then leaves the open interval (0, 1) to Curve, which
 * picks a formula or a shared helper. The EasingFunction wrappers reach Evaluate through Form and
 * Blend, so they get the same clamping. kNames and kTable are indexed by the integer value of
 * Ease, so both must follow the enum's order. No state is kept between calls.
 */
#include "engine/anim/Ease.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
// About 2.595. InOutBack halves its output, which would halve the overshoot too; with this
// constant each half overshoots by about 0.2 before halving, so about 10% remains, as with InBack.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPeriodInOut = 0.45f;

// Repeated multiplication, so an n of 0 or less gives 1. The calls in this file pass 1 to 5.
float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
float InOutPower(float t, int n) {
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(2.0f - 2.0f * t, n) * 0.5f;
}

// The bounce is four parabolas of one curvature (121/16), touching 1 at 4/11, 8/11, 10/11 and 1.
float OutBounce(float t) {
    // k is d squared, so the first arc k * t * t reaches 1 exactly where t = 1/d. Changing one
    // without the other breaks the joins between arcs.
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return k * t * t;
    if (t < 2.0f / d) {
        // Centres the second arc on zero. At its ends t is -0.5/d and 0.5/d, where k * t * t is
        // 0.25, and 0.25 + 0.75 meets the neighbours at 1.
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        // The same with a half-width of 0.25/d: 0.0625 + 0.9375 = 1 at both ends.
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    // The last arc has a half-width of 0.125/d: 0.015625 + 0.984375 = 1, so the curve ends on 1.
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// A sine under a growing exponential. The quarter-period shift s puts the sine at -1 when t = 1,
// so the negated product arrives at 1. At t = 0 a remainder below 0.001 is left, which Evaluate
// hides by returning 0 there itself.
float InElastic(float t, float period) {
    const float s = period / 4.0f;
    return -std::exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.0f - s) * 2.0f * kPi / period);
}

// The mirror of InElastic: at t = 0 the shifted sine is -1, which the added 1 cancels to 0, and
// the decaying exponential then lets the swing settle around 1.
float OutElastic(float t, float period) {
    const float s = period / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

// Inside (0, 1); the ends are exact in Evaluate.
float Curve(Ease ease, float t) {
    // There is no default case; a value outside the enum drops to the return after the switch.
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return (1.0f - std::cos(t * kPi)) / 2.0f;
    case Ease::InExpo:
        // Tends to 2^-10, about 0.001, as t nears 0, not to 0 itself; the exact 0 comes from
        // Evaluate.
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        // Both halves give 0.5 at t = 0.5, where each exponent is 0: 1 / 2 and (2 - 1) / 2.
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
    case Ease::InBack:
        // Negative while t is below about 0.63 (1.70158 / 2.70158), which is the pull back before
        // the move.
        return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::OutBack: {
        // u runs from -1 to 0, which turns the InBack cubic around: at t = 0.5 InBack gives about
        // -0.088 and this about 1.088.
        const float u = t - 1.0f;
        return 1.0f + u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot);
    }
    case Ease::InOutBack: {
        constexpr float s = kBackOvershootInOut;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((s + 1.0f) * u - s) / 2.0f;
        }
        // Maps the second half, t from 0.5 to 1, onto u from -2 + 1 = -1 to 0.
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
        return InElastic(t, kElasticPeriod);
    case Ease::OutElastic:
        return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
        // Each half runs a whole elastic curve on rescaled t, then squeezes it into half the
        // height; both meet at 0.5.
        return t < 0.5f ? InElastic(2.0f * t, kElasticPeriodInOut) / 2.0f
                        : (OutElastic(2.0f * t - 1.0f, kElasticPeriodInOut) + 1.0f) / 2.0f;
    case Ease::InBounce:
        // OutBounce turned around: at t = 0.5 OutBounce gives 0.765625, so this gives 0.234375.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by values outside the enum, which behave as Linear, matching the fallback in
    // EaseName and GetEasingFunction.
    return t;
}

// Must list the names in enum order. A list that is too short still compiles and leaves null
// entries, which EaseFromName would pass to strcmp.
constexpr const char* kNames[kEaseCount] = {
    "Linear",    "InQuad",     "OutQuad",    "InOutQuad",    "InCubic",    "OutCubic",  "InOutCubic",  "InQuart",
    "OutQuart",  "InOutQuart", "InQuint",    "OutQuint",     "InOutQuint", "InSine",    "OutSine",     "InOutSine",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

// k may lie outside [0, 1] for Back and Elastic and is not clamped here: from 10 to 20 with k =
// 1.1 the result is 21.
float Blend(float start, float end, float k) {
    if (k == 1.0f)
        return end; // start + (end - start) can miss end by a rounding step
    return start + (end - start) * k;
}

template <Ease E> float Form(float start, float end, float value) {
    return Blend(start, end, Evaluate(E, value));
}

} // namespace

float Evaluate(Ease ease, float t) {
    // Written as a negation because every ordered comparison with NaN is false; a test for t <= 0
    // would let NaN through to Curve.
    if (!(t > 0.0f))
        return 0.0f; // NaN lands here too
    if (t >= 1.0f)
        return 1.0f;
    return Curve(ease, t);
}

const char* EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

// Matches the whole name, case included. On failure out is left untouched, so a caller can preset
// a fallback.
bool EaseFromName(const char* name, Ease& out) {
    if (!name)
        return false;
    for (int i = 0; i < kEaseCount; ++i) {
        if (std::strcmp(kNames[i], name) == 0) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

namespace EasingFunction {

// These wrappers fix the ease at compile time, giving each curve a plain function whose address
// fits the Function pointer type and can stand in kTable.
float linear(float s, float e, float v) {
    return Form<Ease::Linear>(s, e, v);
}
float easeInQuad(float s, float e, float v) {
    return Form<Ease::InQuad>(s, e, v);
}
float easeOutQuad(float s, float e, float v) {
    return Form<Ease::OutQuad>(s, e, v);
}
float easeInOutQuad(float s, float e, float v) {
    return Form<Ease::InOutQuad>(s, e, v);
}
float easeInCubic(float s, float e, float v) {
    return Form<Ease::InCubic>(s, e, v);
}
float easeOutCubic(float s, float e, float v) {
    return Form<Ease::OutCubic>(s, e, v);
}
float easeInOutCubic(float s, float e, float v) {
    return Form<Ease::InOutCubic>(s, e, v);
}
float easeInQuart(float s, float e, float v) {
    return Form<Ease::InQuart>(s, e, v);
}
float easeOutQuart(float s, float e, float v) {
    return Form<Ease::OutQuart>(s, e, v);
}
float easeInOutQuart(float s, float e, float v) {
    return Form<Ease::InOutQuart>(s, e, v);
}
float easeInQuint(float s, float e, float v) {
    return Form<Ease::InQuint>(s, e, v);
}
float easeOutQuint(float s, float e, float v) {
    return Form<Ease::OutQuint>(s, e, v);
}
float easeInOutQuint(float s, float e, float v) {
    return Form<Ease::InOutQuint>(s, e, v);
}
float easeInSine(float s, float e, float v) {
    return Form<Ease::InSine>(s, e, v);
}
float easeOutSine(float s, float e, float v) {
    return Form<Ease::OutSine>(s, e, v);
}
float easeInOutSine(float s, float e, float v) {
    return Form<Ease::InOutSine>(s, e, v);
}
float easeInExpo(float s, float e, float v) {
    return Form<Ease::InExpo>(s, e, v);
}
float easeOutExpo(float s, float e, float v) {
    return Form<Ease::OutExpo>(s, e, v);
}
float easeInOutExpo(float s, float e, float v) {
    return Form<Ease::InOutExpo>(s, e, v);
}
float easeInCirc(float s, float e, float v) {
    return Form<Ease::InCirc>(s, e, v);
}
float easeOutCirc(float s, float e, float v) {
    return Form<Ease::OutCirc>(s, e, v);
}
float easeInOutCirc(float s, float e, float v) {
    return Form<Ease::InOutCirc>(s, e, v);
}
float easeInBack(float s, float e, float v) {
    return Form<Ease::InBack>(s, e, v);
}
float easeOutBack(float s, float e, float v) {
    return Form<Ease::OutBack>(s, e, v);
}
float easeInOutBack(float s, float e, float v) {
    return Form<Ease::InOutBack>(s, e, v);
}
float easeInElastic(float s, float e, float v) {
    return Form<Ease::InElastic>(s, e, v);
}
float easeOutElastic(float s, float e, float v) {
    return Form<Ease::OutElastic>(s, e, v);
}
float easeInOutElastic(float s, float e, float v) {
    return Form<Ease::InOutElastic>(s, e, v);
}
float easeInBounce(float s, float e, float v) {
    return Form<Ease::InBounce>(s, e, v);
}
float easeOutBounce(float s, float e, float v) {
    return Form<Ease::OutBounce>(s, e, v);
}
float easeInOutBounce(float s, float e, float v) {
    return Form<Ease::InOutBounce>(s, e, v);
}

// Looks the wrapper up by enum value, so kTable needs the same order as Ease; a swapped pair would
// compile and silently return the wrong curve.
Function GetEasingFunction(Ease ease) {
    static constexpr Function kTable[kEaseCount] = {
        linear,        easeInQuad,    easeOutQuad,     easeInOutQuad, easeInCubic,   easeOutCubic,   easeInOutCubic,
        easeInQuart,   easeOutQuart,  easeInOutQuart,  easeInQuint,   easeOutQuint,  easeInOutQuint, easeInSine,
        easeOutSine,   easeInOutSine, easeInExpo,      easeOutExpo,   easeInOutExpo, easeInCirc,     easeOutCirc,
        easeInOutCirc, easeInBack,    easeOutBack,     easeInOutBack, easeInElastic, easeOutElastic, easeInOutElastic,
        easeInBounce,  easeOutBounce, easeInOutBounce,
    };
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kTable[i] : linear;
}

} // namespace EasingFunction

} // namespace engine
