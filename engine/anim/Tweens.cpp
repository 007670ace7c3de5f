/*
 * Builds the ready-made tweens: each factory wraps reading and writing a value in two functions,
 * puts them in a node and registers it with the current manager. The node reads its start value in
 * Startup, not in the factory, and Apply then writes a value for the eased progress. Value nodes
 * travel from start to end, while offset nodes swing around the start and come back to it for
 * punches and shakes. Stepped nodes replace the usual advancing with their own progress and
 * already call back inside the factory.
 */
#include "engine/anim/Tweens.h"

#include "engine/anim/TweenManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Random.h"
#include "engine/object/Transform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace engine::Tweens {

namespace {

// Exact at both ends, which a + (b - a) * 1 is not.
template <typename T> T Mix(const T& a, const T& b, float k) {
    if (k == 0.0f)
        return a;
    // Rounding can miss b: with a = 100000000 and b = 1 in floats, b - a rounds to -100000000 and
    // the sum gives 0 instead of 1.
    if (k == 1.0f)
        return b;
    return a + (b - a) * k;
}

// Mixes the channels unclamped, so an ease that overshoots can carry a channel past its end value
// for a while.
template <> engine::Color Mix(const engine::Color& a, const engine::Color& b, float k) {
    if (k == 0.0f)
        return a;
    if (k == 1.0f)
        return b;
    return {Mathf::LerpUnclamped(a.r, b.r, k), Mathf::LerpUnclamped(a.g, b.g, k), Mathf::LerpUnclamped(a.b, b.b, k),
            Mathf::LerpUnclamped(a.a, b.a, k)};
}

// Moves a value from start to end. Both are settled in Startup, so changes made to the value by
// others later do not shift the path; the next Apply overwrites them.
template <typename T> class ValueTween : public Tween {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T to{};
    T from{};
    T end{};
    // Set when the caller supplies the start, which Startup must then not read from the getter.
    bool fixedFrom = false;

protected:
    void Startup() override {
        if (!fixedFrom && getter)
            from = getter();
        // With from 3 and to 2, a relative tween ends at 5 and an absolute one at 2.
        end = relative ? from + to : to;
    }
    void Apply(int cycle, double cyclePos) override {
        if (setter)
            setter(Mix(from, end, EasedProgress(cycle, cyclePos)));
    }
};

// Turns the short way round. From 350 to 10 degrees the difference is 20, so the end becomes 370
// and the angle climbs by 20 instead of falling by 340. A relative turn is added as it is, so 720
// makes two full turns.
class AngleTween final : public ValueTween<float> {
protected:
    void Startup() override {
        from = getter();
        end = relative ? from + to : from + Mathf::DeltaAngle(from, to);
    }
};

// The start displaced by progress; the start itself, exactly, at either end.
template <typename T> class OffsetTween final : public Tween {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    // Computes the displaced value from the start and the progress. It works from the stored
    // start, not from the last value written, so errors do not add up over the frames.
    std::function<T(const T&, float)> displaced;
    // Optional work done once the start is known; the shakes build their path here.
    std::function<void()> prepare;
    T from{};

protected:
    void Startup() override {
        from = getter();
        if (prepare)
            prepare();
    }
    void Apply(int cycle, double cyclePos) override {
        const float k = EasedProgress(cycle, cyclePos);
        // Also catches eases that leave the 0 to 1 range, so displaced is only asked about points
        // strictly inside it.
        setter(k <= 0.0f || k >= 1.0f ? from : displaced(from, k));
    }
};

// Zero length, so its only Apply is at the end of the delay; separate from onComplete.
class CallTween final : public Tween {
public:
    std::function<void()> call;

protected:
    void Apply(int, double) override {
        // The function is taken out before it is called, so another Apply, even one caused by the
        // call itself, finds nothing to run.
        if (auto c = std::exchange(call, nullptr))
            c();
    }
};

// Advances by steps instead of by time. Progress runs from 0 to 1 and reaches apply without
// easing. Advance, TakeStep and Show do here what the base class does for other tweens, so the
// started, completed and killed flags must be kept up by hand.
class SteppedTween final : public Tween {
public:
    SteppedOptions options;
    std::function<void(float)> apply;
    // May run past 1 on the last step; only the clamped copy in Show is handed out.
    float progress = 0.0f;
    float sinceStep = 0.0f;
    // Frame in which the factory made the tween. The factory has already shown it once, so an
    // Advance in that same frame must not add a second step.
    int bornFrame = 0;

