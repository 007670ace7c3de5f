#pragma once

namespace wobo {

// Describes the component types of game/core/audio to the type registry.
void RegisterAudioGameTypes();

} // namespace wobo
