#pragma once

namespace wobo {

// Describes every component type of the game to the type registry, subsystem by subsystem.
void RegisterGameTypes();

} // namespace wobo
