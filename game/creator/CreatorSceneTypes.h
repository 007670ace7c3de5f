#pragma once

namespace wobo {

// Registers the character creator's scene, panel, lists and cells with the engine's type registry.
void RegisterCreatorSceneTypes();

} // namespace wobo
