/*
 * Builds the town map's tab buttons and switches between the tabs, loading their scenes on demand.
 * A toggle change passes through ToggleIslandToNewSelectionTab, which filters it, marks the new
 * button and starts TabLoad; that routine loads or finds the tab's root, moves the camera and
 * enables the tab. Three maps keyed by tab name carry the state between switches: the camera x,
 * the loaded scene's name and the root object. One routine handle serves as the lock that keeps
 * two switches from overlapping. OnSceneLoad has to run first, as it empties the maps, registers
 * the first tab and creates the buttons.
 */
#include "game/frontend/selection/IslandTabsManager.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/frontend/selection/SceneTab.h"
#include "game/frontend/selection/SelectionUITabButton.h"
#include "game/frontend/selection/TabLoadingAnimation.h"
#include "game/frontend/selection/TownSelectionScreen.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/services/games/GamesServiceManager.h"

#include <algorithm>

namespace wobo {

SelectionUITabButton* IslandTabsManager::CurrentSelectedUITabButton() const {
    return currentSelectedUITabButton_.Get();
}

// The shown tab is read back as the map loads (OnSceneLoad).
void IslandTabsManager::AddRoomFileSection() {
    RoomFile::AddSection({
        "currentSceneTab",
        [](InteractiveSystem& room) -> std::optional<engine::Json> {
            // Yields no value when the room has no tab manager or no tab is shown yet.
            IslandTabsManager* tabs = room.Part<IslandTabsManager>();
            SceneTab* tab = tabs ? tabs->CurrentSceneTab() : nullptr;
            return tab ? std::optional<engine::Json>(tab->sceneTabName) : std::nullopt;
        },
        nullptr,
    });
}

void IslandTabsManager::Awake() {
    InteractiveSystem::JoinRoom(*this);
}

SceneTab* IslandTabsManager::CurrentSceneTab() const {
    return currentSceneTab_.Get();
}

// The handle alone is not enough: TabLoad clears it only at its very end, so a routine that
// stopped earlier would leave it set. Asking whether it still runs keeps such a leftover from
// blocking later switches.
bool IslandTabsManager::IsTabLoading() const {
    return loadingCoroutine != engine::RoutineHandle{} && IsRunning(loadingCoroutine);
}

void IslandTabsManager::ListenTo(SelectionUITabButton* button, bool curtainsFromValue) {
    engine::Toggle* toggle = button ? button->toggle.Get() : nullptr;
    if (!toggle)
        return;
    // The listener keeps a Ref rather than the raw pointer, so a button that is gone by the time
    // of the event is skipped.
    engine::Ref<SelectionUITabButton> ref(button);
    toggle->onValueChanged.AddListener(this, [this, ref, curtainsFromValue](bool value) {
        // The listener runs when a toggle goes off as well as on. For the first tab the value also
        // decides about the curtains; the copied buttons always ask for them. An off event from
        // the button that is still current ends at the same-button check.
        if (SelectionUITabButton* tab = ref.Get())
            ToggleIslandToNewSelectionTab(tab, curtainsFromValue ? value : true);
    });
}

engine::Routine IslandTabsManager::OnSceneLoad(std::shared_ptr<engine::Json> sceneData) {
    // What was remembered belongs to one visit of the map, so camera positions and roots from an
    // earlier one must not be found again.
    sceneToCameraPosDictionary.clear();
    loadedSceneTabDictionary.clear();
    sceneToRootObjectDictionary.clear();
    if (GameManager* manager = GameManager::instance.Get())
        manager->MoveUIButtonsDown();

    SelectionUITabButton* first = firstTabButton.Get();
    ListenTo(first, true);
    if (SceneTab* tab = firstSceneTab.Get()) {
        tab->Init(this, kFirstTabId);
        currentSceneTab_ = tab;
        // The first tab is entered as a root but not as a loaded scene, because it lives in the
        // map scene itself. TabLoad therefore never tries to load it, and OnSceneUnload does not
        // unload it separately.
        sceneToRootObjectDictionary[kFirstTabId] = tab->gameObject();
    } else {
        engine::Log::Warning("IslandTabsManager: the map has no first tab; the map shows nothing to switch from");
    }
    UpdateCurrentSelectedTab(first);

    const std::shared_ptr<SelectionTabDataSO> tabs = selectionTabDataSo.Get();
    SelectionUITabButton* source = tabButtonTemplate.Get();
    if (tabs && source) {
        for (const SceneTabDisplayData& record : tabs->sceneTabData) {
            // One button is made per record. The template is inactive, so each copy has to be
            // switched on, and its record must be assigned before the button can be found by scene
            // id. A copy without the button component is left without a listener.
            engine::GameObject* made = engine::Instantiate(*source->gameObject(), tabParentTransform.Get());
            made->SetName(record.sceneId);
            made->SetActive(true);
            SelectionUITabButton* button = made->GetComponent<SelectionUITabButton>();
            if (!button)
                continue;
            // A record without an icon keeps the sprite copied from the template.
            if (engine::UiImage* icon = button->iconImage.Get(); icon && !record.tabIcon.empty())
                icon->SetSprite(AssetLoader::LoadAssetByGUID<engine::Sprite>(record.tabIcon.guid));
            button->sceneTabData = record;
            if (engine::UiImage* bg = button->bgImage.Get())
                bg->color = unSelectedColor;
            ListenTo(button, false);
        }
    } else if (tabs && !tabs->sceneTabData.empty()) {
        engine::Log::Warning("IslandTabsManager: no tab button to copy; only the first tab is offered");
    }

    TownSelectionScreen* town = townSelectionScreen.Get();
    // The town's own loading is finished before a stored tab is opened, and its Init waits until
    // that tab has settled.
    if (town)
        co_await town->OnSceneLoad(iSystem.Get());

    if (sceneData && sceneData->is_object()) {
        const auto stored = sceneData->find("currentSceneTab");
        if (stored != sceneData->end() && stored->is_string() && !stored->get<std::string>().empty()) {
            const std::string id = stored->get<std::string>();
            // The lookup depends on the buttons made above. An unknown id, such as that of a tab
            // since removed from the data, leaves the first tab showing.
            if (SelectionUITabButton* button = GetUITabButtonFromSceneId(id)) {
                ToggleIslandToNewSelectionTab(button, false);
                // Holds the map's loading until the stored tab is in place. If the request was
                // ignored, for instance because the first tab was the stored one, nothing is
                // loading and the wait ends at once.
                co_await engine::WaitWhile{[this] { return IsTabLoading(); }};
            } else {
                engine::Log::Info("IslandTabsManager: the stored tab \"" + id +
                                  "\" is not on the map; it opens on the first tab");
            }
        }
    }
    if (town)
        town->Init();
    co_await engine::NextFrame{};
}

// Picks the scroller level nearest to the shown tab's y. Without a shown tab or a scroller the
// view stays where it is.
void IslandTabsManager::KeepViewOnShownTab() {
    InteractiveSystem* room = iSystem.Get();
    IOScrollingObject* scroller = room ? room->Scroller() : nullptr;
    if (SceneTab* tab = CurrentSceneTab(); tab && scroller)
        scroller->SetMultilevelIndex(scroller->GetNearestLevelIndex(tab->transform()->position().y), true);
}

engine::Routine IslandTabsManager::OnSceneUnload() {
    if (GameManager* manager = GameManager::instance.Get())
        manager->MoveUIButtonsUp();
    if (engine::SceneManager* scenes = engine::SceneManager::Current())
        for (const auto& [id, sceneName] : loadedSceneTabDictionary)
            if (scenes->GetSceneByName(sceneName))
                scenes->UnloadSceneAsync(sceneName);
    co_await engine::NextFrame{};
}

void IslandTabsManager::ToggleIslandToNewSelectionTab(SelectionUITabButton* selectedUITabButton,
                                                      bool showLoadingScreen) {
    // The guards come before any change of state: an ignored request must not recolour a button or
    // overwrite a remembered camera position. Requests are dropped for the current button, during
    // an uncompleted tutorial and while another tab is loading.
    if (!selectedUITabButton || selectedUITabButton == currentSelectedUITabButton_.Get())
        return;
    GameManager* manager = GameManager::instance.Get();
    if (manager && manager->IsTutorialModeActive() && !GameManager::IsTutorialCompleted())
        return;
    if (IsTabLoading())
        return;
    if (TownSelectionScreen* town = townSelectionScreen.Get(); town && town->editMode)
        town->ToggleBuildingEditBtn();
    // This has to precede LoadTab, since it notes the old tab's camera x before TabLoad moves the
    // camera.
    UpdateCurrentSelectedTab(selectedUITabButton);
    LoadTab(selectedUITabButton->sceneTabData.sceneId, showLoadingScreen);
}

void IslandTabsManager::LoadTab(const std::string& screenTabName, bool showLoadingScreen) {
    // Checked again because this method is public and can be called without the guards of
    // ToggleIslandToNewSelectionTab.
    if (IsTabLoading())
        return;
    loadingCoroutine = StartRoutine(TabLoad(screenTabName, showLoadingScreen));
}

void IslandTabsManager::UpdateCurrentSelectedTab(SelectionUITabButton* selectedUITabButton, bool) {
    // The old button is handled before the new one, so passing the current button again still ends
    // with it in the selected colour. The camera x goes under the old tab's name: leave a tab at x
    // = 12.5, and StoredCameraX returns 12.5 on the way back.
    if (SelectionUITabButton* current = currentSelectedUITabButton_.Get()) {
        if (engine::UiImage* bg = current->bgImage.Get())
            bg->color = unSelectedColor;
        InteractiveSystem* room = iSystem.Get();
        if (IOScrollingObject* scroller = room ? room->Scroller() : nullptr)
            sceneToCameraPosDictionary[current->SceneTabName()] = scroller->camPosition.x;
    }
    currentSelectedUITabButton_ = selectedUITabButton;
    if (selectedUITabButton)
        if (engine::UiImage* bg = selectedUITabButton->bgImage.Get())
            bg->color = selectedColor;
}

SelectionUITabButton* IslandTabsManager::GetUITabButtonFromSceneId(const std::string& tabName) const {
    engine::Transform* parent = tabParentTransform.Get();
    if (!parent)
        return nullptr;
    // The search also covers inactive children, so the template is excluded by hand; otherwise a
    // copy source could be returned as a real tab.
    for (SelectionUITabButton* button : parent->gameObject()->GetComponentsInChildren<SelectionUITabButton>(true))
        if (button->gameObject() != parent->gameObject() && button->SceneTabName() == tabName &&
            button != tabButtonTemplate.Get())
            return button;
    return nullptr;
}

// The separate flag is needed because 0 is a valid camera position and cannot stand for "not
// stored".
float IslandTabsManager::StoredCameraX(const std::string& tabName, bool& found) const {
    const auto it = sceneToCameraPosDictionary.find(tabName);
    found = it != sceneToCameraPosDictionary.end();
    return found ? it->second : 0.0f;
}

// The name is taken by value because the routine outlives the call that started it and still needs
// the text after several waits.
engine::Routine IslandTabsManager::TabLoad(std::string tabName, bool showLoadingScreen) {
    TabLoadingAnimation* curtains = showLoadingScreen ? tabLoadingAnimation.Get() : nullptr;
    // The curtains must be fully closed before the camera moves or a scene appears.
    if (curtains)
        co_await curtains->FadeInPanel();
    AnalyticsManager::Builder(EventName::SelectionTabOpened).Add(ParameterName::Category_01, tabName).Send();

    bool firstTime = false;
    // A tab is loaded once per visit; later choices reuse its scene and wait just a frame. The
    // first tab matches neither branch and goes straight to the root lookup.
    if (loadedSceneTabDictionary.count(tabName)) {
        co_await engine::NextFrame{};
    } else if (tabName != kFirstTabId) {
        engine::SceneManager* scenes = engine::SceneManager::Current();
        std::shared_ptr<engine::AsyncOperation> load =
            scenes ? scenes->LoadSceneAsync(tabName, engine::LoadSceneMode::Additive) : nullptr;
        co_await engine::Wait(load);
        engine::Scene* scene = load ? load->scene() : nullptr;
        // A failed load leaves no entry in either map, so choosing the tab again later makes a new
        // attempt. The current scene tab is unchanged and the curtains still open below.
        if (!scene) {
            engine::Log::Error("IslandTabsManager: the tab scene \"" + tabName + "\" could not be loaded");
        } else {
            loadedSceneTabDictionary[tabName] = scene->name();
            if (!scene->rootObjects().empty()) {
                engine::GameObject* root = scene->rootObjects().front();
                sceneToRootObjectDictionary[tabName] = root;
                if (InteractiveSystem* room = iSystem.Get())
                    root->transform()->SetParent(room->transform(), true);
                // Set only when a root was registered just now, so that Init runs once per tab and
                // not on each return to it.
                firstTime = true;
            }
        }
    }

    const auto root = sceneToRootObjectDictionary.find(tabName);
    SceneTab* tab =
        root != sceneToRootObjectDictionary.end() && root->second ? root->second->GetComponent<SceneTab>() : nullptr;
    if (tab) {
        currentSceneTab_ = tab;
        if (firstTime)
            tab->Init(this, tabName);
        InteractiveSystem* room = iSystem.Get();
        IOScrollingObject* scroller = room ? room->Scroller() : nullptr;
        bool stored = false;
        float x = StoredCameraX(tabName, stored);
        // A tab seen before gets the camera back where it was left. On a first visit EnableTab
        // receives the scroller's left limit instead, or 0 without a scroller.
        if (stored) {
            if (scroller)
                scroller->ChangeCameraPosition(x, true);
        } else {
            x = scroller ? scroller->leftLimit : 0.0f;
        }
        tab->EnableTab(x);
    } else if (root != sceneToRootObjectDictionary.end()) {
        engine::Log::Warning("IslandTabsManager: the tab \"" + tabName +
                             "\" has no SceneTab on its root; the shown tab stays");
    }

    if (curtains)
        co_await curtains->FadeOutPanel();
    // Released only after the curtains have opened, so taps during the fade are still ignored by
    // IsTabLoading.
    loadingCoroutine = {};
    NoteVisitedTheme(tabName);
}

void IslandTabsManager::NoteVisitedTheme(const std::string& tabName) {
    if (GameManager::CurrentSceneType == SceneType::SCENE_SELECTION)
        SelectionName = tabName;
    // The first tab is no theme of its own and does not count towards the achievement.
    if (tabName == kFirstTabId)
        return;
    GameManager* manager = GameManager::instance.Get();
    std::shared_ptr<GameSceneDataScriptable> data = manager ? manager->GameSceneData() : nullptr;
    if (!data)
        return;
    std::vector<std::string>& visited = data->ThemeVisitedDataName;
    // Each name is counted once, so returning to a theme neither saves nor reports again.
    if (std::find(visited.begin(), visited.end(), tabName) != visited.end())
        return;
    visited.push_back(tabName);
    data->SaveVisitedScenes();
    engine::Log::Info(tabName + " : SelectionScreen -------------------------- ");
    engine::Log::Info(std::to_string(visited.size()) + " : Total Scene Count ----------------------------- ");
    // Equality makes the report happen on the one push that raises the count from 6 to 7; an
    // eighth name would not report again.
    if (visited.size() == kAllThemesCount) {
        engine::Log::Info("Achievement Unlock all --------------------------- ");
        GamesServiceManager::ReportAchievement("allThemes");
    }
}

} // namespace wobo
