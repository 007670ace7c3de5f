#pragma once

namespace wobo {

// Describes the component types of game/core/util to the type registry.
void RegisterUtilTypes();

} // namespace wobo
