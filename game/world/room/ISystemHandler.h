#pragma once

#include "engine/base/Json.h"
#include "engine/base/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/core/game/ConfigNode.h"
#include "game/world/room/SystemHandlerMode.h"

#include <memory>

namespace wobo {

class IEntity;
class InteractiveSystem;

// One mode of a room: it initialises every entity for its mode, places the camera each frame, and
// loads, saves, shows and hides its mode's controls. The modes live with what they drive, above the
// room: each provides the factory the room makes its handler with.
class ISystemHandler {
public:
    using Factory = std::unique_ptr<ISystemHandler> (*)();
    // The factory of that mode's handler; the last one provided wins.
    static bool Provide(wobo::SystemHandlerMode mode, Factory make);
    // A new handler of that mode; one that does nothing when no factory was provided.
    static std::unique_ptr<ISystemHandler> Make(wobo::SystemHandlerMode mode);

    virtual ~ISystemHandler() = default;

    InteractiveSystem* iSystem = nullptr;

    virtual engine::Routine OnSceneLoaded(ConfigNode configData, std::shared_ptr<engine::Json> sceneData) = 0;
    // The mode lets go of its controls; the room's save (the one pause and quit use) has collected data
    // before and writes it after.
    virtual engine::Routine OnSceneUnload(std::shared_ptr<engine::Json> data) = 0;
    virtual engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) = 0;
    virtual engine::Routine OnEnter(ISystemHandler* prev) = 0;
    virtual engine::Routine OnExit(ISystemHandler* next) = 0;
    // Initialises the room's entities for next, then leaves this mode and enters next.
    engine::Routine SwitchTo(ISystemHandler* next);
    virtual void InitIEntity(IEntity* entity) = 0;
    // The room's save: the mode adds its keys to the document, and writes its own files afterwards.
    virtual void Collect(engine::Json& /*document*/) {}
    virtual void WriteCollected() {}
    // A tap on the room's empty background while this mode is active.
    virtual void OnBackgroundTapped() {}
};

} // namespace wobo
