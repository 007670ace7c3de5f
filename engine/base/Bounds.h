/*
 * Keeps a box as centre and half size and derives its corners when asked. Growing it goes through
 * SetMinMax, which turns corners back into that form. The 2D tests ignore z and count touching
 * edges as inside or overlapping.
 */
#pragma once

#include "engine/base/Vector3.h"

#include <algorithm>

namespace engine {

// Axis-aligned box given by centre and extents (half size).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }

    void SetMinMax(Vector3 mn, Vector3 mx) {
        // The extents come first because the centre is built from them: corners 2 and 6 give
        // extents 2, then centre 4.
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    void Encapsulate(Vector3 p) {
        Vector3 mn = min();
        Vector3 mx = max();
        SetMinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
                  {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
    }
    // The two opposite corners are enough, since they hold the box's lowest and highest value on
    // each axis.
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    // 2D containment: z is depth, not a physics dimension.
    constexpr bool Contains2D(Vector3 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
    constexpr bool Intersects2D(const Bounds& o) const {
        return min().x <= o.max().x && max().x >= o.min().x && min().y <= o.max().y && max().y >= o.min().y;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace engine
