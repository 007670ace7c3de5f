#pragma once

#include "engine/anim/Sequence.h"
#include "engine/anim/TweenHandle.h"
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"

#include <concepts>
#include <functional>
#include <type_traits>

namespace engine {

class Object;
class Transform;

template <typename T>
concept Tweenable =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

// Factories of tweens on the current TweenManager. Each tween takes its start value when its
// delay has passed, eases with OutQuad unless told otherwise, and ends quietly (no callbacks)
// when its target is destroyed. A null transform gives an empty handle and a warning.
namespace Tweens {

// World position. The Vector2 forms keep the depth (z) where it is.
TweenHandle Move(Transform* transform, Vector3 to, float duration);
template <std::same_as<Vector2> V> TweenHandle Move(Transform* transform, V to, float duration);
TweenHandle MoveX(Transform* transform, float to, float duration);
TweenHandle MoveY(Transform* transform, float to, float duration);
TweenHandle LocalMove(Transform* transform, Vector3 to, float duration);
template <std::same_as<Vector2> V> TweenHandle LocalMove(Transform* transform, V to, float duration);
TweenHandle LocalMoveX(Transform* transform, float to, float duration);
TweenHandle LocalMoveY(Transform* transform, float to, float duration);
// Local scale; the float form scales all three axes.
TweenHandle Scale(Transform* transform, Vector3 to, float duration);
TweenHandle Scale(Transform* transform, float to, float duration);
// The z angle in degrees, the short way round; with SetRelative it turns by that many
// degrees, so 360 is a full spin.
TweenHandle Rotate(Transform* transform, float zDegrees, float duration);
TweenHandle LocalRotate(Transform* transform, float zDegrees, float duration);

// Any value reached through a getter and a setter; target, when given, bounds its life.
template <Tweenable T>
TweenHandle To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
               T to, float duration, Object* target = nullptr);
// Alpha only; the other channels are read back on every step.
TweenHandle Fade(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, float toAlpha,
                 float duration, Object* target = nullptr);
TweenHandle Color(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, engine::Color to,
                  float duration, Object* target = nullptr);
// UI placement, through To until the UI has its own transform.
TweenHandle AnchoredPosition(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                             float duration, Object* target = nullptr);
TweenHandle Size(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration,
                 Object* target = nullptr);
// A value of its own, handed to onUpdate on every step.
TweenHandle Float(float from, float to, float duration, std::function<void(float)> onUpdate);

// Springs out by punch and oscillates back to the start: vibrato oscillations over the
// duration; elasticity 0 never swings past the start, 1 swings as far the other way.
// Punches work on local values, so they come back exactly where they began.
TweenHandle PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
TweenHandle PunchRotation(Transform* transform, float punchDegrees, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
// The 2D form of a rotation punch given as Euler angles: only z is used.
inline TweenHandle PunchRotation(Transform* transform, Vector3 punchDegrees, float duration, int vibrato = 10,
                                 float elasticity = 1.0f) {
    return PunchRotation(transform, punchDegrees.z, duration, vibrato, elasticity);
}
TweenHandle PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// Jitters about the local start: vibrato shakes a second, each turning about 180 degrees
// from the last give or take randomness degrees, shrinking to nothing when fadeOut; ends
// exactly at the start. Directions come from Random::Shared(), so seeded runs repeat.
// Position shakes stay in the x-y plane.
TweenHandle ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakePosition(Transform* transform, float duration, Vector2 strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeRotation(Transform* transform, float duration, float strength = 90.0f, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);

// How a stepped tween moves on. Progress goes up by `step` every frame, or by `stepPerSecond` times
// the frame's time, never by less than `minimumStep` (so a frame of no time still gets on); with
// `interval`, a step waits until that many seconds have passed since the last one.
struct SteppedOptions {
    float step = 0.0f;
    float stepPerSecond = 0.0f;
    float minimumStep = 0.0f;
    float interval = 0.0f;
    // Take the first step at once instead of showing progress 0 at once.
    bool firstStepAtOnce = false;
};

// A tween counted in frames rather than seconds, for moves that ease by a fixed amount a frame.
// apply gets the progress clamped to [0, 1]; the tween completes on the frame that reaches 1. It
// shows its start (or takes its first step) at once and its next step in the next frame, as a
// routine waiting a frame would. It plays once: delay, loops, ease and relative do not apply, and
// inside a sequence it plays as a one-second tween. Options that can never reach 1 take it there
// in one step, with a warning.
TweenHandle Stepped(SteppedOptions options, std::function<void(float)> apply, Object* target = nullptr);

// Calls back after delay seconds of game time (SetUpdate(true) for real time).
TweenHandle DelayedCall(float delay, std::function<void()> callback, Object* target = nullptr);

inline Sequence NewSequence() {
    return Sequence::Create();
}

// Implementation of the Vector2 forms, which must not catch braced lists meant for Vector3.
TweenHandle MoveKeepingDepth(Transform* transform, Vector2 to, float duration, bool local);
template <std::same_as<Vector2> V> TweenHandle Move(Transform* transform, V to, float duration) {
    return MoveKeepingDepth(transform, to, duration, false);
}
template <std::same_as<Vector2> V> TweenHandle LocalMove(Transform* transform, V to, float duration) {
    return MoveKeepingDepth(transform, to, duration, true);
}

} // namespace Tweens

} // namespace engine
