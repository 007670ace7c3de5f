/*
 * Fills the grid with copies of a template button, one for each building on offer, and reports a
 * click through OnBuildingSelected. Whoever opens the popup subscribes to that event and passes in
 * the scene names already placed. In normal play a choice asks for the placement to be saved and
 * then raises a stored counter that unlocks achievements. In the tutorial there is a single
 * button, its choice is neither saved nor counted, and going back is refused.
 */
#include "game/frontend/selection/TownBuildingPopup.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/game/GameManager.h"
#include "game/services/games/GamesServiceManager.h"

#include <algorithm>

namespace wobo {

namespace {
engine::SettingsStore* Settings() {
    engine::Engine* running = engine::Engine::Current();
    return running ? &running->settings() : nullptr;
}

bool TutorialRuns() {
    GameManager* manager = GameManager::instance.Get();
    return manager && manager->IsTutorialModeActive();
}
} // namespace

// The result points into the table, so it is good only while the table is loaded. A missing
// settings store or a name other than the two below ends at tutorialBuildingData.
const BuildingData* TownBuildingPopup::TutorialBuilding() const {
    const std::shared_ptr<TownSelectorScriptable> table = data.Get();
    if (!table)
        return nullptr;
    engine::SettingsStore* settings = Settings();
    const std::string chosen = settings ? settings->GetString(kTutorialBuildingKey, "DefaultBuilding") : "";
    if (chosen == "TutorialGarden")
        return &table->tutorialGardenData;
    if (chosen == "TutorialModernHome")
        return &table->tutorialModernHomeData;
    return &table->tutorialBuildingData;
}

// Copies the template under the grid and switches the copy on, since the template itself may be
// inactive. Returns null when there is no template or the copy has no Button, and callers then add
// no listener.
engine::Button* TownBuildingPopup::AddButton(const BuildingData& record) {
    engine::Button* source = building.Get();
    if (!source)
        return nullptr;
    engine::GameObject* made = engine::Instantiate(*source->gameObject(), grid.Get());
    made->SetActive(true);
    made->SetName(record.sceneName.empty() ? "Building" : record.sceneName);
    // The button's own image is its card; the second one, depth first, shows the building.
    std::vector<engine::UiImage*> images = made->GetComponentsInChildren<engine::UiImage>(true);
    // A record without a sprite, or a template with a single image, leaves the copied picture as
    // it is.
    if (images.size() > 1 && !record.sprite.empty())
        images[1]->SetSprite(AssetLoader::LoadAssetByGUID<engine::Sprite>(record.sprite.guid));
    return made->GetComponent<engine::Button>();
}

// Buttons are added and none are removed here, so a second call on the same popup would show the
// buildings twice.
void TownBuildingPopup::SetPlacedBuildingData(std::vector<std::string> list) {
    placedBuildings = std::move(list);
    const std::shared_ptr<TownSelectorScriptable> table = data.Get();
    if (!table) {
        engine::Log::Warning("TownBuildingPopup: no building table; the selector offers nothing");
        return;
    }
    if (TutorialRuns()) {
        const BuildingData* record = TutorialBuilding();
        engine::Button* button = record ? AddButton(*record) : nullptr;
        if (!button)
            return;
        // The click comes long after this call, so the handler owns a copy. The pointer it raises
        // leads to that copy, and a listener that needs the record later has to copy it too.
        const BuildingData chosen = *record;
        // Raises the event directly instead of through SetBuilding, which would ask for a save and
        // count the placement.
        button->onClick.AddListener(this, [this, chosen] { OnBuildingSelected.Raise(&chosen, false); });
        if (engine::RectTransform* hand = handTapRectTransform.Get()) {
            // As a child of the button at offset zero, the hand follows wherever the grid puts the
            // button.
            hand->SetParent(button->transform(), false);
            hand->SetAnchoredPosition({0.0f, 0.0f});
            hand->gameObject()->SetActive(true);
        }
        return;
    }
    // Whatever stands on a slot of any tab stays off the grid: two slots of one building would share
    // its room file, and clearing one would wipe the other's room.
    for (const BuildingData& record : table->buildingData) {
        if (std::find(placedBuildings.begin(), placedBuildings.end(), record.sceneName) != placedBuildings.end())
            continue;
        if (engine::Button* button = AddButton(record)) {
            const BuildingData chosen = record;
            button->onClick.AddListener(this, [this, chosen] { SetBuilding(chosen); });
        }
    }
}

void TownBuildingPopup::SetBuilding(const BuildingData& buildingData) {
    OnBuildingSelected.Raise(&buildingData, true);
    ThemeBuildingCounter();
}

// Counts choices made, not buildings standing: nothing here lowers the number. A stored 9 becomes
// 10, is saved at once and reports "building10".
void TownBuildingPopup::ThemeBuildingCounter() {
    engine::SettingsStore* settings = Settings();
    const int n = (settings ? settings->GetInt(BuildingNumber, 0) : 0) + 1;
    if (settings) {
        settings->SetInt(BuildingNumber, n);
        settings->Save();
    }
    buildingCount = n;
    UnlockBuildingAchievement(n);
    engine::Log::Info(std::to_string(n) + " : buildingCount --------------------------- ");
}

// Matches the exact count, so a rising counter reports each of the three steps as it reaches it
// and stays quiet in between.
void TownBuildingPopup::UnlockBuildingAchievement(int value) {
    if (value != 1 && value != 10 && value != 25)
        return;
    GamesServiceManager::ReportAchievement("building" + std::to_string(value));
    engine::Log::Info("Building Achievement Unlock " + std::to_string(value) + " ------------------------------- ");
}

// In the tutorial the base class is not called, so the popup stays open; BackButtonClick takes
// this path as well.
bool TownBuildingPopup::OnBack() {
    if (TutorialRuns())
        return false;
    return UIScreen::OnBack();
}

} // namespace wobo
