#pragma once

#include "engine/object/Ref.h"
#include "game/world/room/ISystemHandler.h"

#include <vector>

namespace wobo {

class IESkinnedBG;
class IETrash;
class SceneCreatorPalette;

// Build mode: the child furnishes the room from the build palette, papers its walls and floor and
// throws things into the dustbin.
class CreatorSystemHandler : public ISystemHandler {
public:
    static constexpr const char* kPalettePath = "Palettes/SceneCreatorPalette.template.json";
    static constexpr const char* kTutorialPalettePath = "Palettes/TutorialCreatorPalette.template.json";

    bool IsActive = false;
    engine::Ref<SceneCreatorPalette> palette;
    std::vector<engine::Ref<IESkinnedBG>> skinnedBgs;
    engine::Ref<IETrash> trash;

    engine::Routine OnSceneLoaded(ConfigNode configData, std::shared_ptr<engine::Json> sceneData) override;
    engine::Routine OnSceneUnload(std::shared_ptr<engine::Json> data) override;
    engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) override;
    engine::Routine OnEnter(ISystemHandler* prev) override;
    engine::Routine OnExit(ISystemHandler* next) override;
    void InitIEntity(IEntity* entity) override;

    // Writes "SkinnedBG" into data: each background's node under its object name.
    void SaveSkinnedBGData(engine::Json& data);
    const std::vector<engine::Ref<IESkinnedBG>>& GetSkinnedBgs() const { return skinnedBgs; }
    bool OnBack() {
        IsActive = false;
        return true;
    }
};

} // namespace wobo
