#pragma once

#include <algorithm>

namespace engine {

// A rectangle of whole pixels. Which corner x, y names depends on the space: screen and image
// rectangles in the game's API start at the bottom left, backend rectangles at the top left.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr int xMax() const { return x + width; }
    constexpr int yMax() const { return y + height; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }

    constexpr RectInt Intersect(const RectInt& o) const {
        int x0 = std::max(x, o.x);
        int y0 = std::max(y, o.y);
        int x1 = std::min(xMax(), o.xMax());
        int y1 = std::min(yMax(), o.yMax());
        if (x1 <= x0 || y1 <= y0)
            return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const RectInt&) const = default;
};

} // namespace engine
