/*
 * Interpolates 3D vectors axis by axis through an easing function and turns points in the XY
 * plane, keeping no state.
 */
#include "game/core/util/Vector3Extension.h"

#include "engine/base/Mathf.h"

#include <cmath>

namespace wobo {

engine::Vector3 Vector3Extension::Lerp(engine::Vector3 start, engine::Vector3 end, float alpha,
                                       engine::EasingFunction::Function easing) {
    // A null easing falls back to linear.
    if (!easing)
        easing = engine::EasingFunction::linear;
    const float t = engine::Mathf::Clamp01(alpha);
    return {easing(start.x, end.x, t), easing(start.y, end.y, t), easing(start.z, end.z, t)};
}

engine::Vector3 Vector3Extension::Rotate2D(engine::Vector3 vector, engine::Vector3 origin, float degrees) {
    const float radians = degrees * engine::Mathf::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The turn works on the offset from origin: (2, 0) about (1, 0) by 90 degrees has dx = 1, dy =
    // 0 and lands at about (1, 1).
    const float dx = vector.x - origin.x;
    const float dy = vector.y - origin.y;
    return {origin.x + dx * c - dy * s, origin.y + dx * s + dy * c, 0.0f};
}

} // namespace wobo
