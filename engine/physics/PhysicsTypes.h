#pragma once

namespace engine {

// Describes the collider types and their editor-set fields to the type registry.
void RegisterPhysicsTypes();

} // namespace engine
