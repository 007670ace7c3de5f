#pragma once

namespace engine {

// Describes every component type of the engine to the type registry: objects, physics,
// animation, and (as they come) rendering, audio and UI. The game registers its own after.
void RegisterAllEngineTypes();

} // namespace engine
