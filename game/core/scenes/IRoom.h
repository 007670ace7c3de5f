#pragma once

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "game/core/game/ConfigNode.h"

#include <string>

namespace wobo {

// A scene's room as the scene loader and the game manager see it: the root component that saves
// and restores the scene, reports its visit and may take the back key. The world's rooms implement it.
class IRoom : public engine::Component {
public:
    // The room's scene name, the key it is saved and promoted under; empty for rooms without one.
    virtual const std::string& SceneName() const = 0;
    // Restores the room from its configuration, after the scene has loaded.
    virtual engine::Routine OnSceneLoaded(ConfigNode configData) = 0;
    // Saves the room and takes it down, before its scene goes.
    virtual engine::Routine OnSceneUnload() = 0;
    // True when the room took the back key (closed something of its own).
    virtual bool OnBackButton() = 0;
    // Reports the visit as it ends.
    virtual void SendAnalyticsEvents() = 0;
};

} // namespace wobo
