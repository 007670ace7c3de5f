#pragma once

#include "game/core/interaction/ISystemHandler.h"

namespace wobo {

// Build mode: the child furnishes the room. The build palette and the dustbin join when they are built.
class CreatorSystemHandler : public ISystemHandler {
public:
    bool IsActive = false;

    engine::Routine OnSceneLoaded(ConfigNode configData, std::shared_ptr<engine::Json> sceneData) override;
    engine::Routine OnSceneUnload(std::shared_ptr<engine::Json> data) override;
    engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) override;
    engine::Routine OnEnter(ISystemHandler* prev) override;
    engine::Routine OnExit(ISystemHandler* next) override;
    void InitIEntity(IEntity* entity) override;
    bool OnBack() {
        IsActive = false;
        return true;
    }
};

} // namespace wobo
