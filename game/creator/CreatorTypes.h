#pragma once

namespace wobo {

// The character creator's component types.
void RegisterCreatorTypes();

} // namespace wobo
