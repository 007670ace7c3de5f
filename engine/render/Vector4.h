#pragma once

namespace engine {

// Four floats, as material vectors and sprite borders (left, bottom, right, top) hold them.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Vector4 zero() { return {}; }
    constexpr bool operator==(const Vector4&) const = default;
};

} // namespace engine
