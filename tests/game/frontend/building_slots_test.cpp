/*
 * Checks how buildings get onto the town map's slots, how they are kept in building.json and how
 * they come off again. A test taps a slot, reads or chooses from the popup's grid, then compares
 * the slot, the saved file and the room files with each other. Several tests write the files
 * before opening the map, because the slots take up their saved buildings on opening. Others cover
 * edit mode, the tutorial and the placement achievements.
 */
#include "tests/game/frontend/TownMapTest.h"

#include "engine/render/Shader.h"
#include "engine/ui/Button.h"
#include "game/frontend/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wobo::test {
namespace {

class BuildingSlotsTest : public TownMapTest {
protected:
    // Taps the slot of that node name; gives the popup it opened.
    TownBuildingPopup* TapSlot(const std::string& nodeName) {
        TownBuildingSelector* slot = SlotNamed(nodeName);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and null returned by hand.
        EXPECT_NE(slot, nullptr) << nodeName;
        if (!slot)
            return nullptr;
        // The tap has to be accepted even in edit mode, where it opens nothing.
        EXPECT_TRUE(slot->OnTap(slot->transform()->position().xy(), 0));
        // Null when no screen is open or when it is some other screen. The edit mode test counts
        // on this null; Offered, on the other hand, needs a real popup.
        return dynamic_cast<TownBuildingPopup*>(ScreenManager::CurrentScreen());
    }
    // The buildings the popup offers, in grid order.
    static std::vector<std::string> Offered(TownBuildingPopup* popup) {
        std::vector<std::string> names;
        for (engine::Transform* child : popup->grid->children())
            names.push_back(child->gameObject()->name());
        return names;
    }
    // Chooses a building in the open popup and waits for it to stand on its slot.
    void Choose(TownBuildingPopup* popup, const std::string& building) {
        ASSERT_NE(popup, nullptr);
        for (engine::Transform* child : popup->grid->children())
            if (child->gameObject()->name() == building) {
                child->gameObject()->GetComponent<engine::Button>()->Invoke();
                Step(30);
                // Leaves the loop at once: the choice closes the popup whose children it is
                // walking through.
                return;
            }
        FAIL() << building << " is not offered";
    }
    // A tap that opened no popup passes null on, and Choose reports it.
    void Place(const std::string& nodeName, const std::string& building) { Choose(TapSlot(nodeName), building); }
    // What a "yes" to the delete question does.
    void Delete(const std::string& nodeName) {
        TownBuildingSelector* slot = SlotNamed(nodeName);
        // The slot is cleared first, and RoomFile is asked of the cleared slot, so it must still
        // name the room at that point. With two slots on one room, the file has to stay until the
        // second of them is cleared.
        slot->SetAsSlot();
        SceneSelectionItem::DeleteRoomFiles(slot->RoomFile());
    }
    bool RoomFileExists(const std::string& name) {
        return StorageManager::IsFileExist("custom_rooms/" + name + ".json");
    }
};

TEST_F(BuildingSlotsTest, ABuildingPlacedOnTheFirstTabIsKeptUnderTheSlotNameAndOffered_NoMore) {
    ASSERT_TRUE(OpenMap());
    TownBuildingPopup* popup = TapSlot("Slot 1");
    ASSERT_NE(popup, nullptr);
    // The order is that of buildingData in the town asset; the two tutorial buildings are not part
    // of the normal offer.
    EXPECT_EQ(Offered(popup), (std::vector<std::string>{"Bakery", "Cottage", "Cafe"}));
    Choose(popup, "Bakery");
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr) << "choosing closes the selector";
    // Compares the whole file, so an extra entry for the untouched slot would fail as well.
    EXPECT_EQ(Stored("building.json"), engine::Json::parse(R"({"Slot 1": {"scene": "Bakery"}})"));
    TownBuildingSelector* slot = SlotNamed("Slot 1");
    EXPECT_FALSE(slot->IsEmptySlot());
    EXPECT_EQ(slot->sceneName, "Bakery");
    EXPECT_EQ(slot->islandName, IslandNames::Kitchen_MH);
    EXPECT_EQ(slot->path, "custom_rooms/");
    EXPECT_TRUE(log.Contains("1 : buildingCount"));

