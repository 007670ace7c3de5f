#pragma once

#include "engine/anim/Ease.h"
#include "engine/base/Vector3.h"

#include <optional>

namespace wobo {

// Copies of a vector with some components replaced, and eased interpolation.
class Vector3Extension {
public:
    static engine::Vector3 SetX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 SetY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 SetZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    // Replaces the components given, keeps the others.
    static engine::Vector3 SetXYZ(engine::Vector3 v, std::optional<float> x = std::nullopt,
                                  std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt) {
        return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
    }
    static engine::Vector3 Clone(engine::Vector3 v) { return v; }

    // Per axis easing(start, end, alpha), alpha clamped to [0, 1].
    static engine::Vector3 Lerp(engine::Vector3 start, engine::Vector3 end, float alpha,
                                engine::EasingFunction::Function easing);
    // (x, y) turned about origin by degrees, counter-clockwise; z becomes 0.
    static engine::Vector3 Rotate2D(engine::Vector3 vector, engine::Vector3 origin, float degrees);
};

} // namespace wobo