    // One cycle is 1 long, so progress, elapsed and the cycle position share one scale.
    double CycleDuration() const override { return 1.0; }

    void Advance(double /*frameTime*/) override {
        // A tween that completed inside the factory stays here untouched until the manager's Step
        // sees the flag and ends it.
        if (completed || Time::frameCount() == bornFrame)
            return;
        if (options.interval > 0.0f) {
            sinceStep += Time::deltaTime();
            if (sinceStep < options.interval)
                return;
            // Time beyond the interval is dropped, not carried over. With an interval of 0.1 and
            // frames of 0.04, the sum reaches 0.12 on the third frame, so a step comes every three
            // frames, and never more than one in a frame.
            sinceStep = 0.0f;
        }
        TakeStep();
    }

    void TakeStep() {
        // A fixed step wins over the rate. With no fixed step, a rate of 2 and a frame of 0.016
        // give 0.032, which a minimumStep of 0.05 raises to 0.05.
        float by = options.step > 0.0f ? options.step : options.stepPerSecond * Time::deltaTime();
        // Written as a negated comparison so that a NaN step also falls back to the minimum.
        if (!(by >= options.minimumStep))
            by = options.minimumStep;
        progress += by;
        Show();
    }

    // Shows where it stands, then fires what reaching the end fires.
    void Show() {
        // Ends without callbacks, and before apply could write to something that belonged to the
        // target.
        if (TargetLost()) {
            killed = true;
            return;
        }
        if (!started) {
            started = true;
            if (onStart)
                onStart();
            // Any callback may kill this tween, so the flag is tested after each one before the
            // next runs.
            if (killed)
                return;
        }
        const float shown = std::clamp(progress, 0.0f, 1.0f);
        elapsed = shown;
        if (apply)
            apply(shown);
        if (killed)
            return;
        if (onUpdate)
            onUpdate();
        // The test of completed keeps the end callbacks from firing a second time.
        if (killed || progress < 1.0f || completed)
            return;
        // Both are set before the callbacks, which therefore see the tween as finished. The
        // manager kills it afterwards, and onKill comes then.
        completed = true;
        completedCycles = 1;
        if (onStepComplete)
            onStepComplete();
        if (killed)
            return;
        if (onComplete)
            onComplete();
    }

protected:
    // Reached through Goto only when completed early or played inside a sequence.
    void Apply(int /*cycle*/, double cyclePos) override {
        if (apply)
            apply(std::clamp(static_cast<float>(cyclePos), 0.0f, 1.0f));
    }
};

// Creates a node with the settings shared by all factories; a negative duration becomes zero. The
// returned reference stays good when the unique_ptr is moved on, because only ownership changes
// hands and the node keeps its address.
template <typename N> N& Make(float duration, Object* target, std::unique_ptr<N>& out) {
    out = std::make_unique<N>();
    out->duration = std::max(duration, 0.0f);
    out->target = target;
    // Tells a tween that never had a target from one whose target has since been destroyed.
    out->hasTarget = target != nullptr;
    return *out;
}

// With no current manager the node is destroyed here and the handle is empty, so callers must not
// touch the node afterwards without checking the handle.
template <typename N> TweenHandle Register(std::unique_ptr<N> node) {
    return TweenManager::AddToCurrent(std::move(node));
}

bool Advances(float amount) {
    // Zero, negative, infinite and NaN amounts all fail.
    return amount > 0.0f && std::isfinite(amount);
}

// Without this check a null transform would still make a tween, one with no target that runs its
// whole time and moves nothing.
bool Check(const Transform* transform, const char* factory) {
    if (transform)
        return true;
    Log::Warning(std::string("Tweens::") + factory + " was given no transform");
    return false;
}

// Common path of the factories that go from the current value to a given one. The getter may be
// empty, in which case the start is a default T.
template <typename T>
TweenHandle Value(std::function<T()> getter, std::function<void(T)> setter, T to, float duration, Object* target) {
    std::unique_ptr<ValueTween<T>> node;
    auto& n = Make(duration, target, node);
    n.getter = std::move(getter);
    n.setter = std::move(setter);
    n.to = to;
    return Register(std::move(node));
}

TweenHandle Angle(Transform* transform, float z, float duration, bool local) {
    // The lambdas hold a Ref and look it up on every call, never a raw pointer, as the transform
    // can be destroyed while the tween still exists. The getter then gives a neutral value and the
    // setter does nothing.
    Ref<Transform> ref(transform);
    std::unique_ptr<AngleTween> node;
    auto& n = Make(duration, transform, node);
    n.getter = [ref, local] {
        Transform* t = ref.Get();
        return t ? (local ? t->localRotation() : t->rotation()).eulerZ() : 0.0f;
    };
    n.setter = [ref, local](float v) {
        // Writes a rotation about z alone, so any tilt about x or y is lost.
        if (Transform* t = ref.Get())
            local ? t->SetLocalRotation(Quaternion::EulerZ(v)) : t->SetRotation(Quaternion::EulerZ(v));
    };
    n.to = z;
    return Register(std::move(node));
}

// Axis 0 is x; any other value means y.
TweenHandle Axis(Transform* transform, float to, float duration, bool local, int axis) {
    Ref<Transform> ref(transform);
    auto getter = [ref, local, axis] {
        Transform* t = ref.Get();
        Vector3 p = t ? (local ? t->localPosition() : t->position()) : Vector3::zero();
        return axis == 0 ? p.x : p.y;
    };
    auto setter = [ref, local, axis](float v) {
        Transform* t = ref.Get();
        if (!t)
            return;
        // Reads the position afresh and changes one coordinate, so an x tween and a y tween can
        // run on the same transform together.
        Vector3 p = local ? t->localPosition() : t->position();
        (axis == 0 ? p.x : p.y) = v;
        local ? t->SetLocalPosition(p) : t->SetPosition(p);
    };
    return Value<float>(getter, setter, to, duration, transform);
}

TweenHandle Position(Transform* transform, Vector3 to, float duration, bool local) {
    Ref<Transform> ref(transform);
    auto getter = [ref, local] {
        Transform* t = ref.Get();
        return t ? (local ? t->localPosition() : t->position()) : Vector3::zero();
    };
    // Writes all three coordinates, so it overrides a single-axis tween running on the same
    // transform.
    auto setter = [ref, local](Vector3 v) {
        if (Transform* t = ref.Get())
            local ? t->SetLocalPosition(v) : t->SetPosition(v);
    };
    return Value<Vector3>(getter, setter, to, duration, transform);
}

// Decays linearly; the swings away from the punch are scaled by elasticity.
float PunchWave(float p, int vibrato, float elasticity) {
    // vibrato is the number of full swings over the whole tween, whatever its duration, and at
    // least 1. With vibrato 1 and elasticity 0.5, p = 0.25 gives 0.75 * 1 = 0.75, and p = 0.75
    // gives 0.25 * -0.5 = -0.125. Elasticity 0 removes the backward swing.
    float s = std::sin(2.0f * Mathf::PI * static_cast<float>(std::max(vibrato, 1)) * p);
    if (s < 0.0f)
        s *= Mathf::Clamp01(elasticity);
    return (1.0f - p) * s;
}

template <typename T>
TweenHandle Offset(Transform* transform, std::function<T()> getter, std::function<void(T)> setter,
                   std::function<T(const T&, float)> displaced, float duration, std::function<void()> prepare = {}) {
    std::unique_ptr<OffsetTween<T>> node;
    auto& n = Make(duration, transform, node);
    // The wave or path already shapes the motion over time; another ease would stretch some swings
    // and squeeze others.
    n.ease = Ease::Linear;
    n.getter = std::move(getter);
    n.setter = std::move(setter);
    n.displaced = std::move(displaced);
    n.prepare = std::move(prepare);
    return Register(std::move(node));
}

// Waypoints of a shake: zero, then turning offsets, then zero again.
struct ShakePath {
    std::vector<Vector2> points;

