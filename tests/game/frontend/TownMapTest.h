/*
 * Builds a small town map out of scene, asset and template text and drives it as a player would.
 * ExtraContent supplies the files, which refer to one another by GUIDs worked out from their place
 * in the bundle, and SetUp adds the popup screen, the scene data and the games service to the
 * running manager. A test opens the map, presses tab buttons and looks up slots through helpers
 * that search the loaded map scene afresh, and it reads or writes the saved files directly. Settle
 * ties these together: it runs frames until neither the scene builder nor the tab manager is
 * loading.
 */
#pragma once

#include "engine/object/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "game/core/game/GameSceneDataScriptable.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/core/screens/ScreenManager.h"
#include "game/core/storage/StorageManager.h"
#include "game/frontend/selection/IslandTabsManager.h"
#include "game/frontend/selection/SceneTab.h"
#include "game/frontend/selection/SelectionUITabButton.h"
#include "game/frontend/selection/TownBuildingPopup.h"
#include "game/frontend/selection/TownBuildingSelector.h"
#include "game/frontend/selection/TownSelectionScreen.h"
#include "game/services/games/GamesServiceManager.h"
#include "sdk/ServicesConfig.h"
#include "tests/game/core/game/CoreGameTest.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace wobo::test {

// A town map of three tabs, written as scene files: the first tab (two empty slots) in the scene
// "TownMap", the tab scenes "Tab_B" at y -20 and "Tab_C" at y -40 (one slot each), and "Tab_Bare",
// whose root has no SceneTab. The buildings Bakery, Cottage and Cafe; the town selector popup.
class TownMapTest : public CoreGameTest {
protected:
    // Serves as the scene name to load, the sceneId in the configuration and the name map() looks
    // up, so the three have to stay the same.
    static constexpr const char* kMap = "TownMap";

