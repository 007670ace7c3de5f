/*
 * Moves a plot between empty and built, with townNames deciding which: Blank means empty. A tap on
 * an empty plot opens the popup, the chosen record comes back through SetBuilding, and
 * PlaceBuilding stores it, plays the effect and finally shows it with SetTown. SetAsSlot goes the
 * other way and frees the plot. Both directions read the whole building file, change the entry
 * under GetNodeName and write the file back, and they keep the town screen's list of placed scenes
 * in step.
 */
#include "game/frontend/selection/TownBuildingSelector.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/screens/ScreenManager.h"
#include "game/core/screens/UIScreen.h"
#include "game/core/util/Collider2DExtension.h"
#include "game/frontend/selection/IslandTabsManager.h"
#include "game/frontend/selection/SceneTab.h"
#include "game/frontend/selection/SelectionUITabButton.h"
#include "game/frontend/selection/TownBuildingPopup.h"
#include "game/frontend/selection/TownSelectionScreen.h"
#include "game/frontend/tutorial/TutorialSystem.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"

namespace wobo {

void TownBuildingSelector::Awake() {
    // A slot is in the build whatever building it shows, so the item's scene check is not for it; the
    // object's own set-up (its touch layers) is still needed for taps to find it.
    IObject::Awake();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

// Set after the base Init, so the slot ends up with the custom town whatever the base chose.
void TownBuildingSelector::Init() {
    SceneSelectionItem::Init();
    path = TownType::CustomTown;
}

// The tab prefix keeps slots with the same object name on different tabs apart: "Slot_3" on a tab
// "Beach" gives "Beach_Slot_3". Renaming the object or the tab changes the key, and the entry
// saved under the old one is no longer found. A tab with an empty sceneTabName goes by its object
// name.
std::string TownBuildingSelector::GetNodeName() const {
    const std::string own = gameObject()->name();
    const SceneTab* tab = gameObject()->GetComponentInParent<SceneTab>();
    if (!tab)
        return own;
    const std::string id = tab->sceneTabName.empty() ? tab->gameObject()->name() : tab->sceneTabName;
    return id == IslandTabsManager::kFirstTabId ? own : id + "_" + own;
}

// Setting townNames is what makes the slot count as built, so later taps go to the base class.
// Without a picture the renderer is cleared and the colliders keep their size.
void TownBuildingSelector::SetTown(const BuildingData& data) {
    std::shared_ptr<engine::Sprite> picture =
        data.sprite.empty() ? nullptr : AssetLoader::LoadAssetByGUID<engine::Sprite>(data.sprite.guid);
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get())
        renderer->SetSprite(picture);
    islandName = data.islandName;
    townNames = data.townNames;
    sceneName = data.sceneName;
    // The main box is fitted first, because a separate touch collider takes its shape from it.
    if (engine::BoxCollider2D* box = MainCollider(); box && picture) {
        box->FitToBounds(picture->bounds());
        if (engine::Collider2D* touch = TouchCollider(); touch && touch != box)
            Collider2DExtension::CopyFrom(*touch, *box);
    }
    if (engine::GameObject* play = _PlayImage.Get())
        play->SetActive(true);
}

void TownBuildingSelector::SetCollidersEnabled(bool on) {
    for (engine::Collider2D* collider : gameObject()->GetComponents<engine::Collider2D>())
        collider->SetEnabled(on);
}

bool TownBuildingSelector::OnTap(engine::Vector2 worldPos, int pointerId) {
    // In edit mode the tap is used up here: no event, no popup and no room.
    if (editMode)
        return true;
    if (!IsEmptySlot()) {
        onSlotAreaTapped.Raise(false);
        return SceneSelectionItem::OnTap(worldPos, pointerId);
    }
    TownBuildingPopup* popup = dynamic_cast<TownBuildingPopup*>(ScreenManager::LoadScreen(kTownSelector));
    if (!popup) {
        engine::Log::Warning("TownBuildingSelector: no town selector to open for " + GetNodeName());
        return true;
    }
    // Listening and filling the grid both come before SetScreen, so the popup is ready when it
    // appears. Without a town screen SetPlacedBuildingData is not called, and no building buttons
    // are added.
    popup->OnBuildingSelected.Add(this,
                                  [this](const BuildingData* data, bool saveJson) { SetBuilding(data, saveJson); });
    if (TownSelectionScreen* town = townSelectionScreen.Get()) {
        InteractiveSystem* room = iSystem.Get();
        IslandTabsManager* tabs = room ? room->Part<IslandTabsManager>() : nullptr;
        popup->currentSelectedUITabButton = tabs ? tabs->CurrentSelectedUITabButton() : nullptr;
        popup->SetPlacedBuildingData(town->PlacedAnywhere());
    }
    ScreenManager::SetScreen(popup);
    onSlotAreaTapped.Raise(true);
    return true;
}

void TownBuildingSelector::SetBuilding(const BuildingData* data, bool saveJson) {
    // The record lives in the popup's table, which goes with the popup: the routine keeps a copy.
    if (UIScreen* current = ScreenManager::CurrentScreen())
        current->Close();
    // With no record the popup still closes, but nothing is built.
    if (!data)
        return;
    StartRoutine(PlaceBuilding(*data, saveJson));
}

// The file, the list and the effect are dealt with before the wait, the picture after it, so the
// building appears 0.225 s into the puff.
engine::Routine TownBuildingSelector::PlaceBuilding(BuildingData data, bool saveJson) {
    // Until SetTown runs the slot still counts as empty, and a second tap during the delay would
    // open the selector again.
    SetCollidersEnabled(false);
    engine::Json file = TownSelectionScreen::ReadBuildingFile();
    const std::string key = GetNodeName();
    // An existing entry keeps its other members and only its scene changes; a missing entry, or
    // one that is not an object, is replaced.
    if (file.contains(key) && file[key].is_object())
        file[key]["scene"] = data.sceneName;
    else
        file[key] = engine::Json{{"scene", data.sceneName}};
    // Done even when nothing is saved, so the next popup leaves this building out.
    if (TownSelectionScreen* town = townSelectionScreen.Get())
        town->AddData(data.sceneName);
    if (saveJson)
        TownSelectionScreen::WriteBuildingFile(file);
    PlayParticleEffect(true);
    co_await engine::WaitSeconds{kBuildDelay};
    SetTown(data);
    SetCollidersEnabled(true);
    GameManager* manager = GameManager::instance.Get();
    const bool tutorial = manager && manager->CurrentTutorialSystem;
    // Reports the bare object name, not the file key, so slots of the same name on different tabs
    // are counted together.
    AnalyticsManager::Builder(EventName::SlotUsed)
        .Add(ParameterName::Category_01, gameObject()->name() + (tutorial ? "_Tutorial" : ""))
        .Send();
}

// The town screen owns a single puff shared by the slots, so it is moved here first, at a fixed
// depth whatever the slot's own. Without a town screen the puff is skipped and the sound can still
// play.
void TownBuildingSelector::PlayParticleEffect(bool playSound) {
    TownSelectionScreen* town = townSelectionScreen.Get();
    if (engine::ParticleSystem* poof = town ? town->vfxPoof.Get() : nullptr) {
        engine::Vector3 at = transform()->position();
        at.z = kPoofZ;
        poof->transform()->SetPosition(at);
        poof->gameObject()->SetActive(true);
        poof->Play();
    }
    if (!playSound)
        return;
    GameManager* manager = GameManager::instance.Get();
    if (SoundManager* sound = manager ? manager->soundManager.Get() : nullptr)
        sound->PlayOneShot("play mode toggle", 1.0f);
}

void TownBuildingSelector::SetAsSlot() {
    TownSelectionScreen* town = townSelectionScreen.Get();
    const std::shared_ptr<TownSelectorScriptable> table = town ? town->data.Get() : nullptr;
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get())
        renderer->SetSprite(table && !table->defaultSlotSprite.empty()
                                ? AssetLoader::LoadAssetByGUID<engine::Sprite>(table->defaultSlotSprite.guid)
                                : nullptr);
    // From here on IsEmptySlot is true and a tap leads to the selector.
    townNames = TownNames::Blank;
    if (engine::Collider2D* touch = TouchCollider())
        touch->SetEnabled(false);

