/*
 * Loads the saved buildings, puts them on the town map's slots and switches the map's edit mode.
 * OnSceneLoad parses the file into node and gathers the slots; Init has to follow once that
 * routine is through, because it matches node against the gathered slots. Buildings set this way
 * enter placedBuildings, which PlacedAnywhere joins with a fresh read of the file. The edit button
 * and the back step both end in ToggleBuildingsEditMode, which flips editMode, passes the change
 * to the current tab's items and starts the fade of the global tint.
 */
#include "game/frontend/selection/TownSelectionScreen.h"
#include "game/frontend/tutorial/TutorialSystem.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderEffects.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/game/BackChain.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/storage/ReadOperation.h"
#include "game/core/storage/StorageManager.h"
#include "game/frontend/selection/IslandTabsManager.h"
#include "game/frontend/selection/SceneSelectionScreen.h"
#include "game/frontend/selection/SceneTab.h"
#include "game/frontend/selection/TownBuildingSelector.h"

#include <algorithm>
#include <unordered_set>

namespace wobo {

namespace {
constexpr const char* kEmptyFile = "{}";

// Prefers a document that is already parsed and falls back to the text. Absent text counts as "{}"
// and gives an empty object without a warning, while text such as "[1]" parses but is no object,
// so it takes the warning path.
engine::Json ParseBuildingFile(const std::optional<engine::Json>& parsed, const std::optional<std::string>& text) {
    if (parsed && parsed->is_object())
        return *parsed;
    std::optional<engine::Json> read = engine::ParseJson(text.value_or(kEmptyFile));
    if (read && read->is_object())
        return *read;
    engine::Log::Warning(std::string("TownSelectionScreen: ") + TownSelectionScreen::BuildingJsonPath +
                         " is not a JSON object; the map shows no buildings, and the file is kept aside before "
                         "it is next written");
    // The empty object returned below may later be written back, which would otherwise replace
    // whatever the file still holds.
    StorageManager::KeepAsideBeforeNextWrite(TownSelectionScreen::BuildingJsonPath);
    return engine::Json::object();
}

void PlaySound(const char* id) {
    GameManager* manager = GameManager::instance.Get();
    if (SoundManager* sound = manager ? manager->soundManager.Get() : nullptr)
        sound->PlayOneShot(id, 1.0f);
}
} // namespace

void TownSelectionScreen::RegisterTintShader() {
    // The global colour is multiplied onto the tint that TintByColor leaves, so a channel of 0.8
    // under a grey of 0.5 becomes 0.4. White is the default, so an unset global changes nothing.
    engine::RenderEffects::Register(kTintShader, [](engine::EffectContext& context) {
        engine::RenderEffects::TintByColor(context);
        context.tint = context.tint * context.GetColor(EditModeTint, engine::Color::white());
    });
}

engine::Json TownSelectionScreen::ReadBuildingFile() {
    // Goes to storage instead of node, so the result does not depend on what OnSceneLoad read
    // earlier.
    return ParseBuildingFile(std::nullopt, StorageManager::ReadNow(BuildingJsonPath, kEmptyFile));
}

bool TownSelectionScreen::WriteBuildingFile(const engine::Json& document) {
    if (StorageManager::Write(BuildingJsonPath, engine::DumpJson(document)))
        return true;
    engine::Log::Error(std::string("TownSelectionScreen: ") + BuildingJsonPath + " could not be written");
    return false;
}

engine::Routine TownSelectionScreen::OnSceneLoad(InteractiveSystem* interactiveSystem) {
    // The tint is global shader state and not tied to this component, so a grey left from an
    // earlier visit would still darken the map.
    engine::Shader::SetGlobalColor(EditModeTint, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    std::shared_ptr<ReadOperation> read = StorageManager::Read(BuildingJsonPath, kEmptyFile);
    // The routine suspends here; until it resumes, node and the slot list still hold their earlier
    // contents.
    co_await read->Read();
    node = ParseBuildingFile(read->document, read->data);
    read.reset();
    iSystem = interactiveSystem;
    placedBuildings.clear();
    if (engine::Button* button = buildingEditBtn.Get()) {
        // An image assigned beforehand is kept; the button's own image is only the fallback.
        if (!buildingEditImage)
            buildingEditImage = button->gameObject()->GetComponent<engine::UiImage>();
    }
    // Emptied first so that loading again does not list a slot twice.
    townBuildingSelectors.clear();
    for (TownBuildingSelector* slot : gameObject()->GetComponentsInChildren<TownBuildingSelector>(true))
        townBuildingSelectors.emplace_back(slot);
    if (engine::Button* button = buildingEditBtn.Get()) {
        GameManager* manager = GameManager::instance.Get();
        // The button is hidden while a tutorial system is set, but its listener is added either
        // way, so showing it later is enough to make it work.
        button->gameObject()->SetActive(!(manager && manager->CurrentTutorialSystem));
        button->onClick.AddListener(this, [this] { ToggleBuildingsEditMode(); });
    }
}

void TownSelectionScreen::Init() {
    // Resolves the references once and drops slots that no longer exist, so ApplyBuildingFile can
    // use plain pointers.
    std::vector<TownBuildingSelector*> slots;
    for (const engine::Ref<TownBuildingSelector>& slot : townBuildingSelectors)
        if (TownBuildingSelector* alive = slot.Get())
            slots.push_back(alive);
    ApplyBuildingFile(slots);
}

void TownSelectionScreen::ApplyBuildingFile(const std::vector<TownBuildingSelector*>& slots) {
    // Held for the whole loop because record points into the table's own vector.
    const std::shared_ptr<TownSelectorScriptable> table = data.Get();
    if (!node.is_object())
        return;
    for (TownBuildingSelector* slot : slots) {
        const auto entry = node.find(slot->GetNodeName());
        if (entry == node.end())
            continue;
        // An entry such as {"scene": 5} fails here just like one without "scene", and the loop
        // goes on with the next slot.
        const engine::Json* scene = engine::FindMember(*entry, "scene");
        if (!scene || !scene->is_string()) {
            engine::Log::Warning("TownSelectionScreen: the entry of " + slot->GetNodeName() +
                                 " names no building; its slot stays empty");
            continue;
        }
        // Without a table each lookup gives null, so every slot with a named building is reported
        // and skipped.
        const BuildingData* record = table ? table->FindBuilding(scene->get<std::string>()) : nullptr;
        if (!record) {
            engine::Log::Warning("TownSelectionScreen: no building \"" + scene->get<std::string>() + "\" for " +
                                 slot->GetNodeName() + "; its slot stays empty");
            continue;
        }
        slot->SetTown(*record);
        // Two entries naming the same building fill both slots, yet the name is listed once, since
        // AddData ignores repeats.
        AddData(record->sceneName);
    }
}

void TownSelectionScreen::AddData(const std::string& sss) {
    if (std::find(placedBuildings.begin(), placedBuildings.end(), sss) == placedBuildings.end())
        placedBuildings.push_back(sss);
}

// Erasing one match is enough because AddData admits no duplicates; an unknown name changes
// nothing.
void TownSelectionScreen::RemoveData(const std::string& sss) {
    const auto it = std::find(placedBuildings.begin(), placedBuildings.end(), sss);
    if (it != placedBuildings.end())
        placedBuildings.erase(it);
}

// Keeps the order of placedBuildings and appends names found only in the file: with A, B placed
// and B, C, C in the file, the result is A, B, C.
std::vector<std::string> TownSelectionScreen::PlacedAnywhere() const {
    std::vector<std::string> placed = placedBuildings;
    // A file may name as many buildings as it has slots: each is looked for among those met so far.
    std::unordered_set<std::string> met(placed.begin(), placed.end());
    // Kept in a local because items() only refers to the document, which must outlive the loop.
    const engine::Json file = ReadBuildingFile();
    for (const auto& [key, entry] : file.items()) {
        const engine::Json* scene = engine::FindMember(entry, "scene");
        if (scene && scene->is_string() && met.insert(scene->get<std::string>()).second)
            placed.push_back(scene->get<std::string>());
    }
    return placed;
}

void TownSelectionScreen::InstallBackStep() {
    // Captures nothing and looks the screen up at each call, so the step does not depend on one
    // particular map scene staying alive. False means there was no edit mode to leave.
    BackChain::Install(BackStep::TownEditMode, [] {
        engine::SceneManager* scenes = engine::SceneManager::Current();
        engine::Scene* scene = scenes ? scenes->GetActiveScene() : nullptr;
        if (!scene || scene->name() != "LevelSelectionScene")
            return false;
        TownSelectionScreen* town = scene->FindComponent<TownSelectionScreen>(false);
        if (!town || !town->editMode)
            return false;
        town->ToggleBuildingsEditMode();
        return true;
    });
}

void TownSelectionScreen::ToggleBuildingsEditMode() {
    editMode = !editMode;
    if (engine::UiImage* image = buildingEditImage.Get()) {
        const engine::AssetRef& picture = editMode ? doneSprite : editSprite;
        // With no picture assigned for the new state, the button keeps the one it shows.
        if (!picture.empty())
            image->SetSprite(AssetLoader::LoadAssetByGUID<engine::Sprite>(picture.guid));
    }
    PlaySound(editMode ? "create mode toggle" : "play mode toggle");

    InteractiveSystem* room = iSystem.Get();
    IslandTabsManager* tabs = room ? room->Part<IslandTabsManager>() : nullptr;
    SceneTab* tab = tabs ? tabs->CurrentSceneTab() : nullptr;
    // If any link from room to tab is missing, only the items are skipped; picture, sound and tint
    // still change.
    if (wobo::SceneSelectionScreen* screen = tab ? tab->SceneSelectionScreen.Get() : nullptr) {
        for (const engine::Ref<SceneSelectionItem>& ref : screen->sceneSelectionItems) {
            SceneSelectionItem* item = ref.Get();
            if (!item)
                continue;
            TownBuildingSelector* slot = dynamic_cast<TownBuildingSelector*>(item);
            // An empty slot holds no building to edit, so its touch area is switched off during
            // edit mode and on again afterwards. Filled slots and items of other kinds are told of
            // the change instead.
            if (slot && slot->IsEmptySlot()) {
                if (engine::Collider2D* touch = slot->TouchCollider())
                    touch->SetEnabled(!editMode);
            } else {
                item->ToggleEditMode();
            }
        }
    }

    // Two fades running together would both write the global colour, so the earlier one is stopped
    // first.
    if (tintRoutine_ != engine::RoutineHandle{})
        StopRoutine(tintRoutine_);
    // Each fade starts from its fixed end, 1.0 or 0.5, and not from the grey reached so far.
    tintRoutine_ = editMode ? StartRoutine(TintRoutine(1.0f, kEditGrey)) : StartRoutine(TintRoutine(kEditGrey, 1.0f));
}

engine::Routine TownSelectionScreen::TintRoutine(float from, float to) {
    float c = from;
    float elapsed = 0.0f;
    while (true) {
        co_await engine::WaitSeconds{kTintStep};
        elapsed += engine::Time::deltaTime();
        if (elapsed >= kTintSeconds)
            break;
        // The share applies to the distance still left, not to the whole range, so the fade is not
        // linear: going from 1.0 to 0.5, a step at 0.15 s takes a tenth and gives 0.95, and a next
        // step at 0.3 s takes a fifth of the remaining 0.45 and gives 0.86.
        c += (to - c) * engine::Mathf::Clamp01(elapsed / kTintSeconds);
        engine::Shader::SetGlobalColor(EditModeTint, engine::Color{c, c, c, 1.0f});
    }
    // Cleared so that the next toggle does not try to stop a routine that has already ended.
    tintRoutine_ = {};
}

} // namespace wobo
