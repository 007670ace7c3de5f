/*
 * Drives selection items and selection screens inside a running engine and checks what taps, edit
 * mode, resets, deletes and the tutorial leave behind. The usual path is to open the selection
 * scene, build an item or screen, clear the log, act on it, and then compare the active scene, the
 * node held by the builder, the log and the room files with the expected values. Items get their
 * fields before their creation step runs, because that step already reads them. Settings outlive a
 * single round, so rounds that store one delete it again. One fixture supplies the item helpers,
 * and the fixtures for room files and for screens build on it.
 */
#include "tests/game/frontend/SelectionTest.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/core/storage/StorageManager.h"
#include "game/frontend/selection/LevelSelectionItem.h"
#include "game/frontend/selection/SceneSelectionItem.h"
#include "game/frontend/selection/SceneSelectionScreen.h"
#include "game/frontend/selection/TownSelectionScreen.h"
#include "game/frontend/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace wobo::test {
namespace {

// An item that counts the slot clearing a building slot would do.
struct CountingItem : SceneSelectionItem {
    // A confirmed delete raises this by one even when there are no files left to remove, while a
    // confirmed reset leaves it at 0.
    int slotClears = 0;
    void SetAsSlot() override { ++slotClears; }
};

// Supplies the two set-ups that need care with order or clean-up: a room item whose fields must be
// in place early, and a running tutorial that has to be taken away again.
class RoomSelectionTest : public SelectionTest {
protected:
    // The fields are filled in the callback, ahead of the item's creation step. That step switches
    // a ready-made item off when its scene is not in the build, so sceneName and createMode have
    // to be right by then. The town is fixed, which is why the expected nodes of the tap test read
    // "townName":"Mansion".
    SceneSelectionItem* MakeItem(std::string scene, IslandNames island, bool createMode) {
        return Make<SceneSelectionItem>("Item", [&](SceneSelectionItem& item) {
            item.sceneName = scene;
            item.islandName = island;
            item.townNames = TownNames::Mansion;
            item.createMode = createMode;
        });
    }

