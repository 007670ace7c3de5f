/*
 * Runs play mode in a room: it makes the character and expression strips, restores the room's
 * objects, steers the camera and gathers what has to be saved. OnSceneLoaded builds both strips
 * and leaves them inactive until OnEnter, and OnExit lets them go again. UpdateCamera also drives
 * the sliding of the strips. Saving has two stages: Collect stores character records in the
 * database and scene items in the document, and WriteCharacterData then has the database write its
 * files.
 */
#include "game/characters/palette/GameSystemHandler.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "game/characters/wear/Mannequin.h"
#include "game/characters/expressions/AnimationPalette.h"
#include "game/characters/palette/CharacterDatabase.h"
#include "game/characters/palette/CharacterPalette.h"
#include "game/characters/palette/ISystemTab.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/world/objects/IObject.h"

namespace wobo {

namespace {
bool TutorialRunning() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->IsTutorialModeActive();
}

// A live copy of the template at path, or none (logged) when no bundle holds it.
template <class T> T* MakeFromTemplate(const char* path, const char* what) {
    T* found = AssetLoader::LoadAssetByPath<T>(path);
    if (!found) {
        engine::Log::Warning(std::string("GameSystemHandler: no ") + what + " template at " + path +
                             "; play mode goes on without it");
        return nullptr;
    }
    // What the loader returns is the template itself, so a copy is made and the template stays
    // unchanged for the next room.
    engine::GameObject* copy = engine::Instantiate(*found->gameObject());
    return copy->GetComponent<T>();
}

} // namespace

// Registers a factory for Gameplay mode; a handler is made when the factory is called, not here.
void GameSystemHandler::Provide() {
    ISystemHandler::Provide(wobo::SystemHandlerMode::Gameplay, [] {
        return std::unique_ptr<ISystemHandler>(std::make_unique<GameSystemHandler>());
    });
}

engine::Event<State>& GameSystemHandler::OnControlsShown() {
    // Kept for the whole run: its listeners install themselves once, as the program starts.
    static engine::Event<State> event;
    return event;
}

void GameSystemHandler::InitIEntity(IEntity* entity) {
    if (entity)
        entity->InitInPlayMode();
}

// Builds the character strip, then the expression strip, and restores the scene items last. A
// missing template is logged and skipped, so the room still loads.
engine::Routine GameSystemHandler::OnSceneLoaded(ConfigNode configData, std::shared_ptr<engine::Json> sceneData) {
    mannequin = AssetLoader::LoadAssetByPath<Mannequin>(kMannequinPath);
    if (Mannequin* figure = mannequin.Get(); figure && iSystem)
        iSystem->AddPart(*figure);
    SceneBuilder* builder = SceneBuilder::Instance();

    const char* palettePath = TutorialRunning() ? kTutorialCharacterPalettePath : kCharacterPalettePath;
    if (CharacterPalette* made = MakeFromTemplate<CharacterPalette>(palettePath, "character palette")) {
        palette = made;
        if (iSystem)
            iSystem->AddPart(*made);
        if (builder)
            builder->characterPalette = made;
        co_await made->OnSceneLoaded(iSystem, configData);
        // The Ref is looked at again because the palette may have been destroyed during the wait.
        // The strip stays inactive until OnEnter turns it on.
        if (palette)
            palette->gameObject()->SetActive(false);
    }
    if (AnimationPalette* made = MakeFromTemplate<AnimationPalette>(kAnimationPalettePath, "expression palette")) {
        animationPalette = made;
        if (iSystem)
            iSystem->AddPart(*made);
        if (builder)
            builder->animationPalette = made;
        co_await made->OnSceneLoaded(iSystem, configData);
        if (animationPalette)
            animationPalette->gameObject()->SetActive(false);
    }

    // Stays null when the saved data is missing or has no "SceneItems" object. Otherwise it points
    // into sceneData, which this routine's shared_ptr keeps alive.
    const engine::Json* items = nullptr;
    if (sceneData && sceneData->is_object())
        if (const auto it = sceneData->find("SceneItems"); it != sceneData->end() && it->is_object())
            items = &*it;
    for (const engine::Ref<IObject>& item : SceneItems()) {
        IObject* object = item.Get();
        if (!object)
            continue;
        // Looked up by the game object's name, the key SaveSceneItems writes. An object with
        // nothing saved still gets its FromJSON call, with null.
        const engine::Json* entry = nullptr;
        if (items)
            if (const auto it = items->find(object->gameObject()->name()); it != items->end())
                entry = &*it;
        object->FromJSON(entry);
    }
}

// Clears the scene builder's pointers but keeps the handler's own palette, whose database is still
// needed for the write.
engine::Routine GameSystemHandler::OnSceneUnload(std::shared_ptr<engine::Json>) {
    if (CharacterPalette* characters = palette.Get())
        characters->OnSceneUnload();
    if (SceneBuilder* builder = SceneBuilder::Instance()) {
        builder->characterPalette = nullptr;
        builder->animationPalette = nullptr;
    }
    co_return;
}

// Must run before the room unloads: SaveCharacterData finds the palette through the scene builder,
// and OnSceneUnload clears that pointer.
void GameSystemHandler::Collect(engine::Json& document) {
    SaveCharacterData();
    SaveSceneItems(document);
}

const std::vector<engine::Ref<IObject>>& GameSystemHandler::SceneItems() const {
    // A static list, so the returned reference stays valid when there is no room.
    static const std::vector<engine::Ref<IObject>> none;
    return iSystem ? iSystem->SceneItems() : none;
}