    // The order counts: Towns is place 5, Tabs is 6 and TownSelector is 7, and GuidOf(5),
    // GuidOf(6) and guids[7] rely on it. A file added ahead of these would make the references
    // point at the wrong content; new files belong at the end.
    std::vector<std::pair<std::string, std::string>> ExtraContent() override {
        // The fixture's own five scenes come first: these are guids[5] onwards.
        return {
            {"Towns.asset.json", R"({"type": "TownSelectorScriptable", "fields": {
                "buildingData": [
                  {"sceneName": "Bakery", "islandName": "Kitchen_MH", "townNames": "RoomCraft"},
                  {"sceneName": "Cottage", "islandName": "Bedroom_MH", "townNames": "RoomCraft"},
                  {"sceneName": "Cafe", "islandName": "Kitchen_MH", "townNames": "RoomCraft"}],
                "tutorialBuildingData": {"sceneName": "TutorialFlat", "islandName": "Apartment"},
                "tutorialGardenData": {"sceneName": "TutorialGarden", "islandName": "Garden"}}})"},
            {"Tabs.asset.json", R"({"type": "SelectionTabDataSO", "fields": {"sceneTabData": [
                {"sceneId": "Tab_B"}, {"sceneId": "Tab_C"}, {"sceneId": "Tab_Bare"}]}})"},
            {"TownSelector.template.json", PopupTemplate()},
            {"TownMap.scene.json", MapScene()},
            {"Tab_B.scene.json", TabScene("Tab_B", -20.0f)},
            {"Tab_C.scene.json", TabScene("Tab_C", -40.0f)},
            {"Tab_Bare.scene.json", R"({"name": "Tab_Bare", "objects": [{"name": "Bare", "position": [0, -60, 0]}]})"},
        };
    }

    void SetUp() override {
        CoreGameTest::SetUp();
        // The popup's canvas hangs below the manager. The map scene has a separate object of the
        // same name that holds the tab bar.
        engine::GameObject* canvasObject = engine::GameObject::CreateChild("Canvas", manager->transform());
        engine::RectTransform::Ensure(canvasObject);
        screens = manager->gameObject()->AddComponent<ScreenManager>();
        // Place 7 of the bundle is the TownSelector template, which makes it the screen found
        // under that name.
        screens->screens = {{"TownSelector", guids[7]}};
        screens->Init(canvasObject->AddComponent<engine::Canvas>());
        manager->screenManager = screens;
        gameData = std::make_shared<GameSceneDataScriptable>();
        manager->gameSceneData = DataAssetRef<GameSceneDataScriptable>(gameData);
        // The ids are in place before the GamesServiceManager component is made. The achievement
        // test looks for these same id texts in the settings to see what was unlocked.
        sdk::ServicesConfig::Get().Set("gamesServices.ids",
                                       engine::Json::parse(R"({"allThemes": "achievement_all_themes",
            "building1": "achievement_building_1", "building10": "achievement_building_10",
            "building25": "achievement_building_25"})"));
        engine::GameObject::Create("GamesServiceManager")->AddComponent<GamesServiceManager>();
        Step();
    }

    // The GUID WriteBundle gives the file at that place of the bundle.
    static std::string GuidOf(int index) {
        // Room for 32 hexadecimal digits and the closing zero. Places count from 0 but GUIDs from
        // 1, so place 5 becomes 31 digits of padding and value that end in 06, or 32 digits in
        // all, with 6 as the last.
        char guid[33];
        std::snprintf(guid, sizeof guid, "%032x", index + 1);
        return guid;
    }

    // --- the content --------------------------------------------------------------------------------
    static std::string Slot(int id, const std::string& name, float x, float y) {
        // Writes a slot with no building: it has no scene name, and its town is "Blank". What
        // later stands on it comes from building.json or from a choice in the popup.
        std::ostringstream s;
        s << R"({"id": )" << id << R"(, "name": ")" << name << R"(", "position": [)" << x << ", " << y
          << R"(, 0], "components": [{"type": "BoxCollider2D", "fields": {"size": [3, 3]}}, {"type": "SpriteRenderer"},
               {"type": "TownBuildingSelector", "fields": {"townNames": "Blank", "createMode": true}}]})";
        return s.str();
    }

    static std::string TabScene(const std::string& id, float y) {
        std::ostringstream s;
        // The id names both the scene and its root object, and the root carries the SceneTab. The
        // slot's node is plainly "Slot 1" here as on the first tab; the tests find it as
        // "Tab_B_Slot 1", so the tab's name keeps the two apart.
        s << R"({"name": ")" << id << R"(", "objects": [{"name": ")" << id << R"(", "position": [0, )" << y
          << R"(, 0], "components": [{"type": "BoxCollider2D", "fields": {"size": [40, 10]}}, {"type": "SceneTab"}],
               "children": [{"name": "Selection", "components": [{"type": "BoxCollider2D"},
                   {"type": "SceneSelectionScreen"}], "children": [)"
          << Slot(10, "Slot 1", -5.0f, y - 1.0f) << "]}]}]}";
        return s.str();
    }

    // The toggle and the background image sit on the button's own object, so both references carry
    // the button's own id. The template is written inactive and with an empty tabId.
    static std::string TabButton(int id, const std::string& name, const std::string& tabId, bool active) {
        std::ostringstream s;
        s << R"({"id": )" << id << R"(, "name": ")" << name << R"(", "active": )" << (active ? "true" : "false")
          << R"(, "layer": "UI", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [120, 120]}},
              {"type": "Image"}, {"type": "Toggle"},
              {"type": "SelectionUITabButton", "fields": {"toggle": {"ref": )"
          << id << R"(}, "bgImage": {"ref": )" << id << R"(}, "sceneTabData": {"sceneId": ")" << tabId << R"("}}}]})";
        return s.str();
    }

    // References go by the ids in this text, and some point ahead: the room (1) names the scroller
    // (900) and the tab manager (50) before either is written. Tab 20, bar 60, template 61 and
    // first button 62 are tied together in the IslandTabsManager. The camera tracks -40, -20 and 0
    // are the heights of Tab_C, Tab_B and the first tab. A camera of size 5 sees 10 units in
    // height, as much as a tab's box, so tabs 20 apart do not share a view.
    std::string MapScene() const {
        std::ostringstream s;
        s << R"({"name": "TownMap", "objects": [
            {"id": 1, "name": "Room", "components": [
                {"type": "BoxCollider2D", "fields": {"size": [40, 10]}},
                {"type": "InteractiveSystem", "fields": {"multilevelCameraTracks": [-40, -20, 0],
                    "scrollingListner": {"ref": 900}, "islandTabsManager": {"ref": 50}}}],
             "children": [
                {"name": "Main Camera", "position": [0, 0, -50], "components": [
                    {"type": "Camera", "fields": {"orthographicSize": 5}}]},
                {"id": 900, "name": "ScrollingObject", "position": [0, 0, 100], "components": [
                    {"type": "BoxCollider2D"}, {"type": "IOScrollingObject", "fields": {"lockY": true}}]},
                {"id": 20, "name": "LevelSelection TabForm", "components": [
                    {"type": "BoxCollider2D", "fields": {"size": [40, 10]}}, {"type": "SceneTab"},
                    {"type": "TownSelectionScreen", "fields": {"data": ")"
          << GuidOf(5) << R"("}}],
                 "children": [{"name": "Selection", "components": [{"type": "BoxCollider2D"},
                     {"type": "SceneSelectionScreen"}], "children": [)"
          << Slot(21, "Slot 1", -5.0f, -1.0f) << ", " << Slot(22, "Slot 2", 5.0f, -1.0f) << R"(]}]},
                {"id": 50, "name": "Tabs", "components": [{"type": "IslandTabsManager", "fields": {
                    "townSelectionScreen": {"ref": 20}, "selectionTabDataSo": ")"
          << GuidOf(6) << R"(",
                    "tabButtonTemplate": {"ref": 61}, "tabParentTransform": {"ref": 60},
                    "firstTabButton": {"ref": 62}, "firstSceneTab": {"ref": 20}, "iSystem": {"ref": 1},
                    "selectedColor": "FFFFFFFF", "unSelectedColor": "808080FF"}}]}]},
            {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
                {"id": 60, "name": "TabBar", "layer": "UI", "components": [{"type": "RectTransform"}], "children": [)"
          << TabButton(62, "LevelSelection TabForm", "LevelSelection TabForm", true) << ", "
          << TabButton(61, "Template", "", false) << "]}]}]}";
        return s.str();
    }

    // The card (2) is inactive and stands beside the grid (3), not in it, so a list of the grid's
    // children leaves the pattern out. The popup's data is the same place 5 the map's
    // TownSelectionScreen uses, so both work from one list of buildings.
    static std::string PopupTemplate() {
        // Assigned in file order, one a file, counting from 1.
        return R"({"root": {"id": 1, "name": "TownSelector", "layer": "UI", "components": [
            {"type": "RectTransform"}, {"type": "TownBuildingPopup", "fields": {
                "building": {"ref": 2}, "grid": {"ref": 3}, "data": ")" +
               GuidOf(5) + R"("}}],
            "children": [
              {"id": 3, "name": "Grid", "layer": "UI", "components": [{"type": "RectTransform"}]},
              {"id": 2, "name": "Card", "active": false, "layer": "UI", "components": [
                  {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
               "children": [{"name": "Picture", "layer": "UI", "components": [{"type": "RectTransform"},
                   {"type": "Image"}]}]}]}})";
    }

    // --- driving it ---------------------------------------------------------------------------------
    static ConfigNode MapNode() {
        // Makes a new node for each call, so nothing a visit writes into its configuration reaches
        // the next visit.
        return std::make_shared<engine::Json>(engine::Json{{"nextSceneType", "SCENE_SELECTION"}, {"sceneId", kMap}});
    }
    // Opens the map and waits until it and its restore have settled.
    bool OpenMap() {
        // False means that the load failed or that the loaded scene has no IslandTabsManager;
        // tests assert on it because the helpers below need an open map.
        if (!LoadAndWait(kMap, MapNode()))
            return false;
        Settle();
        return tabs() != nullptr;
    }
    // Leaves the map for the home screen, as back would.
    bool LeaveMap() { return LoadAndWait("HomeScreen", nullptr); }
    void Settle(int maxFrames = 600) {
        // tabs() is asked again on each round, because the map may appear or go away while frames
        // run. Running out of frames is not reported; the caller's own checks have to show it.
        for (int i = 0; i < maxFrames && (builder->isLoading || (tabs() && tabs()->IsTabLoading())); ++i)
            Step();
        // Two more frames run even when nothing was loading, so what a finished load leaves for
        // the next frame has happened too.
        Step(2);
    }

    // The lookups below build on this one: without the map scene, tabs(), town(), room() and
    // scroller() give null and CurrentTab() gives an empty text.
    engine::Scene* map() { return engine().scenes().GetSceneByName(kMap); }
    IslandTabsManager* tabs() { return map() ? map()->FindComponent<IslandTabsManager>() : nullptr; }
    TownSelectionScreen* town() { return map() ? map()->FindComponent<TownSelectionScreen>() : nullptr; }
    InteractiveSystem* room() { return map() ? map()->FindComponent<InteractiveSystem>() : nullptr; }
    IOScrollingObject* scroller() { return room() ? room()->Scroller() : nullptr; }
    // Unlike the lookups above, this one and SlotNamed do not check for a missing map, so they
    // need OpenMap to have succeeded.
    SelectionUITabButton* Button(const std::string& id) { return tabs()->GetUITabButtonFromSceneId(id); }
    std::string CurrentTab() {
        SceneTab* tab = tabs() ? tabs()->CurrentSceneTab() : nullptr;
        return tab ? tab->sceneTabName : "";
    }
    // The slot of that node name on the tabs known in this visit.
    TownBuildingSelector* SlotNamed(const std::string& nodeName) {
        // Compares GetNodeName, the same key building.json uses, not the object's name: "Slot 1"
        // for the first tab, "Tab_B_Slot 1" for Tab_B. A tab not yet opened in this visit has no
        // slots here, and the result is null.
        for (TownBuildingSelector* slot : room()->gameObject()->GetComponentsInChildren<TownBuildingSelector>(true))
            if (slot->GetNodeName() == nodeName)
                return slot;
        return nullptr;
    }
    // A press of the tab button, as a child's finger gives it.
    void Press(const std::string& id) {
        engine::Toggle* toggle = Button(id)->toggle.Get();
        // Flips the toggle, so a press on a button that is already on turns it off. It returns
        // without waiting for the tab to load; SwitchTo adds the wait.
        toggle->SetIsOn(!toggle->isOn());
    }
    void SwitchTo(const std::string& id) {
        Press(id);
        Settle();
    }

    std::string StoredText(const std::string& file) {
        // Reads the file itself and gives its text unchanged, which lets a test prove that nothing
        // was rewritten. A missing file reads as an empty text.
        std::ifstream in(dataDir() + "/Storage/" + file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    engine::Json Stored(const std::string& file) {
        // A missing file and one that does not parse both give a default value, so a test about
        // broken files has to compare StoredText instead.
        return engine::ParseJson(StoredText(file)).value_or(engine::Json());
    }
    // A failed assertion here ends this helper, not the test that called it.
    void Store(const std::string& file, const std::string& text) { ASSERT_TRUE(StorageManager::Write(file, text)); }

    // A component on the manager's object; the fixture just points to it.
    ScreenManager* screens = nullptr;
    std::shared_ptr<GameSceneDataScriptable> gameData;
};

} // namespace wobo::test
