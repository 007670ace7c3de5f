/*
 * Runs a room while it is being built. Loading hangs a copy of the palette template under the room
 * camera, gives the saved papers back to the backgrounds and leaves the dustbin hidden and
 * detached. Entering the mode lends the dustbin the room, and leaving hides it and takes the room
 * away again. Backgrounds and dustbin are looked up through iSystem at each use, so without a room
 * those steps do nothing.
 */
#include "game/build/mode/CreatorSystemHandler.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/Camera.h"
#include "game/build/palettes/SceneCreatorPalette.h"
#include "game/build/skins/IESkinnedBG.h"
#include "game/build/trash/IETrash.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/util/EnumText.h"
#include "game/world/objects/IEntity.h"

namespace wobo {

// Registers a factory rather than an instance: each call of the lambda makes a fresh handler that
// the caller owns.
void CreatorSystemHandler::Provide() {
    ISystemHandler::Provide(wobo::SystemHandlerMode::Creator, [] {
        return std::unique_ptr<ISystemHandler>(std::make_unique<CreatorSystemHandler>());
    });
}

std::vector<IESkinnedBG*> CreatorSystemHandler::SkinnedBgs() const {
    return iSystem ? iSystem->Parts<IESkinnedBG>() : std::vector<IESkinnedBG*>{};
}

IETrash* CreatorSystemHandler::Trash() const {
    return iSystem ? iSystem->Part<IETrash>() : nullptr;
}

void CreatorSystemHandler::InitIEntity(IEntity* entity) {
    if (entity)
        entity->InitInCreateMode();
}

engine::Routine CreatorSystemHandler::OnSceneLoaded(ConfigNode configData, std::shared_ptr<engine::Json> sceneData) {
    GameManager* manager = GameManager::Instance();
    const bool tutorial = manager && manager->IsTutorialModeActive();
    const char* path = tutorial ? kTutorialPalettePath : kPalettePath;
    SceneCreatorPalette* found = AssetLoader::LoadAssetByPath<SceneCreatorPalette>(path);
    engine::Camera* camera = iSystem ? iSystem->Camera() : nullptr;
    if (!found) {
        engine::Log::Warning(std::string("CreatorSystemHandler: no build palette template at ") + path +
                             "; build mode goes on without it");
    } else if (camera) {
        // The loaded template stays untouched; the room gets its own copy, parented to the camera
        // so that it moves with the view. Without a camera no copy is made and palette stays as it
        // was.
        engine::GameObject* copy = engine::Instantiate(*found->gameObject(), camera->transform());
        palette = copy->GetComponent<SceneCreatorPalette>();
        // A named empty object is needed because node is a reference and must outlive the
        // expression when there is no config.
        const engine::Json empty = engine::Json::object();
        const engine::Json& node = configData ? *configData : empty;
        palette->SetWorld(FW_JSONHelper::GetWorldName(node), FW_JSONHelper::GetTownName(node));
        palette->SetISystem(iSystem);
    }
    // Stays null when the scene has no "SkinnedBG" entry. Otherwise it points into sceneData,
    // which this routine holds until it ends.
    const engine::Json* backgrounds = nullptr;
    if (sceneData && sceneData->is_object())
        if (const auto it = sceneData->find("SkinnedBG"); it != sceneData->end())
            backgrounds = &*it;
    for (IESkinnedBG* background : SkinnedBgs())
        background->FromJSON(backgrounds);
    IsActive = true;
    if (IETrash* dustbin = Trash()) {
        // Hidden and without a room until OnEnter hands it one.
        dustbin->ToggleVisibility(State::Hidden);
        dustbin->SetISystem(nullptr);
    }
    co_return;
}

engine::Routine CreatorSystemHandler::OnSceneUnload(std::shared_ptr<engine::Json>) {
    co_return;
}

// Entries are keyed by object name, so of two papered backgrounds with the same name only the
// later one is kept.
void CreatorSystemHandler::SaveSkinnedBGData(engine::Json& data) {
    engine::Json backgrounds = engine::Json::object();
    for (IESkinnedBG* one : SkinnedBgs())
        // A surface never papered keeps no entry, so it comes back with the scene's own paper, not white.
        if (!one->customPaperGuid.empty())
            backgrounds[one->gameObject()->name()] = one->ToJSON(nullptr);
    // Written even when empty, so that papers from an earlier save do not linger in the document.
    data["SkinnedBG"] = std::move(backgrounds);
}

// Takes x from the scroller and leaves the given x and y alone when there is none; z is fixed in
// either case. The dustbin's own update is also driven from here.
engine::Vector3 CreatorSystemHandler::UpdateCamera(engine::Vector3 cameraPosition) {
    engine::Vector3 out = cameraPosition;
    if (IOScrollingObject* scroller = iSystem ? iSystem->Scroller() : nullptr) {
        out.x = scroller->camPosition.x;
        // The build palette is what lets the view follow the scroller's height.
        if (palette)
            out.y = scroller->camPosition.y;
    }
    if (IETrash* dustbin = Trash())
        dustbin->IEUpdate();
    out.z = -50.0f;
    return out;
}

engine::Routine CreatorSystemHandler::OnEnter(ISystemHandler*) {
    if (IETrash* dustbin = Trash())
        dustbin->SetISystem(iSystem);
    co_return;
}

engine::Routine CreatorSystemHandler::OnExit(ISystemHandler*) {
    if (IETrash* dustbin = Trash()) {
        dustbin->ToggleVisibility(State::Hidden);
        dustbin->SetISystem(nullptr);
    }
    // The routine ends half a second after the dustbin has been hidden and detached, so a caller
    // awaiting it resumes only then.
    co_await engine::WaitSeconds{0.5f};
}

} // namespace wobo
