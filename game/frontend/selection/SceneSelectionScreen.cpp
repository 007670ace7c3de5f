/*
 * Gathers the room items of one selection and offers the ways out of it: a simulated tap on an
 * item, the three creators and the feedback screen. Init settles which alternative building is
 * shown and then fills sceneSelectionItems, the list that GetSelectionItem and the tutorial
 * methods walk through later. Each creator method builds a fresh node with its scene id and type
 * and hands it to GameManager::LoadScene.
 */
#include "game/frontend/selection/SceneSelectionScreen.h"

#include "engine/base/Log.h"
#include "engine/data/SettingsStore.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Button.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/core/screens/ScreenManager.h"
#include "game/frontend/selection/SceneSelectionItem.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/services/promotion/WoboGlobeUrl.h"

namespace wobo {

void SceneSelectionScreen::Init() {
    isStatic = true;
    // Comes first, so the items are collected with the choice of building already made.
    ChooseAbBuilding();
    sceneSelectionItems.clear();
    for (SceneSelectionItem* item : gameObject()->GetComponentsInChildren<SceneSelectionItem>())
        sceneSelectionItems.emplace_back(item);
    if (engine::Button* button = ccButton.Get()) {
        // Keeps a repeated Init from stacking listeners, which would open the creator several
        // times per click.
        button->onClick.RemoveAllListeners();
        engine::Ref<SceneSelectionScreen> self(this);
        button->onClick.AddListener(this, [self] {
            if (SceneSelectionScreen* screen = self.Get())
                screen->LoadCharacterCreatorScene();
        });
    }
}

// Gives the room to the items of every alternative, including those about to be hidden, then shows
// the building whose object name equals the stored setting.
void SceneSelectionScreen::ChooseAbBuilding() {
    InteractiveSystem* room = ISystem();
    for (const engine::Ref<engine::GameObject>& entry : ABTestBuildings)
        if (engine::GameObject* building = entry.Get())
            for (SceneSelectionItem* item : building->GetComponentsInChildren<SceneSelectionItem>(true))
                item->SetISystem(room);
    if (ABTestBuildings.empty())
        return;
    std::string chosen = kDefaultAbBuilding;
    if (engine::Engine* running = engine::Engine::Current())
        chosen = running->settings().GetString(kAbTestKey, kDefaultAbBuilding);
    engine::Log::Info("ABTest building name: " + chosen);
    bool shown = false;
    for (const engine::Ref<engine::GameObject>& entry : ABTestBuildings)
        if (engine::GameObject* building = entry.Get()) {
            const bool match = building->name() == chosen;
            building->SetActive(match);
            shown = shown || match;
        }
    // A setting that matches no name has hidden every building in the loop above, so the first
    // entry is shown instead of leaving a gap.
    if (!shown)
        if (engine::GameObject* first = ABTestBuildings.front().Get())
            first->SetActive(true);
}

// Going through OnTap keeps a subclass's own tap behaviour and the edit mode check, so a plain
// item in edit mode does not open.
void SceneSelectionScreen::ChangeScene(SceneSelectionItem* item) {
    if (!item)
        return;
    const engine::Vector3 at = item->transform()->position();
    item->OnTap({at.x, at.y}, 0);
}

void SceneSelectionScreen::LoadCharacterCreatorScene() {
    AnalyticsManager::Builder(EventName::SceneOpened)
        .Add(ParameterName::CategoryName, "SelectionScreen_CharacterCreator")
        .Send();
    ConfigNode node = NewConfigNode();
    (*node)[FW_JSONHelper::sceneId] = "CharacterCreator";
    FW_JSONHelper::SetNextSceneType(*node, SceneType::CHARACTER_CREATOR);
    (*node)["CharacterCreator"] = true;
    // Set before the scene change is requested; without a manager the type is skipped but the load
    // is still asked for.
    if (GameManager* manager = GameManager::instance.Get())
        manager->SetCharacterType(CharacterType::Adult);
    GameManager::LoadScene("CharacterCreator", node);
}

void SceneSelectionScreen::LoadObjectCreatorScene() {
    AnalyticsManager::Builder(EventName::SceneOpened).Add(ParameterName::Category_01, "ObjectCreator").Send();
    ConfigNode node = NewConfigNode();
    (*node)[FW_JSONHelper::sceneId] = "ObjectCreator";
    FW_JSONHelper::SetNextSceneType(*node, SceneType::OBJECTCREATOR);
    GameManager::LoadScene("ObjectCreator", node);
}

// Unlike the other two creators, this one sends no analytics event.
void SceneSelectionScreen::LoadWallpaperCreatorScene() {
    ConfigNode node = NewConfigNode();
    (*node)[FW_JSONHelper::sceneId] = "WallpaperCreator";
    FW_JSONHelper::SetNextSceneType(*node, SceneType::WALLPAPER_CREATOR);
    (*node)["WallpaperCreator"] = true;
    GameManager::LoadScene("WallpaperCreator", node);
}

void SceneSelectionScreen::LoadFeedback() {
    if (UIScreen* screen = ScreenManager::LoadScreen("Feedback"))
        ScreenManager::SetScreen(screen);
}

// The first match in collection order wins. Entries whose item is gone are skipped, and the result
// is null when nothing matches.
SceneSelectionItem* SceneSelectionScreen::GetSelectionItem(IslandNames islandName) const {
    for (const engine::Ref<SceneSelectionItem>& entry : sceneSelectionItems)
        if (SceneSelectionItem* item = entry.Get(); item && item->islandName == islandName)
            return item;
    return nullptr;
}

// Leaves the colliders of the given island's items as they are, so an item whose colliders were
// already off is not switched on here.
void SceneSelectionScreen::SetApartmentActiveForTutorial(IslandNames islandNames) {
    for (const engine::Ref<SceneSelectionItem>& entry : sceneSelectionItems)
        if (SceneSelectionItem* item = entry.Get(); item && item->islandName != islandNames)
            item->ToggleAllColliders(false);
    for (const engine::Ref<WoboGlobeUrl>& entry : moreAppsBuilding)
        if (WoboGlobeUrl* promotion = entry.Get())
            promotion->ToggleAllColliders(false);
}

// Compares the item itself, not its island, since several slots may share one. With tutorialItem
// unset, every listed item is switched off.
void SceneSelectionScreen::SetPlusModeActiveForTutorial() {
    for (const engine::Ref<SceneSelectionItem>& entry : sceneSelectionItems)
        if (SceneSelectionItem* item = entry.Get(); item && item != tutorialItem.Get())
            item->ToggleAllColliders(false);
}

} // namespace wobo