    void Build(float duration, Vector2 strength, int vibrato, float randomness, bool fadeOut) {
        // Number of segments, from vibrato per second: 10 over 0.5 seconds gives 5 segments and 6
        // points. At least 2, so that one point between the ends can be away from zero.
        const int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 1)) * duration)));
        // Draws from the shared generator, so starting a shake changes the numbers its other users
        // get next.
        Random& random = Random::Shared();
        // All points start at zero and the loop skips the first and last, which is what makes the
        // shake begin and end at rest.
        points.assign(static_cast<size_t>(n) + 1, Vector2::zero());
        float angle = random.Range(0.0f, 360.0f);
        for (int i = 1; i < n; ++i) {
            if (i > 1)
                angle += 180.0f + random.Range(-randomness, randomness);
            // For 5 segments the inner points are scaled by 0.8, 0.6, 0.4 and 0.2.
            const float fade = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
            const float rad = angle * Mathf::Deg2Rad;
            points[i] = Vector2{std::cos(rad) * strength.x, std::sin(rad) * strength.y} * fade;
        }
    }

    Vector2 At(float p) const {
        const int n = static_cast<int>(points.size()) - 1;
        // Before Build there are no points, so n is -1 and the offset is zero.
        if (n < 1)
            return Vector2::zero();
        const float x = Mathf::Clamp01(p) * static_cast<float>(n);
        // At p = 1 with 5 segments x is 5, and without the limit points[6] would be read past the
        // end. Limited to 4, the fraction is 1 and the last point comes out. At p = 0.5, x is 2.5,
        // halfway between points 2 and 3.
        const int j = std::min(static_cast<int>(x), n - 1);
        return Vector2::LerpUnclamped(points[j], points[j + 1], x - static_cast<float>(j));
    }
};

