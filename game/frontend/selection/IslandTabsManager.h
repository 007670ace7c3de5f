#pragma once

#include "engine/base/Color.h"
#include "engine/base/Json.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "game/core/util/DataAsset.h"
#include "game/frontend/selection/SelectionTabDataSO.h"
#include "game/world/room/IRoomSteps.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace wobo {

class InteractiveSystem;
class SceneTab;
class SelectionUITabButton;
class TabLoadingAnimation;
class TownSelectionScreen;

// The town map's tabs: the first lives in the map scene, every other is a scene of its own, loaded
// additively the first time it is chosen and kept until the map is left. All tabs share one world at
// their own heights; a switch moves the camera there, behind the curtains, and each tab's camera x is
// remembered for the visit.
class IslandTabsManager : public engine::Component, public IRoomSteps {
public:
    // Has the room file keep the shown tab (at type registration).
    static void AddRoomFileSection();
    static constexpr const char* kFirstTabId = "LevelSelection TabForm";
    // Distinct theme tabs opened over all visits for the all-themes achievement.
    static constexpr size_t kAllThemesCount = 7;

    engine::Ref<wobo::TownSelectionScreen> townSelectionScreen;
    DataAssetRef<SelectionTabDataSO> selectionTabDataSo;
    // An inactive button in the scene that the buttons of the further tabs are copied from.
    engine::Ref<SelectionUITabButton> tabButtonTemplate;
    engine::Ref<engine::Transform> tabParentTransform;
    engine::Color selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color unSelectedColor{0.8f, 0.8f, 0.8f, 1.0f};
    engine::Ref<SelectionUITabButton> firstTabButton;
    engine::Ref<SceneTab> firstSceneTab;
    engine::Ref<TabLoadingAnimation> tabLoadingAnimation;
    engine::Ref<InteractiveSystem> iSystem;

    std::map<std::string, float> sceneToCameraPosDictionary;
    std::map<std::string, std::string> loadedSceneTabDictionary;
    std::map<std::string, engine::Ref<engine::GameObject>> sceneToRootObjectDictionary;
    engine::RoutineHandle loadingCoroutine;
    std::string SelectionName;

    SelectionUITabButton* CurrentSelectedUITabButton() const;
    SceneTab* CurrentSceneTab() const;
    bool IsTabLoading() const;

    // The map has loaded: the tabs, the building file, the tab stored in the selection file.
    engine::Routine OnSceneLoad(std::shared_ptr<engine::Json> sceneData);
    // The view moves between heights only with the tabs: it is put at the shown tab's, whatever the
    // selection file said.
    void KeepViewOnShownTab();
    // The map is left: the back button goes up again and the tab scenes are let go.
    engine::Routine OnSceneUnload();

    // Joins the map's room, which runs the steps below and saves the shown tab under "currentSceneTab".
    void Awake() override;
    engine::Routine OnRoomLoading(std::shared_ptr<engine::Json> document) override { return OnSceneLoad(document); }
    void OnRoomCameraPlaced() override { KeepViewOnShownTab(); }
    engine::Routine OnRoomUnloading() override { return OnSceneUnload(); }

    void ToggleIslandToNewSelectionTab(SelectionUITabButton* selectedUITabButton, bool showLoadingScreen);
    void LoadTab(const std::string& screenTabName, bool showLoadingScreen);
    void UpdateCurrentSelectedTab(SelectionUITabButton* selectedUITabButton, bool value = true);
    SelectionUITabButton* GetUITabButtonFromSceneId(const std::string& tabName) const;

private:
    engine::Routine TabLoad(std::string tabName, bool showLoadingScreen);
    void ListenTo(SelectionUITabButton* button, bool curtainsFromValue);
    void NoteVisitedTheme(const std::string& tabName);
    float StoredCameraX(const std::string& tabName, bool& found) const;

    engine::Ref<SelectionUITabButton> currentSelectedUITabButton_;
    engine::Ref<SceneTab> currentSceneTab_;
};

} // namespace wobo
