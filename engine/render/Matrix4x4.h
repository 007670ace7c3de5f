/*
 * Holds sixteen floats for effects and multiplies them with a vector. Get and Set are the one
 * place that maps row and column to the array, and the product reads through Get.
 */
#pragma once

#include "engine/render/Vector4.h"

#include <array>

namespace engine {

// A 4x4 matrix in column-major order, m[column * 4 + row]; materials carry it for effects.
struct Matrix4x4 {
    // The ones are at 0, 5, 10 and 15, so a default matrix is the identity.
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 identity() { return {}; }
    // Row and column run from 0 to 3 and are not checked. Get(0, 3) reads m[12].
    constexpr float Get(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
    constexpr void Set(int row, int column, float v) { m[static_cast<size_t>(column * 4 + row)] = v; }
    // Treats v as a column on the right. With 5 in m[12] and the rest identity, (1, 0, 0, 1)
    // becomes (6, 0, 0, 1), while w = 0 leaves x at 1.
    constexpr Vector4 operator*(Vector4 v) const {
        return {Get(0, 0) * v.x + Get(0, 1) * v.y + Get(0, 2) * v.z + Get(0, 3) * v.w,
                Get(1, 0) * v.x + Get(1, 1) * v.y + Get(1, 2) * v.z + Get(1, 3) * v.w,
                Get(2, 0) * v.x + Get(2, 1) * v.y + Get(2, 2) * v.z + Get(2, 3) * v.w,
                Get(3, 0) * v.x + Get(3, 1) * v.y + Get(3, 2) * v.z + Get(3, 3) * v.w};
    }
    constexpr bool operator==(const Matrix4x4&) const = default;
};

} // namespace engine