    // Bakery now stands on the first slot and drops out, while the other two keep their order.
    EXPECT_EQ(Offered(TapSlot("Slot 2")), (std::vector<std::string>{"Cottage", "Cafe"}));
    ScreenManager::OnBack();
    Step();
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr) << "back closes the selector";
}

TEST_F(BuildingSlotsTest, AnotherTabKeysItsSlotsByTabAndBothStandOnReopening) {
    ASSERT_TRUE(OpenMap());
    Place("Slot 1", "Bakery");
    SwitchTo("Tab_B");
    Place("Tab_B_Slot 1", "Cottage");
    EXPECT_EQ(Stored("building.json"),
              engine::Json::parse(R"({"Slot 1": {"scene": "Bakery"}, "Tab_B_Slot 1": {"scene": "Cottage"}})"));

    // Reopens once on each tab, since a slot has to regain its building both on the tab the map
    // opens with and on one reached later.
    for (const char* opensOn : {"Tab_B", "LevelSelection TabForm"}) {
        SCOPED_TRACE(opensOn);
        ASSERT_TRUE(LeaveMap());
        Store("TownMap.json", std::string(R"({"currentSceneTab": ")") + opensOn + "\"}");
        // The positions are reached through the class, not through a scroller of the closed map,
        // so they are emptied by hand before the map opens again.
        IOScrollingObject::CamPositions().clear();
        ASSERT_TRUE(OpenMap());
        EXPECT_EQ(SlotNamed("Slot 1")->sceneName, "Bakery");
        // Opened on the first tab, the map does not yet know Tab_B's slots, and looking one up
        // would give null.
        if (CurrentTab() != "Tab_B")
            SwitchTo("Tab_B");
        EXPECT_EQ(SlotNamed("Tab_B_Slot 1")->sceneName, "Cottage");
    }
}

TEST_F(BuildingSlotsTest, ABuildingStandingOnAnyTabIsOfferedNowhereElse) {
    // Cafe stands on a tab this visit never opens: the selector still knows it from the file.
    Store("building.json", R"({"Tab_C_Slot 1": {"scene": "Cafe"}})");
    ASSERT_TRUE(OpenMap());
    Place("Slot 1", "Bakery");
    SwitchTo("Tab_B");
    // Of the three buildings, Cafe is taken by the file and Bakery by this visit's placement,
    // which leaves Cottage.
    EXPECT_EQ(Offered(TapSlot("Tab_B_Slot 1")), (std::vector<std::string>{"Cottage"}));
}

TEST_F(BuildingSlotsTest, DeletingABuildingClearsItsSlotItsEntryAndItsRoom) {
    Store("building.json", R"({"Slot 1": {"scene": "Bakery"}, "Slot 2": {"scene": "Cafe"}})");
    // Both buildings get a room file, so the test can tell the deletion of one room from the
    // deletion of all.
    Store("custom_rooms/Bakery.json", R"({"items": []})");
    Store("custom_rooms/Cafe.json", R"({"items": []})");
    ASSERT_TRUE(OpenMap());
    town()->ToggleBuildingsEditMode();
    EXPECT_TRUE(SlotNamed("Slot 1")->editMode);
    Delete("Slot 1");
    EXPECT_EQ(Stored("building.json"), engine::Json::parse(R"({"Slot 2": {"scene": "Cafe"}})"));
    EXPECT_FALSE(RoomFileExists("Bakery"));
    EXPECT_TRUE(RoomFileExists("Cafe"));
    TownBuildingSelector* slot = SlotNamed("Slot 1");
    EXPECT_TRUE(slot->IsEmptySlot());
    EXPECT_FALSE(slot->editMode) << "a cleared slot leaves edit mode";
    // Turns edit mode off again for the whole map, because a tap in edit mode opens no popup.
    town()->ToggleBuildingsEditMode();
    EXPECT_EQ(Offered(TapSlot("Slot 1")), (std::vector<std::string>{"Bakery", "Cottage"}))
        << "a deleted building is offered again";
}

