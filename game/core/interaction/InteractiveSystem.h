#pragma once

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "game/core/game/ConfigNode.h"

#include <string>

namespace wobo {

class GameSystemHandler;
class CreatorSystemHandler;

// The root of a playable scene, as far as the scene loader and the game manager use it: the
// registries, touch routing, modes and the room file come with the room itself.
class InteractiveSystem : public engine::Component {
public:
    // The scene loader's per-scene first-visit key for the in-room cross-promotion card.
    std::string SceneName;
    std::string sceneId = "DefaultScene";

    virtual engine::Routine OnSceneLoaded(ConfigNode configData);
    virtual engine::Routine OnSceneUnload();
    virtual bool OnBackButton() { return false; }
    // Reports the visit's play time; the room adds it to the game manager's totals.
    virtual void SendAnalyticsEvents() {}

    // The active mode handlers; none until the rooms have them.
    virtual GameSystemHandler* ActiveGameSystem() const { return nullptr; }
    virtual CreatorSystemHandler* ActiveCreatorSystem() const { return nullptr; }
};

} // namespace wobo
