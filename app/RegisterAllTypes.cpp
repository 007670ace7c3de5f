/*
 * Registers the engine's component types, then the game's, in one call.
 */
#include "app/RegisterAllTypes.h"

#include "engine/platform/EngineTypes.h"
#include "game/GameTypes.h"

namespace wobo {

void RegisterAllTypes() {
    engine::RegisterAllEngineTypes();
    RegisterGameTypes();
}

} // namespace wobo
