#pragma once

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/game/ConfigNode.h"

namespace wobo {

class InteractiveSystem;
class ISystemHandler;

// The scene loader's link to the current scene's interactive system, if it has one.
class SceneDelegate {
public:
    wobo::InteractiveSystem* InteractiveSystem() const { return iSystem.Get(); }
    void SetInteractiveSystem(wobo::InteractiveSystem* system) { iSystem = system; }

    // The active handler of that kind; nothing without a system.
    ISystemHandler* gameSystem() const;
    ISystemHandler* creatorSystem() const;

    // Wait for the system's own routine; end at once without a system.
    engine::Routine OnSceneLoaded(ConfigNode configData);
    engine::Routine OnSceneUnload();

    engine::Ref<wobo::InteractiveSystem> iSystem;
};

} // namespace wobo
