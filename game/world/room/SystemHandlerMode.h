#pragma once

namespace wobo {

// The mode a room's mode switch is heading for.
enum class SystemHandlerMode : int {
    Creator = 0,
    Gameplay = 1,
};

} // namespace wobo
