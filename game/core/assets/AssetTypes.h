#pragma once

namespace wobo {

// Describes AssetLoader and CustomAssetManager to the type registry; part of the game's start-up
// registration, after the engine's.
void RegisterAssetTypes();

} // namespace wobo