    // Makes the manager believe a game tutorial is running, which turns the items towards a
    // tutorial room. The caller has to undo both effects afterwards, the manager's pointer and the
    // stored key.
    void StartTutorial(const std::optional<std::string>& building) {
        engine::GameObject* go = engine::GameObject::Create("Tutorial");
        TutorialSystem* tutorial = go->AddComponent<TutorialSystem>();
        tutorial->isGameTutorialActive = true;
        manager->CurrentTutorialSystem = tutorial;
        // Without a building no key is written at all, which is a different case from a stored
        // name that no room answers to.
        if (building)
            engine().settings().SetString(SceneSelectionItem::kTutorialBuildingKey, *building);
    }
};

// The slot comes from the scene's node if that holds a non-empty slotID, otherwise from the item's
// createMode: custom_rooms/ for custom, premade_rooms/ for ready-made. It then prefixes the scene
// id and picks the ending of the event name. A ready-made Bakery tapped while the scene says
// custom_rooms/ therefore opens custom_rooms/Bakery and reports Bakery_CR.
TEST_F(RoomSelectionTest, ATapOpensTheIslandsSceneUnderTheSlotOfTheSceneElseOfItsOwnMode) {
    struct Case {
        const char* name;
        bool createMode;
        // No value leaves the key out of the node, while an empty string writes it with nothing in
        // it. Both have to fall back to the item's own mode.
        std::optional<std::string> currentSlot; // the "slotID" of the selection's own node
        IslandNames island;
        const char* scene;
        // Compared as text with the dumped node, so the order of the keys and the lack of spaces
        // count as well as the values.
        const char* node;
        const char* event;
    };
    const std::vector<Case> cases = {
        {"custom, no slot in the scene", true, std::nullopt, IslandNames::Kitchen_MH, "Kitchen_MH",
         R"({"slotID":"custom_rooms/","playMode":true,"sceneId":"custom_rooms/Bakery","bundleName":"Bundle_1",)"
         R"("worldName":"Kitchen_MH","townName":"Mansion","nextSceneType":"GAME_SCENE"})",
         "Scene_Opened (Scene_Name=Bakery_CR)"},
        {"custom, the scene says ready-made", true, "premade_rooms/", IslandNames::Kitchen_MH, "Kitchen_MH",
         R"({"slotID":"premade_rooms/","playMode":true,"sceneId":"premade_rooms/Bakery","bundleName":"Bundle_1",)"
         R"("worldName":"Kitchen_MH","townName":"Mansion","nextSceneType":"GAME_SCENE"})",
         "Scene_Opened (Scene_Name=Bakery_PR)"},
        {"ready-made, the scene says custom", false, "custom_rooms/", IslandNames::Garden, "Garden",
         R"({"slotID":"custom_rooms/","playMode":true,"sceneId":"custom_rooms/Bakery","bundleName":"Bundle_1",)"
         R"("worldName":"Garden","townName":"Mansion","nextSceneType":"GAME_SCENE"})",
         "Scene_Opened (Scene_Name=Bakery_CR)"},
        {"ready-made, an empty slot in the scene", false, "", IslandNames::Garden, "Garden",
         R"({"slotID":"premade_rooms/","playMode":true,"sceneId":"premade_rooms/Bakery","bundleName":"Bundle_1",)"
         R"("worldName":"Garden","townName":"Mansion","nextSceneType":"GAME_SCENE"})",
         "Scene_Opened (Scene_Name=Bakery_PR)"},
        {"the creator island", true, std::nullopt, IslandNames::CharacterCreator, "CharacterCreator",
         R"({"slotID":"custom_rooms/","playMode":true,"sceneId":"custom_rooms/Bakery","bundleName":"Bundle_1",)"
         R"("worldName":"CharacterCreator","townName":"Mansion","nextSceneType":"GAME_SCENE","CharacterCreator":true})",
         "Scene_Opened (Scene_Name=Bakery_CR)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Json selectionNode = engine::Json::object();
        if (c.currentSlot)
            selectionNode["slotID"] = *c.currentSlot;
        // The tap of the round before has moved on to another scene, so each round opens the
        // selection again with its own node.
        OpenSelection(selectionNode);
        // Made custom, so its creation step does not look for a scene named Bakery.
        SceneSelectionItem* item = MakeItem("Bakery", c.island, true);
        // The tap goes by the mode it finds now, not by the one at creation; the ready-made case
        // with an empty slot depends on that.
        item->createMode = c.createMode;
        // Several rounds expect the same event text, so a line left over from an earlier round
        // would hide a missing event.
        log.Clear();
        EXPECT_TRUE(item->OnTap({0, 0}, 0));
        // The id is already set when OnTap returns, before the scene has changed. The expected id
        // is read off the case's node text, so the two cannot disagree.
        EXPECT_EQ(item->sceneID, std::string(c.node).find("custom_rooms/Bakery") != std::string::npos
                                     ? "custom_rooms/Bakery"
                                     : "premade_rooms/Bakery");
        // The active scene and the builder's data belong to the new room only once loading is
        // over, so the test stops here if that never happens.
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(ActiveScene(), c.scene);
        ASSERT_NE(builder->currentConfigData, nullptr);
        EXPECT_EQ(builder->currentConfigData->dump(), c.node);
        EXPECT_TRUE(log.Contains(std::string("Analytics event: ") + c.event));
    }
}

// OnTap returns true whether or not edit mode holds the tap back, so only the active scene shows
// the difference between the two kinds of item.
TEST_F(RoomSelectionTest, InEditModeATapIsTakenAndOpensNothingButALevelItemStillOpens) {
    OpenSelection();
    SceneSelectionItem* item = MakeItem("Bakery", IslandNames::Kitchen_MH, true);
    item->ToggleEditMode();
    EXPECT_TRUE(item->OnTap({0, 0}, 0));
    // There is no scene change to wait for here. The thirty steps give one that was started
    // wrongly the time to show itself.
    Step(30);
    EXPECT_EQ(ActiveScene(), "Selection");

    LevelSelectionItem* sign = Make<LevelSelectionItem>("Sign", [](LevelSelectionItem& level) {
        level.sceneName = "Castle";
        level.createMode = false;
    });
    sign->ToggleEditMode();
    EXPECT_TRUE(sign->OnTap({0, 0}, 0));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ActiveScene(), "Castle");
}

// A level item goes to the scene called by its sceneName, where a room item goes to the scene of
// its island. The node follows sceneType: for SCENE_SELECTION it holds just the slot and the type,
// even though island and theme pack are set, while GAME_SCENE adds the room, world, town and theme
// pack.
TEST_F(RoomSelectionTest, ALevelItemOpensItsOwnSceneByName) {
    struct Case {
        SceneType type;
        const char* scene;
        const char* node;
    };
    const std::vector<Case> cases = {
        {SceneType::SCENE_SELECTION, "Castle", R"({"slotID":"premade_rooms/","nextSceneType":"SCENE_SELECTION"})"},
        {SceneType::GAME_SCENE, "TestRoom",
         R"({"slotID":"premade_rooms/","playMode":true,"sceneId":"premade_rooms/TestRoom","bundleName":"Bundle_1",)"
         R"("worldName":"Apartment","townName":"RoomCraft","themePack":"CandyPack","nextSceneType":"GAME_SCENE"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The selection's own slot does not reach a level item: it opens with its own.
        OpenSelection({{"slotID", "custom_rooms/"}});
        // The event's ending follows this room and not the item: the item is ready-made and opens
        // under premade_rooms/, yet the event is expected to end in _CR.
        MakeRoom();
        LevelSelectionItem* item = Make<LevelSelectionItem>("Sign", [&](LevelSelectionItem& level) {
            level.sceneName = c.scene;
            level.createMode = false;
            level.sceneType = c.type;
            level.islandName = IslandNames::Apartment;
            level.themePack = ThemePack::CandyPack;
        });
        log.Clear();
        EXPECT_TRUE(item->OnTap({0, 0}, 0));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(ActiveScene(), c.scene);
        EXPECT_EQ(builder->currentConfigData->dump(), c.node);
        // The room of the selection has no slot of its own: it counts as a custom one.
        EXPECT_TRUE(log.Contains(std::string("Analytics event: Scene_Opened (Category_Name=") + c.scene + "_CR)"));
    }
}

// The stored name has to match exactly, including its capitals: "TutorialGarden" leads to
// Garden_Tutorial, but "tutorialgarden" falls back to Apartment_Tutorial, just as an unknown name
// or no setting does. Only the node's sceneId is redirected; the item's own id and the world name
// stay as they were.
TEST_F(RoomSelectionTest, DuringTheTutorialEveryItemOpensTheTutorialRoomTheSettingNames) {
    struct Case {
        std::optional<std::string> setting;
        const char* room;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "Apartment_Tutorial"},
        {"TutorialGarden", "Garden_Tutorial"},
        {"TutorialModernHome", "ModernHome01_v1_Tutorial"},
        {"DefaultBuilding", "Apartment_Tutorial"},
        {"tutorialgarden", "Apartment_Tutorial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.value_or("(none)"));
        OpenSelection();
        StartTutorial(c.setting);
        SceneSelectionItem* item = MakeItem("Bakery", IslandNames::Kitchen_MH, true);
        // Asks for the node directly instead of tapping, so the check needs no scene change.
        const engine::Json node = *item->BuildRoomNode();
        EXPECT_EQ(node["sceneId"], c.room);
        // The item still knows the room it stands for.
        EXPECT_EQ(item->sceneID, "custom_rooms/Bakery");
        EXPECT_EQ(node["worldName"], "Kitchen_MH");
        // Undoes StartTutorial, so that nothing run later meets an active tutorial or a stored
        // building.
        manager->CurrentTutorialSystem = nullptr;
        engine().settings().DeleteKey(SceneSelectionItem::kTutorialBuildingKey);
    }
}

// The look-up happens while the item is created and concerns ready-made items only. "Attic" is not
// in the build: the ready-made item ends up inactive and logs it, while the custom one stays
// active and logs nothing, since its sceneName names a room and not a scene to load.
TEST_F(RoomSelectionTest, AReadyMadeItemWhoseSceneIsNotInTheBuildSwitchesItselfOff) {
    struct Case {
        const char* scene;
        bool createMode;
        bool active;
    };
    for (const Case c : {Case{"Kitchen_MH", false, true}, Case{"Attic", false, false}, Case{"Attic", true, true}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.createMode ? " custom" : " ready-made"));
        // The second round logs the very message that the third must not find.
        log.Clear();
        SceneSelectionItem* item = MakeItem(c.scene, IslandNames::Kitchen_MH, c.createMode);
        EXPECT_EQ(item->gameObject()->activeSelf(), c.active);
        EXPECT_EQ(log.Contains("Attic Not Added"), !c.active);
    }
}

// Entering edit mode shows the reset icon at scale 0 and lets it grow to 1, and leaving runs the
// scale back to 0. The switch between the two icons happens within ToggleEditMode itself, so it is
// checked before any step, while the scale needs steps to get there.
TEST_F(RoomSelectionTest, EditModePopsTheIconsInAndOutAndSwapsThePlayIcon) {
    OpenSelection();
    engine::GameObject* play = engine::GameObject::Create("Play");
    engine::GameObject* reset = engine::GameObject::Create("Reset");
    // Starts hidden, so that finding it active later proves that the toggle switched it on.
    reset->SetActive(false);
    SceneSelectionItem* item = MakeItem("Bakery", IslandNames::Kitchen_MH, true);
    item->_PlayImage = play;
    item->resetImage = reset;
    item->ToggleEditMode();
    EXPECT_TRUE(item->editMode);
    EXPECT_TRUE(reset->activeSelf());
    EXPECT_FALSE(play->activeSelf());
    EXPECT_FLOAT_EQ(reset->transform()->localScale().x, 0.0f);
    Step(20);
    const float midway = reset->transform()->localScale().x;
    EXPECT_GT(midway, 0.0f);
    // Asks for a value other than 1 rather than one below it, so an animation that swings past its
    // end on the way would pass too.
    EXPECT_NE(midway, 1.0f) << "still on its way";
    // Together with the 20 steps before, this makes 65, the same span that the later toggles are
    // given to finish.
    Step(45);
    EXPECT_FLOAT_EQ(reset->transform()->localScale().x, 1.0f);

    item->ToggleEditMode();
    EXPECT_FALSE(item->editMode);
    // The icon is switched off at once, yet its scale still has to reach 0 in the steps below, so
    // the shrinking must not depend on the object being active.
    EXPECT_FALSE(reset->activeSelf());
    EXPECT_TRUE(play->activeSelf());
    Step(65);
    EXPECT_FLOAT_EQ(reset->transform()->localScale().x, 0.0f);
    // Entering again while the icon shrinks starts it from nothing again.
    item->ToggleEditMode();
    Step(65);
    EXPECT_FLOAT_EQ(reset->transform()->localScale().x, 1.0f);
}

// Puts real files into the storage folder and reports which of them are left, so that a test can
// compare the whole set rather than just the files it expects to lose.
class RoomFilesTest : public RoomSelectionTest {
protected:
    // Pictures get the same text as rooms, since only their existence matters. A failed assertion
    // leaves this helper but not the calling test, which goes on with the failure recorded.
    static void Write(const std::vector<std::string>& files) {
        for (const std::string& file : files)
            ASSERT_TRUE(StorageManager::Write(file, "{\"items\":[]}"));
    }
    // Keeps the order of the list it is given, so the result can be compared directly with an
    // expected list written in that same order.
    static std::vector<std::string> Existing(const std::vector<std::string>& files) {
        std::vector<std::string> there;
        for (const std::string& file : files)
            if (StorageManager::IsFileExist(file))
                there.push_back(file);
        return there;
    }

