#pragma once

namespace wobo {

// Describes the component types of game/services to the type registry.
void RegisterServiceTypes();

} // namespace wobo
