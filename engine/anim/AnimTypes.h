#pragma once

namespace engine {

// Describes the animation component types (Animator) to the type registry.
void RegisterAnimTypes();

} // namespace engine
