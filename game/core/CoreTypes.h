#pragma once

namespace wobo {

// Describes the component types of game/core/game, scenes and screens to the type
// registry, with their editor fields and the operations buttons and animation events bind to.
void RegisterCoreTypes();

} // namespace wobo
