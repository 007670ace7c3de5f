#pragma once

namespace wobo {

// The characters' component types.
void RegisterCharacterTypes();

} // namespace wobo
