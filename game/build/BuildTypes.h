#pragma once

namespace wobo {

// Registers the palettes, the dustbin and the paperable backgrounds with the engine's type registry.
void RegisterBuildTypes();

} // namespace wobo
