#pragma once

namespace wobo {

// Describes every component type to the type registry: the engine's, then the game's. Called once at
// start-up, before any scene loads.
void RegisterAllTypes();

} // namespace wobo