std::function<Vector3()> LocalPositionGetter(Ref<Transform> ref) {
    return [ref] {
        Transform* t = ref.Get();
        return t ? t->localPosition() : Vector3::zero();
    };
}
std::function<void(Vector3)> LocalPositionSetter(Ref<Transform> ref) {
    return [ref](Vector3 v) {
        if (Transform* t = ref.Get())
            t->SetLocalPosition(v);
    };
}
std::function<Quaternion()> LocalRotationGetter(Ref<Transform> ref) {
    return [ref] {
        Transform* t = ref.Get();
        return t ? t->localRotation() : Quaternion::identity();
    };
}
std::function<void(Quaternion)> LocalRotationSetter(Ref<Transform> ref) {
    return [ref](Quaternion q) {
        if (Transform* t = ref.Get())
            t->SetLocalRotation(q);
    };
}
std::function<Vector3()> LocalScaleGetter(Ref<Transform> ref) {
    return [ref] {
        Transform* t = ref.Get();
        // Falls back to one, the scale that changes nothing, where a position falls back to zero.
        return t ? t->localScale() : Vector3::one();
    };
}
std::function<void(Vector3)> LocalScaleSetter(Ref<Transform> ref) {
    return [ref](Vector3 v) {
        if (Transform* t = ref.Get())
            t->SetLocalScale(v);
    };
}

} // namespace

TweenHandle Move(Transform* transform, Vector3 to, float duration) {
    return Check(transform, "Move") ? Position(transform, to, duration, false) : TweenHandle();
}

TweenHandle LocalMove(Transform* transform, Vector3 to, float duration) {
    return Check(transform, "LocalMove") ? Position(transform, to, duration, true) : TweenHandle();
}

TweenHandle MoveKeepingDepth(Transform* transform, Vector2 to, float duration, bool local) {
    if (!Check(transform, local ? "LocalMove" : "Move"))
        return {};
    Ref<Transform> ref(transform);
    auto getter = [ref, local] {
        Transform* t = ref.Get();
        return t ? (local ? t->localPosition() : t->position()).xy() : Vector2::zero();
    };
    auto setter = [ref, local](Vector2 v) {
        Transform* t = ref.Get();
        if (!t)
            return;
        // The depth is read again on every write, so z can be changed by other code while this
        // tween runs.
        Vector3 p = local ? t->localPosition() : t->position();
        local ? t->SetLocalPosition({v.x, v.y, p.z}) : t->SetPosition({v.x, v.y, p.z});
    };
    return Value<Vector2>(getter, setter, to, duration, transform);
}

