#pragma once

namespace engine {

// Describes AudioSource and AudioListener, with their editor-set fields, to the type registry.
void RegisterAudioTypes();

} // namespace engine
