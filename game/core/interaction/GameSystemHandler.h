#pragma once

#include "engine/object/Ref.h"
#include "game/core/interaction/ISystemHandler.h"

namespace wobo {

class CharacterPalette;

// Play mode: characters come in from the character palette. The palettes join when they are built.
class GameSystemHandler : public ISystemHandler {
public:
    engine::Ref<CharacterPalette> palette;

    engine::Routine OnSceneLoaded(ConfigNode configData, std::shared_ptr<engine::Json> sceneData) override;
    engine::Routine OnSceneUnload(std::shared_ptr<engine::Json> data) override;
    engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) override;
    engine::Routine OnEnter(ISystemHandler* prev) override;
    engine::Routine OnExit(ISystemHandler* next) override;
    void InitIEntity(IEntity* entity) override;
};

} // namespace wobo
