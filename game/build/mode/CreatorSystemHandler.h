#pragma once

#include "engine/object/Ref.h"
#include "game/world/room/ISystemHandler.h"

#include <vector>

namespace wobo {

class IESkinnedBG;
class IETrash;
class SceneCreatorPalette;

// Build mode: the child furnishes the room from the build palette, papers its walls and floor and
// throws things into the dustbin. The papers and the dustbin are found among the room's parts.
class CreatorSystemHandler : public ISystemHandler {
public:
    // Makes this the room's build-mode handler (at type registration).
    static void Provide();
    static constexpr const char* kPalettePath = "Palettes/SceneCreatorPalette.template.json";
    static constexpr const char* kTutorialPalettePath = "Palettes/TutorialCreatorPalette.template.json";

    bool IsActive = false;
    engine::Ref<SceneCreatorPalette> palette;

    engine::Routine OnSceneLoaded(ConfigNode configData, std::shared_ptr<engine::Json> sceneData) override;
    engine::Routine OnSceneUnload(std::shared_ptr<engine::Json> data) override;
    engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) override;
    engine::Routine OnEnter(ISystemHandler* prev) override;
    engine::Routine OnExit(ISystemHandler* next) override;
    void InitIEntity(IEntity* entity) override;
    void Collect(engine::Json& document) override { SaveSkinnedBGData(document); }

    // Writes "SkinnedBG" into data: each background's node under its object name.
    void SaveSkinnedBGData(engine::Json& data);
    // The room's paperable backgrounds, in the order they joined it, and its dustbin.
    std::vector<IESkinnedBG*> SkinnedBgs() const;
    IETrash* Trash() const;
    bool OnBack() {
        IsActive = false;
        return true;
    }
};

} // namespace wobo
