/*
 * Builds descriptions of eased moves and plays them. Play passes the step and wait to a stepped
 * tween, whose callback turns progress into a point through Evaluate and reports the first ground
 * impact. OnFinish is not called here.
 */
#include "game/core/util/LerpFunction.h"

#include "engine/anim/Tweens.h"
#include "engine/base/Clock.h"
#include "game/core/util/Vector3Extension.h"

namespace wobo {

LerpFunction LerpFunction::GetLerpFunction(engine::EasingFunction::Function function, float step,
                                           std::optional<float> wait) {
    LerpFunction f;
    // Evaluate repeats this null check because function is a public field that can be changed
    // after the description is made.
    f.function = function ? function : engine::EasingFunction::linear;
    f.step = step;
    f.wait = wait;
    return f;
}

LerpFunction LerpFunction::GetGroundHitFunction() {
    LerpFunction f = GetLerpFunction(engine::EasingFunction::easeOutBounce, 0.03f);
    f.playGroundHitSound = true;
    return f;
}

LerpFunction LerpFunction::GetDefaultLerpFunction() {
    // The frame time is read once, here, so the step stays fixed for the whole move: a 0.02 s
    // frame gives a step of 0.1.
    return GetLerpFunction(engine::EasingFunction::linear, 5.0f * engine::Time::deltaTime());
}

engine::Vector3 LerpFunction::Evaluate(engine::Vector3 start, engine::Vector3 end, float progress) const {
    return Vector3Extension::Lerp(start, end, progress, function ? function : engine::EasingFunction::linear);
}

engine::TweenHandle LerpFunction::Play(engine::Vector3 start, engine::Vector3 end,
                                       std::function<void(engine::Vector3)> set, std::function<void()> groundHit,
                                       engine::Object* target) const {
    engine::Tweens::SteppedOptions steps;
    steps.step = step;
    steps.interval = wait.value_or(0.0f);
    // The callback holds its own copy of the description, so the tween may outlive this object.
    return engine::Tweens::Stepped(
        steps,
        [move = *this, start, end, set = std::move(set), groundHit = std::move(groundHit),
         soundDue = playGroundHitSound](float progress) mutable {
            if (set)
                set(move.Evaluate(start, end, progress));
            // The threshold is about 0.364, so with a step of 0.03 the hit comes at 0.39, after
            // the point for that step is set.
            if (soundDue && progress > kGroundHitProgress) {
                soundDue = false;
                if (groundHit)
                    groundHit();
            }
        },
        target);
}

} // namespace wobo
