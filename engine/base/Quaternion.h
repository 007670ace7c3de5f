#pragma once

#include "engine/base/Vector3.h"

namespace engine {

// Rotations. The game is 2D, so most rotations are about z, but values read from
// files and composed rotations keep all four components.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Z-X-Y order as the content tools write them; for 2D only z matters.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion EulerZ(float zDeg) { return Euler(0.0f, 0.0f, zDeg); }
    // Normalised linear interpolation, t clamped to [0, 1], taking the short way round.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static float Angle(Quaternion a, Quaternion b);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quaternion Inverse(Quaternion q);

    Quaternion normalized() const;
    Vector3 eulerAngles() const; // degrees in [0, 360)
    float eulerZ() const { return eulerAngles().z; }

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};

} // namespace engine
