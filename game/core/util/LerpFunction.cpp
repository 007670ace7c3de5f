#include "game/core/util/LerpFunction.h"

#include "engine/base/Clock.h"
#include "game/core/util/Vector3Extension.h"

namespace wobo {

LerpFunction LerpFunction::GetLerpFunction(engine::EasingFunction::Function function, float step,
                                           std::optional<float> wait) {
    LerpFunction f;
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
    return GetLerpFunction(engine::EasingFunction::linear, 5.0f * engine::Time::deltaTime());
}

bool LerpFunction::Advance(LerpProgress& state) const {
    state.progress += step;
    if (!playGroundHitSound || state.soundPlayed || state.progress <= kGroundHitProgress)
        return false;
    state.soundPlayed = true;
    return true;
}

engine::Vector3 LerpFunction::Evaluate(engine::Vector3 start, engine::Vector3 end, float progress) const {
    return Vector3Extension::Lerp(start, end, progress, function ? function : engine::EasingFunction::linear);
}

} // namespace wobo
