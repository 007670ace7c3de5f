#pragma once

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/game/ConfigNode.h"
#include "game/core/scenes/IRoom.h"

namespace wobo {

// The scene loader's link to the current scene's room (its interactive system), if it has one.
class SceneDelegate {
public:
    IRoom* InteractiveSystem() const { return iSystem.Get(); }
    void SetInteractiveSystem(IRoom* room) { iSystem = room; }

    // Wait for the room's own routine; end at once without a room.
    engine::Routine OnSceneLoaded(ConfigNode configData);
    engine::Routine OnSceneUnload();

    engine::Ref<IRoom> iSystem;
};

} // namespace wobo
