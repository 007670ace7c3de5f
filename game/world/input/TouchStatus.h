#pragma once

namespace wobo {

// The kind of the last event a pointer record saw.
enum class TouchStatus : int {
    Down = 0,
    Dragged = 1,
    Up = 2,
};

} // namespace wobo