// A tap on empty ground closes an open character strip, except in the tutorial, where the strip
// stays open.
void GameSystemHandler::OnBackgroundTapped() {
    CharacterPalette* characters = palette.Get();
    if (characters && characters->IsShowing == State::Visible && !TutorialRunning())
        characters->TogglePalette();
}

// Position and rotation go into the node first, and the object's ToJSON then receives it to build
// the final entry. Entries are keyed by name, so of two objects with the same name the later one
// is kept.
void GameSystemHandler::SaveSceneItems(engine::Json& data) {
    engine::Json items = engine::Json::object();
    for (const engine::Ref<IObject>& item : SceneItems()) {
        IObject* object = item.Get();
        if (!object)
            continue;
        engine::Json node = {{"pos", engine::ToJson(object->Position())},
                             {"rot", engine::ToJson(object->LocalRotation())}};
        items[object->gameObject()->name()] = object->ToJSON(std::move(node));
    }
    // Replaces the whole section, so objects no longer in the room drop out of the document.
    data["SceneItems"] = std::move(items);
}

// Called by the palette once its database has loaded. The placed characters are replaced by what
// the tab returns, and without a tab the list ends up empty.
void GameSystemHandler::SetCharacterPalette(ISystemTab* tab, CharacterPalette* characterPalette) {
    Tab = tab;
    palette = characterPalette;
    if (characterPalette && iSystem)
        iSystem->AddPart(*characterPalette);
    paletteObjects = tab ? tab->ApplyPlacement() : std::vector<engine::Ref<PaletteObject>>{};
}

// Stores the record of every living character placed in the room and, when there is a tab, its
// data there too. Nothing is written to a file at this point.
void GameSystemHandler::SaveCharacterData() {
    SceneBuilder* builder = SceneBuilder::Instance();
    CharacterPalette* current = builder ? builder->characterPalette.Get() : nullptr;
    if (!current || !current->database)
        return;
    for (const engine::Ref<PaletteObject>& character : paletteObjects) {
        PaletteObject* one = character.Get();
        if (!one)
            continue;
        current->database->SaveCharacterState(one);
        if (Tab)
            Tab->SaveObjectData(one);
    }
    // Someone dressed in the room and put back on the page keeps the new look only through its record.
    current->StorePageRecords();
}

void GameSystemHandler::WriteCharacterData() {
    // The handler's own palette: the scene loader lets go of it when the room unloads, before the write.
    if (CharacterPalette* characters = palette.Get(); characters && characters->database)
        characters->database->SaveAll();
}

// The strip is closed before its active state is flipped, so it comes back closed rather than half
// open.
void GameSystemHandler::ToggleCharacterPalette() {
    if (CharacterPalette* characters = palette.Get()) {
        characters->TogglePalette(State::Hidden);
        characters->gameObject()->SetActive(!characters->gameObject()->activeSelf());
    }
}

// Flips the active state: a first call takes the expression strip away and a second brings it
// back, closed.
void GameSystemHandler::ToggleAnimationPalette() {
    if (AnimationPalette* expressions = animationPalette.Get()) {
        expressions->TogglePalette(State::Hidden);
        expressions->gameObject()->SetActive(!expressions->gameObject()->activeSelf());
    }
}

// Takes x and y from the scroller and adds the character strip's offset to y: a scroller at y 2
// with an offset of -1.5 gives 0.5. Without a scroller, x and y stay as they came in, but the
// strips still move.
engine::Vector3 GameSystemHandler::UpdateCamera(engine::Vector3 cameraPosition) {
    IOScrollingObject* scroller = iSystem ? iSystem->Scroller() : nullptr;
    engine::Vector3 out = cameraPosition;
    if (scroller)
        out.x = scroller->camPosition.x;
    if (CharacterPalette* characters = palette.Get()) {
        // Has to come before camOffsetY is read, or the camera would trail the strip by one call.
        characters->UpdatePositions();
        if (scroller)
            out.y = scroller->camPosition.y + characters->camOffsetY;
    }
    if (AnimationPalette* expressions = animationPalette.Get())
        expressions->UpdatePositions();
    out.z = -50.0f;
    return out;
}

// Both strips start closed and active, whatever state they were left in. The back button and the
// controls event depend on a GameManager being there.
engine::Routine GameSystemHandler::OnEnter(ISystemHandler*) {
    if (CharacterPalette* characters = palette.Get()) {
        characters->TogglePalette(State::Hidden);
        characters->gameObject()->SetActive(true);
    }
    if (AnimationPalette* expressions = animationPalette.Get()) {
        expressions->TogglePalette(State::Hidden);
        expressions->gameObject()->SetActive(true);
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->ToggleBackButtonVisibility(State::Visible);
        OnControlsShown().Raise(State::Visible);
    }
    co_return;
}

// Sets both strips to NA and hides the controls at once, but turns the strips off half a second
// later, which leaves them time to slide away.
engine::Routine GameSystemHandler::OnExit(ISystemHandler*) {
    if (CharacterPalette* characters = palette.Get())
        characters->TogglePalette(State::NA);
    if (AnimationPalette* expressions = animationPalette.Get())
        expressions->TogglePalette(State::NA);
    if (GameManager* manager = GameManager::Instance()) {
        manager->ToggleBackButtonVisibility(State::Hidden);
        OnControlsShown().Raise(State::Hidden);
    }
    co_await engine::WaitSeconds{0.5f};
    // Fetched again rather than kept from above, because a strip may have been destroyed during
    // the wait.
    if (CharacterPalette* characters = palette.Get())
        characters->gameObject()->SetActive(false);
    if (AnimationPalette* expressions = animationPalette.Get())
        expressions->gameObject()->SetActive(false);
}

} // namespace wobo