TEST_F(BuildingSlotsTest, ClearingOneOfTwoSlotsThatShareARoomKeepsTheOthersRoom) {
    // A file from before a building stood on one slot only.
    Store("building.json", R"({"Slot 1": {"scene": "Bakery"}, "Slot 2": {"scene": "Bakery"}})");
    // The item gives the shared room some content, as a room in use would have.
    Store("custom_rooms/Bakery.json", R"({"items": [{"guid": "kept"}]})");
    ASSERT_TRUE(OpenMap());
    town()->ToggleBuildingsEditMode();
    Delete("Slot 1");
    EXPECT_EQ(Stored("building.json"), engine::Json::parse(R"({"Slot 2": {"scene": "Bakery"}})"));
    // Slot 2 still names Bakery in building.json, so its room has to outlive the first deletion.
    EXPECT_TRUE(RoomFileExists("Bakery"));
    EXPECT_EQ(SlotNamed("Slot 2")->sceneName, "Bakery");
    Delete("Slot 2");
    EXPECT_FALSE(RoomFileExists("Bakery")) << "the last slot of a room takes it along";
}

TEST_F(BuildingSlotsTest, UnusableFilesAndEntriesLeaveSlotsEmptyAndTheFileAsItWas) {
    struct Case {
        const char* what;
        const char* file;
    };
    const Case cases[] = {
        {"not JSON", "{\"Slot 1\": "},
        {"not an object", "[1, 2]"},
        {"an unknown building", R"({"Slot 1": {"scene": "Castle"}})"},
        {"an entry without a scene", R"({"Slot 1": {"name": "Bakery"}})"},
        {"an entry that is no object", R"({"Slot 1": 5})"},
        {"a scene that is no text", R"({"Slot 1": {"scene": 7}})"},
    };
    // The file is written while the map is closed, and the map is left at the end of the round, so
    // the next case is read by a fresh opening.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store("building.json", c.file);
        ASSERT_TRUE(OpenMap());
        EXPECT_TRUE(SlotNamed("Slot 1")->IsEmptySlot());
        // Compares the raw text: Stored would turn the broken file into a default value and hide a
        // change.
        EXPECT_EQ(StoredText("building.json"), c.file) << "nothing is written over it just by looking";
        ASSERT_TRUE(LeaveMap());
    }
}

