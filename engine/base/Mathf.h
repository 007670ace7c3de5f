/*
 * Collects float helpers for ranges, angles and gradual movement as static functions without
 * stored state. Angles are in degrees, so a caller of the standard trigonometric functions
 * converts with Deg2Rad and Rad2Deg.
 */
#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"

#include <limits>
#include <numbers>

namespace engine {

struct Mathf {
    static constexpr float PI = std::numbers::pi_v<float>;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, not the rounding step near 1: adding it to 1.0f leaves 1.0f.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // lo must not exceed hi: Clamp(5, 10, 0) returns 10. A NaN fails both comparisons and comes
    // back unchanged.
    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // A t beyond the range stops at an end: Lerp(10, 20, 1.5) gives 20, where LerpUnclamped gives
    // 25.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b, as the game expects rather than a division by zero.
    static constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static bool Approximately(float a, float b);
    static float MoveTowards(float current, float target, float maxDelta);
    static float LerpAngle(float a, float b, float t);
    // The signed shortest turn, above -180 and at most 180.
    static float DeltaAngle(float current, float target);
    static int RoundToInt(float v);
    static int FloorToInt(float v);
    static int CeilToInt(float v);
    // Zero counts as positive, so the result is never 0.
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    // Critically damped spring towards target; velocity is carried between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);
    // Keep one velocity variable for each smoothed value and pass it back on every call.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                              float maxSpeed = Infinity);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                              float maxSpeed = Infinity);
};

} // namespace engine