TweenHandle MoveX(Transform* transform, float to, float duration) {
    return Check(transform, "MoveX") ? Axis(transform, to, duration, false, 0) : TweenHandle();
}
TweenHandle MoveY(Transform* transform, float to, float duration) {
    return Check(transform, "MoveY") ? Axis(transform, to, duration, false, 1) : TweenHandle();
}
TweenHandle LocalMoveX(Transform* transform, float to, float duration) {
    return Check(transform, "LocalMoveX") ? Axis(transform, to, duration, true, 0) : TweenHandle();
}
TweenHandle LocalMoveY(Transform* transform, float to, float duration) {
    return Check(transform, "LocalMoveY") ? Axis(transform, to, duration, true, 1) : TweenHandle();
}

// A relative scale is added, not multiplied: from 2 with to 1 it ends at 3.
TweenHandle Scale(Transform* transform, Vector3 to, float duration) {
    if (!Check(transform, "Scale"))
        return {};
    Ref<Transform> ref(transform);
    return Value<Vector3>(LocalScaleGetter(ref), LocalScaleSetter(ref), to, duration, transform);
}

// Sets z as well as x and y.
TweenHandle Scale(Transform* transform, float to, float duration) {
    return Scale(transform, Vector3{to, to, to}, duration);
}

TweenHandle Rotate(Transform* transform, float zDegrees, float duration) {
    return Check(transform, "Rotate") ? Angle(transform, zDegrees, duration, false) : TweenHandle();
}

TweenHandle LocalRotate(Transform* transform, float zDegrees, float duration) {
    return Check(transform, "LocalRotate") ? Angle(transform, zDegrees, duration, true) : TweenHandle();
}

// type_identity_t keeps the two functions out of template deduction, so T comes from the end value
// alone and lambdas can be passed directly.
template <Tweenable T>
TweenHandle To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
               T to, float duration, Object* target) {
    return Value<T>(std::move(getter), std::move(setter), to, duration, target);
}

// The template body lives in this source file, so other files can link only against the types
// instantiated here. A new tweenable type needs its own line.
template TweenHandle To<float>(std::function<float()>, std::function<void(float)>, float, float, Object*);
template TweenHandle To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float, Object*);
template TweenHandle To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float, Object*);
template TweenHandle To<engine::Color>(std::function<engine::Color()>, std::function<void(engine::Color)>,
                                       engine::Color, float, Object*);

TweenHandle Fade(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, float toAlpha,
                 float duration, Object* target) {
    auto alphaGetter = [getter] { return getter ? getter().a : 0.0f; };
    auto alphaSetter = [getter, setter](float a) {
        if (!getter || !setter)
            return;
        // Reads the colour again for each write and replaces only alpha, so a colour change made
        // during the fade survives.
        engine::Color c = getter();
        c.a = a;
        setter(c);
    };
    return Value<float>(alphaGetter, alphaSetter, toAlpha, duration, target);
}

// The caller's functions are stored as given, with no Ref around them. Whatever they capture must
// live as long as the tween, or belong to the target, whose destruction ends it.
TweenHandle Color(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, engine::Color to,
                  float duration, Object* target) {
    return Value<engine::Color>(std::move(getter), std::move(setter), to, duration, target);
}

TweenHandle AnchoredPosition(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                             float duration, Object* target) {
    return Value<Vector2>(std::move(getter), std::move(setter), to, duration, target);
}

TweenHandle Size(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration,
                 Object* target) {
    return Value<Vector2>(std::move(getter), std::move(setter), to, duration, target);
}

TweenHandle Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    std::unique_ptr<ValueTween<float>> node;
    auto& n = Make(duration, nullptr, node);
    // There is no getter, so the start is the one given here. There is no target either, so
    // nothing ends the tween early unless the caller sets one or kills it.
    n.fixedFrom = true;
    n.from = from;
    n.to = to;
    n.setter = std::move(onUpdate);
    return Register(std::move(node));
}

TweenHandle PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(transform, "PunchPosition"))
        return {};
    Ref<Transform> ref(transform);
    // Each write is the start position plus the wave, so movement made by other code during the
    // punch is overwritten and the transform finishes where it began.
    return Offset<Vector3>(
        transform, LocalPositionGetter(ref), LocalPositionSetter(ref),
        [=](const Vector3& from, float p) { return from + punch * PunchWave(p, vibrato, elasticity); }, duration);
}

