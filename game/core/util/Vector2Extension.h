/*
 * Gives copies of a 2D vector with one component replaced; the caller's vector stays as it was.
 */
#pragma once

#include "engine/base/Vector2.h"

namespace wobo {

class Vector2Extension {
public:
    static engine::Vector2 SetX(engine::Vector2 v, float x) { return {x, v.y}; }
    static engine::Vector2 SetY(engine::Vector2 v, float y) { return {v.x, y}; }
};

} // namespace wobo
