#pragma once

namespace wobo {

// The interactive object catalogue's component types.
void RegisterCatalogueTypes();

} // namespace wobo
