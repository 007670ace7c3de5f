#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/game/IslandNames.h"
#include "game/world/objects/IObject.h"

#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace wobo {

class SceneSelectionItem;
class WoboGlobeUrl;

// Groups the items of one selection and carries the buttons that open the creators. It never moves.
class SceneSelectionScreen : public IObject {
public:
    static constexpr const char* kAbTestKey = "selection_buildings";
    static constexpr const char* kDefaultAbBuilding = "DefaultBuilding";

    // Every item below the screen, collected at Init.
    std::vector<engine::Ref<SceneSelectionItem>> sceneSelectionItems;
    // The slot the tutorial builds on (a building slot of the town map).
    engine::Ref<SceneSelectionItem> tutorialItem;
    // Cross-promotion objects of the selection, switched off during the tutorial.
    std::vector<engine::Ref<WoboGlobeUrl>> moreAppsBuilding;
    engine::Ref<engine::Button> ccButton;
    engine::Ref<engine::GameObject> objectCreatorButton;
    // Alternative buildings of which one is shown.
    std::vector<engine::Ref<engine::GameObject>> ABTestBuildings;

    void Init() override;
    void IUpdate() override {}

    // Opens item as a tap at its own position with pointer 0 would.
    void ChangeScene(SceneSelectionItem* item);
    void LoadCharacterCreatorScene();
    void LoadObjectCreatorScene();
    void LoadWallpaperCreatorScene();
    void LoadFeedback();

    // --- for the tutorial ---------------------------------------------------------------------------
    SceneSelectionItem* GetSelectionItem(IslandNames islandName) const;
    void SetApartmentActiveForTutorial(IslandNames islandNames);
    void SetPlusModeActiveForTutorial();

private:
    void ChooseAbBuilding();
};

} // namespace wobo
