#pragma once

namespace wobo {

// Installs the services into the core's seams: the ads of a scene change, the service registry
// the game manager starts and asks, and the dialogs' step of the back chain.
void InstallServiceHooks();

} // namespace wobo
