#pragma once

#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "game/core/screens/UIScreen.h"
#include "game/core/util/DataAsset.h"
#include "game/frontend/selection/TownSelectorScriptable.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class Transform;
} // namespace engine

namespace wobo {

class SelectionUITabButton;

// The town selector: a grid of the buildings a slot may take. Choosing one builds it and counts the
// placement towards the building achievements; during the tutorial only the tutorial's building is
// offered and the popup stays until it is chosen.
class TownBuildingPopup : public UIScreen {
public:
    static constexpr const char* BuildingNumber = "BuildingNumber";
    static constexpr const char* kTutorialBuildingKey = "tutorial_building";

    DataAssetRef<TownSelectorScriptable> data;
    engine::Ref<engine::Button> building;
    engine::Ref<engine::Transform> grid;
    engine::Ref<engine::RectTransform> handTapRectTransform;
    // The chosen building, and whether its placement is written to the building file.
    engine::Event<const BuildingData*, bool> OnBuildingSelected;
    std::vector<std::string> placedBuildings;
    engine::Ref<SelectionUITabButton> currentSelectedUITabButton;
    int buildingCount = 0;

    // Fills the grid: every building not standing on the map yet, or the tutorial's one.
    void SetPlacedBuildingData(std::vector<std::string> list);
    void SetBuilding(const BuildingData& buildingData);
    void ThemeBuildingCounter();
    void UnlockBuildingAchievement(int value);
    void BackButtonClick() { OnBack(); }

    void Init() override {}
    void OnEnter(UIScreen*) override {}
    void UIUpdate() override {}
    bool OnBack() override;

    // The tutorial's building for the stored "tutorial_building".
    const BuildingData* TutorialBuilding() const;

private:
    engine::Button* AddButton(const BuildingData& record);
};

} // namespace wobo
