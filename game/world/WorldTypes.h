#pragma once

namespace wobo {

// The world object model's component types.
void RegisterWorldTypes();

} // namespace wobo