    // Kept apart because sceneName may be cleared below, while the event and the search still need
    // the old name.
    const std::string deleted = sceneName;
    engine::Json file = TownSelectionScreen::ReadBuildingFile();
    const std::string key = GetNodeName();
    // Without an entry for this slot the file is not written, and the puff, the edit mode switch
    // and the hiding of the play image are skipped too.
    if (file.contains(key)) {
        if (town)
            town->RemoveData(deleted);
        file.erase(key);
        TownSelectionScreen::WriteBuildingFile(file);
        PlayParticleEffect(false);
        ToggleEditMode();
        if (engine::GameObject* play = _PlayImage.Get())
            play->SetActive(false);
    }
    AnalyticsManager::Builder(EventName::BuildingDeleted).Add(ParameterName::Category_01, deleted).Send();

    // A file from before buildings were kept to one slot each may still show this room on another
    // slot: that slot keeps the room, so the delete that follows must not find it through this one.
    for (const auto& [other, entry] : file.items()) {
        // The slot's own entry is already erased, so a match here is always a different slot.
        const engine::Json* scene = engine::FindMember(entry, "scene");
        if (scene && scene->is_string() && scene->get<std::string>() == deleted) {
            engine::Log::Info("TownBuildingSelector: " + other + " still shows " + deleted + "; its room is kept");
            sceneName.clear();
            // RemoveData took the name off the list above; it goes back on because the building
            // still stands elsewhere and must stay off the popup's grid.
            if (town)
                town->AddData(deleted);
            break;
        }
    }
}

} // namespace wobo