TEST_F(BuildingSlotsTest, TheFirstTenthAndTwentyFifthPlacementsUnlockTheirAchievements) {
    // The counter needs no map or grid, so a popup on a bare object will do.
    auto* popup = engine::GameObject::Create("Popup")->AddComponent<TownBuildingPopup>();
    struct Case {
        int count;
        const char* achievement;
    };
    // The 11 shows that a count past a milestone unlocks nothing again.
    const Case cases[] = {
        {1, "achievement_building_1"}, {10, "achievement_building_10"}, {11, nullptr}, {25, "achievement_building_25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Seeds one less than the wanted count: for the tenth placement 9 is stored, and the call
        // below makes it 10.
        engine().settings().SetInt(TownBuildingPopup::BuildingNumber, c.count - 1);
        // Unlocks of the case before would otherwise still read as 1.
        for (const char* id : {"achievement_building_1", "achievement_building_10", "achievement_building_25"})
            engine().settings().DeleteKey(id);
        popup->ThemeBuildingCounter();
        EXPECT_EQ(popup->buildingCount, c.count);
        EXPECT_EQ(engine().settings().GetInt(TownBuildingPopup::BuildingNumber), c.count);
        // Looks at all three ids, so the tenth placement must set its own and leave the first and
        // the twenty-fifth at 0.
        for (const char* id : {"achievement_building_1", "achievement_building_10", "achievement_building_25"})
            EXPECT_EQ(engine().settings().GetInt(id, 0), c.achievement && std::string(id) == c.achievement ? 1 : 0)
                << id;
    }
}

TEST_F(BuildingSlotsTest, TheTutorialOffersItsOwnBuildingWritesNothingAndHoldsThePopup) {
    ASSERT_TRUE(OpenMap());
    auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<TutorialSystem>();
    tutorial->isGameTutorialActive = true;
    // Set after the map is open, so the tutorial governs the taps that follow and not the opening.
    manager->CurrentTutorialSystem = tutorial;
    struct Case {
        const char* setting;
        const char* building;
    };
    // "TutorialGarden" selects the garden; the other setting gives the flat.
    const Case cases[] = {{"TutorialGarden", "TutorialGarden"}, {"DefaultBuilding", "TutorialFlat"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        engine().settings().SetString(TownBuildingPopup::kTutorialBuildingKey, c.setting);
        TownBuildingPopup* popup = TapSlot("Slot 1");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Offered(popup), std::vector<std::string>{c.building});
        EXPECT_FALSE(ScreenManager::OnBack()) << "back does not close it during the tutorial";
        EXPECT_EQ(ScreenManager::CurrentScreen(), popup);
        // Back is refused here, so the popup is closed directly and the next case gets a new one.
        ScreenManager::SetScreen(nullptr);
        Step();
    }
    // The setting is still "DefaultBuilding" from the last case, which is why the flat is on
    // offer.
    Place("Slot 1", "TutorialFlat");
    EXPECT_EQ(SlotNamed("Slot 1")->sceneName, "TutorialFlat");
    EXPECT_FALSE(StorageManager::IsFileExist("building.json")) << "the tutorial's building is not kept";
    EXPECT_EQ(engine().settings().GetInt(TownBuildingPopup::BuildingNumber, 0), 0);
}

TEST_F(BuildingSlotsTest, EditModeTintsTheMapGreyAndASwitchOfTabLeavesItBackToWhite) {
    Store("building.json", R"({"Slot 1": {"scene": "Bakery"}})");
    ASSERT_TRUE(OpenMap());
    EXPECT_EQ(engine::Shader::GetGlobalColor(TownSelectionScreen::EditModeTint), (engine::Color{1, 1, 1, 1}));
    town()->ToggleBuildingsEditMode();
    EXPECT_TRUE(SlotNamed("Slot 1")->editMode);
    EXPECT_FALSE(SlotNamed("Slot 2")->TouchCollider()->enabled()) << "an empty slot cannot be tapped in edit mode";
    // The tint fades over several frames; 120 of them are two seconds at 60 a second, and the
    // check allows a small remainder.
    Step(120);
    const engine::Color grey = engine::Shader::GetGlobalColor(TownSelectionScreen::EditModeTint);
    EXPECT_NEAR(grey.r, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(grey.a, 1.0f);
    TownBuildingPopup* none = TapSlot("Slot 1");
    EXPECT_EQ(none, nullptr) << "a tap in edit mode opens nothing";

    // The switch alone has to end edit mode: nothing toggles it back here, yet both slots must be
    // restored, including the empty one's collider.
    SwitchTo("Tab_B");
    EXPECT_FALSE(town()->editMode);
    EXPECT_FALSE(SlotNamed("Slot 1")->editMode);
    EXPECT_TRUE(SlotNamed("Slot 2")->TouchCollider()->enabled());
    Step(120);
    EXPECT_NEAR(engine::Shader::GetGlobalColor(TownSelectionScreen::EditModeTint).r, 1.0f, 0.01f);
}

} // namespace
} // namespace wobo::test
