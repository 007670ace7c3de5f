#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/TweenHandle.h"
#include "engine/base/Vector3.h"

#include <functional>
#include <optional>

namespace wobo {

class IObject;

// The description of one eased move of an object: how each axis eases, how far each step goes,
// how long to pause between steps (none: one frame), what to call at the end, and whether the
// ground-hit sound plays on the way.
struct LerpFunction {
    // The first impact of the ease-out bounce; the ground-hit sound plays once past it.
    static constexpr float kGroundHitProgress = 4.0f / 11.0f;

    engine::EasingFunction::Function function = engine::EasingFunction::linear;
    float step = 0.0f;
    std::optional<float> wait;
    std::function<void(IObject*)> OnFinish;
    bool playGroundHitSound = false;

    // Those three fields; no callback, no sound.
    static LerpFunction GetLerpFunction(engine::EasingFunction::Function function, float step,
                                        std::optional<float> wait = std::nullopt);
    // The standard drop: ease-out bounce, step 0.03, no wait, ground-hit sound.
    static LerpFunction GetGroundHitFunction();
    // What a move given no description does: linear, 5 x the frame time a step, no sound.
    static LerpFunction GetDefaultLerpFunction();

    // Each axis eased separately, the progress clamped to [0, 1].
    engine::Vector3 Evaluate(engine::Vector3 start, engine::Vector3 end, float progress) const;
    // Plays the move on a stepped tween, one step a frame (or a wait): set gets each eased point,
    // from start at once to end; groundHit is called once, at the first step past the first impact,
    // when the description plays the sound. OnFinish is the mover's to call when the tween completes.
    // target, when given, bounds the tween's life.
    engine::TweenHandle Play(engine::Vector3 start, engine::Vector3 end, std::function<void(engine::Vector3)> set,
                             std::function<void()> groundHit, engine::Object* target = nullptr) const;
};

} // namespace wobo
