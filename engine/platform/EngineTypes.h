#pragma once

namespace engine {

// Describes every component type of the engine to the type registry: objects, physics,
// animation, audio, rendering and UI. The game registers its own after.
void RegisterAllEngineTypes();

} // namespace engine