    // Two custom rooms with their pictures, and two files that share the name Bakery in another
    // folder and at the root. These last two would be lost if a delete matched on the name without
    // the folder. Expected lists must follow this order.
    const std::vector<std::string> all = {"custom_rooms/Bakery.json",  "custom_rooms/Bakery.png",
                                          "custom_rooms/Cafe.json",    "custom_rooms/Cafe.png",
                                          "premade_rooms/Bakery.json", "Bakery.json"};
};

// Delete and reset remove the same two files and differ in what else they do: a delete clears the
// slot and sends no BuildingReset event, a reset sends the event and leaves the slot alone.
TEST_F(RoomFilesTest, DeleteAndResetRemoveTheRoomsFileAndPictureAndNothingElse) {
    struct Case {
        const char* name;
        bool reset;
        std::vector<std::string> left;
    };
    const std::vector<Case> cases = {
        {"delete",
         false,
         {"custom_rooms/Cafe.json", "custom_rooms/Cafe.png", "premade_rooms/Bakery.json", "Bakery.json"}},
        {"reset",
         true,
         {"custom_rooms/Cafe.json", "custom_rooms/Cafe.png", "premade_rooms/Bakery.json", "Bakery.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSelection();
        // The round before has deleted Bakery's files, so the full set is written again.
        Write(all);
        CountingItem* item = Make<CountingItem>("Slot", [](CountingItem& slot) {
            slot.sceneName = "Bakery";
            // Points the item at the custom_rooms/ folder, as the path checked below shows.
            slot.path = TownType::CustomTown;
        });
        EXPECT_EQ(item->GetPath(), StorageManager::ExternalLocation() + "custom_rooms/Bakery.json");
        log.Clear();
        // Calls the step that follows the player's yes, so no question has to be shown and
        // answered first.
        if (c.reset)
            item->OnResetConfirmed();
        else
            item->OnDeleteConfirmed();
        EXPECT_EQ(Existing(all), c.left);
        EXPECT_EQ(item->slotClears, c.reset ? 0 : 1);
        EXPECT_EQ(log.Contains("Analytics event: BuildingReset (Category_01=Bakery_CR)"), c.reset);
        // Again, with nothing left to delete: the same steps, no harm.
        if (c.reset)
            item->OnResetConfirmed();
        else
            item->OnDeleteConfirmed();
        EXPECT_EQ(Existing(all), c.left);
        // The second delete takes the count from 1 to 2: the slot is cleared without regard to
        // whether a file was there.
        EXPECT_EQ(item->slotClears, c.reset ? 0 : 2);
    }
}

// The rooms to clear come from sceneNames, so four of the six files go: Bakery and Cafe, each with
// its picture. Attic is listed but has no files, which must not disturb the rest. The event
// carries the item's own name, Town, and not those of the rooms.
TEST_F(RoomFilesTest, ALevelItemsResetClearsEveryRoomItListsWithItsPicture) {
    OpenSelection();
    Write(all);
    LevelSelectionItem* item = Make<LevelSelectionItem>("Sign", [](LevelSelectionItem& level) {
        level.sceneName = "Town";
        level.path = TownType::CustomTown;
        level.sceneNames = {"Bakery", "Cafe", "Attic"};
    });
    item->OnResetConfirmed();
    EXPECT_EQ(Existing(all), (std::vector<std::string>{"premade_rooms/Bakery.json", "Bakery.json"}));
    EXPECT_TRUE(log.Contains("Analytics event: BuildingReset (Category_01=Town_CR)"));
}

TEST_F(RoomFilesTest, ADeleteNobodyConfirmsLeavesTheFilesAlone) {
    OpenSelection();
    Write(all);
    SceneSelectionItem* item = MakeItem("Bakery", IslandNames::Kitchen_MH, true);
    // Aims the item at files that do exist, so a delete that ran without a yes would be noticed.
    item->path = TownType::CustomTown;
    item->DeleteBuilding();
    item->ResetBuilding();
    Step(5);
    EXPECT_EQ(Existing(all), all);
}

// The sparkle takes its x from the item and is put at z -40. Its height depends on the sprite's
// pivot: with the item at y 2, a pivot in the middle gives 2 and a pivot at the foot, y 0, gives
// 3.
TEST_F(RoomFilesTest, TheResetSparkleStandsInFrontOfTheItemAndHigherForAnItemStandingOnItsFoot) {
    struct Case {
        engine::Vector2 pivot;
        float y;
    };
    for (const Case c : {Case{{0.5f, 0.5f}, 2.0f}, Case{{0.5f, 0.0f}, 3.0f}}) {
        SCOPED_TRACE(c.pivot.y);
        OpenSelection();
        InteractiveSystem* room = MakeRoom();
        engine::GameObject* screenObject = engine::GameObject::CreateChild("TownScreen", room->transform());
        TownSelectionScreen* screen = screenObject->AddComponent<TownSelectionScreen>();
        engine::GameObject* sparkleObject = engine::GameObject::CreateChild("vfxReset", screenObject->transform());
        screen->vfxReset = sparkleObject->AddComponent<engine::ParticleSystem>();
        // Hidden at first, so that the active check after the reset shows that the reset switched
        // it on.
        sparkleObject->SetActive(false);
        SceneSelectionItem* item = Make<SceneSelectionItem>(
            "Slot",
            [](SceneSelectionItem& slot) {
                slot.sceneName = "Bakery";
                slot.path = TownType::CustomTown;
            },
            room->transform());
        item->transform()->SetPosition({4.0f, 2.0f, 0.0f});
        // No texture is needed, since the case turns on the pivot and not on what is drawn.
        item->gameObject()->AddComponent<engine::SpriteRenderer>()->SetSprite(
            engine::Sprite::Create(nullptr, {0, 0, 100, 100}, c.pivot));
        // The item searches for the town screen during this call, so the screen has to be under
        // the room already.
        item->SetISystem(room);
        EXPECT_EQ(item->townSelectionScreen.Get(), screen) << "found in the room's scene at Init";
        item->OnResetConfirmed();
        EXPECT_TRUE(sparkleObject->activeSelf());
        const engine::Vector3 at = sparkleObject->transform()->position();
        EXPECT_FLOAT_EQ(at.x, 4.0f);
        EXPECT_FLOAT_EQ(at.y, c.y);
        EXPECT_FLOAT_EQ(at.z, -40.0f);
    }
}

// Adds nothing to its base; it gives the screen tests a suite name of their own.
class SelectionScreenTest : public RoomSelectionTest {};

// The setting is matched against the names of the building objects. "B" shows the second; "D"
// matches none of the three, so the first is shown, as it is when nothing is stored.
TEST_F(SelectionScreenTest, OneAbBuildingShowsTheSettingsChoiceElseTheFirst) {
    struct Case {
        std::optional<std::string> setting;
        std::vector<bool> shown; // A, B, C
    };
    const std::vector<Case> cases = {
        {"B", {false, true, false}},
        {"D", {true, false, false}},
        {std::nullopt, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.value_or("(none)"));
        OpenSelection();
        if (c.setting)
            engine().settings().SetString(SceneSelectionScreen::kAbTestKey, *c.setting);
        InteractiveSystem* room = MakeRoom();
        engine::GameObject* screenObject = engine::GameObject::CreateChild("Screen", room->transform());
        // Stays inactive while it is put together and is switched on only after all three
        // buildings are listed.
        screenObject->SetActive(false);
        screenObject->AddComponent<engine::BoxCollider2D>();
        SceneSelectionScreen* screen = screenObject->AddComponent<SceneSelectionScreen>();
        Make<SceneSelectionItem>(
            "Kitchen", [](SceneSelectionItem& item) { item.islandName = IslandNames::Kitchen_MH; },
            screenObject->transform());
        std::vector<engine::GameObject*> buildings;
        for (const char* name : {"A", "B", "C"}) {
            engine::GameObject* building = engine::GameObject::CreateChild(name, screenObject->transform());
            Make<SceneSelectionItem>(
                std::string(name) + " door", [](SceneSelectionItem& item) { item.islandName = IslandNames::Garden; },
                building->transform());
            screen->ABTestBuildings.emplace_back(building);
            buildings.push_back(building);
        }
        screenObject->SetActive(true);
        log.Clear();
        screen->SetISystem(room);
        EXPECT_TRUE(screen->isStatic);
        // The log gives the name asked for and not the one shown: "D" is logged although A
        // appears, and without a setting it reads DefaultBuilding.
        EXPECT_TRUE(log.Contains("ABTest building name: " + c.setting.value_or("DefaultBuilding")));
        // Two of the three buildings are switched off by now, so the search for their doors passes
        // true to reach inactive objects as well.
        for (std::size_t i = 0; i < buildings.size(); ++i) {
            EXPECT_EQ(buildings[i]->activeSelf(), c.shown[i]) << buildings[i]->name();
            // Every door joins the room, shown or not.
            EXPECT_EQ(buildings[i]->GetComponentInChildren<SceneSelectionItem>(true)->ISystem(), room);
        }
        // The shown building's door and the kitchen.
        ASSERT_EQ(screen->sceneSelectionItems.size(), 2u);
        // The kitchen was added before the buildings and so comes first in the list. An island
        // without an item gives null.
        EXPECT_EQ(screen->GetSelectionItem(IslandNames::Kitchen_MH), screen->sceneSelectionItems[0].Get());
        EXPECT_EQ(screen->GetSelectionItem(IslandNames::Bedroom_MH), nullptr);
        // The last round stores nothing, and would otherwise still read "D" and log it.
        engine().settings().DeleteKey(SceneSelectionScreen::kAbTestKey);
    }
}

// The tutorial can narrow the screen in two ways: by island, which leaves the item of that island
// touchable, or by plus mode, which leaves the one held in tutorialItem. Items are blocked through
// their touch colliders.
TEST_F(SelectionScreenTest, TheTutorialLeavesOnlyItsBuildingOrItsSlotTouchable) {
    OpenSelection();
    InteractiveSystem* room = MakeRoom();
    engine::GameObject* screenObject = engine::GameObject::CreateChild("Screen", room->transform());
    screenObject->AddComponent<engine::BoxCollider2D>();
    SceneSelectionScreen* screen = screenObject->AddComponent<SceneSelectionScreen>();
    std::vector<SceneSelectionItem*> items;
    for (IslandNames island : {IslandNames::Apartment, IslandNames::Garden, IslandNames::Kitchen_MH}) {
        items.push_back(Make<SceneSelectionItem>(
            "Item", [island](SceneSelectionItem& item) { item.islandName = island; }, screenObject->transform()));
        items.back()->SetISystem(room);
    }
    screen->tutorialItem = items[2];
    screen->SetISystem(room);
    ASSERT_EQ(screen->sceneSelectionItems.size(), 3u);

    screen->SetApartmentActiveForTutorial(IslandNames::Apartment);
    EXPECT_TRUE(items[0]->TouchCollider()->enabled());
    EXPECT_FALSE(items[1]->TouchCollider()->enabled());
    EXPECT_FALSE(items[2]->TouchCollider()->enabled());
    // The first half left two colliders off. With all of them on again, the second half has to
    // switch off items 0 and 1 itself for its checks to hold.
    for (SceneSelectionItem* item : items)
        item->ToggleAllColliders(true);
    screen->SetPlusModeActiveForTutorial();
    EXPECT_FALSE(items[0]->TouchCollider()->enabled());
    EXPECT_FALSE(items[1]->TouchCollider()->enabled());
    EXPECT_TRUE(items[2]->TouchCollider()->enabled());
}

// Pressing the button sets the character type to Adult before the scene opens, so the Pet chosen
// earlier does not carry over. The creator's node has no slotID or room, unlike that of a tapped
// item.
TEST_F(SelectionScreenTest, TheCreatorButtonOpensTheCreatorForAdultsWhateverWasChosenBefore) {
    OpenSelection();
    manager->SetCharacterType(CharacterType::Pet);
    engine::GameObject* screenObject = engine::GameObject::Create("Screen");
    screenObject->AddComponent<engine::BoxCollider2D>();
    SceneSelectionScreen* screen = screenObject->AddComponent<SceneSelectionScreen>();
    engine::GameObject* buttonObject = engine::GameObject::Create("CC");
    engine::Button* button = buttonObject->AddComponent<engine::Button>();
    int oldListener = 0;
    // Attached before Init to show that Init drops the listeners already on the button instead of
    // adding its own beside them.
    button->onClick.AddListener([&oldListener] { ++oldListener; });
    screen->ccButton = button;
    screen->Init();
    log.Clear();
    button->Invoke();
    EXPECT_EQ(oldListener, 0) << "Init takes the button over";
    EXPECT_EQ(manager->CharacterType(), CharacterType::Adult);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ActiveScene(), "CharacterCreator");
    EXPECT_EQ(builder->currentConfigData->dump(),
              R"({"sceneId":"CharacterCreator","nextSceneType":"CHARACTER_CREATOR","CharacterCreator":true})");
    EXPECT_TRUE(log.Contains("Analytics event: Scene_Opened (Category_Name=SelectionScreen_CharacterCreator)"));
}

} // namespace
} // namespace wobo::test