TweenHandle PunchRotation(Transform* transform, float punchDegrees, float duration, int vibrato, float elasticity) {
    if (!Check(transform, "PunchRotation"))
        return {};
    Ref<Transform> ref(transform);
    return Offset<Quaternion>(
        transform, LocalRotationGetter(ref), LocalRotationSetter(ref),
        [=](const Quaternion& from, float p) {
            // Composed onto the start rotation, so unlike Rotate it keeps a tilt about the other
            // axes.
            return from * Quaternion::EulerZ(punchDegrees * PunchWave(p, vibrato, elasticity));
        },
        duration);
}

TweenHandle PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(transform, "PunchScale"))
        return {};
    Ref<Transform> ref(transform);
    return Offset<Vector3>(
        transform, LocalScaleGetter(ref), LocalScaleSetter(ref),
        [=](const Vector3& from, float p) { return from + punch * PunchWave(p, vibrato, elasticity); }, duration);
}

TweenHandle ShakePosition(Transform* transform, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    return ShakePosition(transform, duration, Vector2{strength, strength}, vibrato, randomness, fadeOut);
}

TweenHandle ShakePosition(Transform* transform, float duration, Vector2 strength, int vibrato, float randomness,
                          bool fadeOut) {
    if (!Check(transform, "ShakePosition"))
        return {};
    Ref<Transform> ref(transform);
    // Shared by two lambdas: prepare fills the path when the tween starts, and the displacement
    // reads it afterwards. Holding it by value would give each lambda its own copy, and the
    // reading one would stay empty.
    auto path = std::make_shared<ShakePath>();
    return Offset<Vector3>(
        transform, LocalPositionGetter(ref), LocalPositionSetter(ref),
        [path](const Vector3& from, float p) { return from + Vector3{path->At(p)}; }, duration,
        [=] { path->Build(duration, strength, vibrato, randomness, fadeOut); });
}

TweenHandle ShakeRotation(Transform* transform, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    if (!Check(transform, "ShakeRotation"))
        return {};
    Ref<Transform> ref(transform);
    auto path = std::make_shared<ShakePath>();
    // Only the x part of the path is used, as degrees about z. With strength 30, a point at an
    // angle of 60 gives 15 degrees before fading, so the swing stays within the strength.
    return Offset<Quaternion>(
        transform, LocalRotationGetter(ref), LocalRotationSetter(ref),
        [path](const Quaternion& from, float p) { return from * Quaternion::EulerZ(path->At(p).x); }, duration,
        [=] {
            path->Build(duration, Vector2{strength, strength}, vibrato, randomness, fadeOut);
        });
}

TweenHandle Stepped(SteppedOptions options, std::function<void(float)> apply, Object* target) {
    // One usable amount is enough. With none, progress might never reach 1 and the tween would
    // never end.
    if (!Advances(options.step) && !Advances(options.stepPerSecond) && !Advances(options.minimumStep)) {
        Log::Warning("Tweens::Stepped was given steps that never reach the end; it ends in one step");
        options = SteppedOptions{.step = 1.0f};
    }
    std::unique_ptr<SteppedTween> node;
    // The length of 1 agrees with CycleDuration. The reference is still used after the node has
    // been handed to the manager, which then owns it.
    SteppedTween& tween = Make(1.0f, target, node);
    tween.options = options;
    tween.apply = std::move(apply);
    tween.bornFrame = Time::frameCount();
    TweenHandle handle = Register(std::move(node));
    // An empty handle means the node was not kept, so tween must not be used past this point.
    if (!handle)
        return handle;
    // Its callbacks may end it; the manager keeps it until they return.
    TweenManager::Busy hold(*TweenManager::Current());
    // Either way apply runs before the factory returns, so what it touches must be ready by then.
    // With a step of 0.25 the first value shown is 0.25 when stepping at once and 0 otherwise.
    if (options.firstStepAtOnce)
        tween.TakeStep();
    else
        tween.Show();
    return handle;
}

// The delay does all the waiting, as the node itself has no length; a negative delay counts as
// zero. If a target was given and is destroyed first, the callback is dropped.
TweenHandle DelayedCall(float delay, std::function<void()> callback, Object* target) {
    std::unique_ptr<CallTween> node;
    auto& n = Make(0.0f, target, node);
    n.delay = std::max(delay, 0.0f);
    n.call = std::move(callback);
    return Register(std::move(node));
}

} // namespace engine::Tweens
