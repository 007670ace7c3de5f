#pragma once

namespace wobo {

// Describes the component types of game/frontend to the type registry.
void RegisterFrontendTypes();

} // namespace wobo
