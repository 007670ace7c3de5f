/*
 * Checks the town home screen: how its buttons are fitted to the view, which scene and
 * configuration each choice leads to, and how the info pop-up grows and shrinks. The tests build a
 * room, attach a TownHandler to it through SetISystem and call the handler or tap an item. Loads
 * take frames, so a test waits for WaitIdle before it reads the active scene and
 * builder->currentConfigData, the record in which a chosen slot reaches the next scene.
 */
#include "tests/game/frontend/SelectionTest.h"

#include "game/world/room/IOScrollingObject.h"
#include "game/frontend/selection/CustomSelectionScreen.h"
#include "game/frontend/selection/SceneSelectionItem.h"
#include "game/frontend/selection/TownHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wobo::test {
namespace {

class TownHomeTest : public SelectionTest {
protected:
    // Puts a town handler with the given number of bare buttons on the room. The buttons go in
    // before SetISystem because that call lays them out; added later, they would keep the scale
    // and place they were created with. With 0 buttons the handler can still load scenes.
    TownHandler* MakeHandler(InteractiveSystem* room, int buttons) {
        TownHandler* handler = Make<TownHandler>(
            "TownHome", [](TownHandler& home) { home.setButtonTransform = true; }, room->transform());
        for (int i = 0; i < buttons; ++i)
            handler->townButtons.emplace_back(
                engine::GameObject::CreateChild("Button " + std::to_string(i), handler->transform())->transform());
        handler->SetISystem(room);
        return handler;
    }
};

TEST_F(TownHomeTest, TheButtonsShareTheViewInARowNoLargerThanTheirOwnSize) {
    struct Case {
        const char* name;
        int n;
        float view;
        float scale;
        std::vector<float> xs;
    };
    // The expected numbers fit a gap of 1 at both ends and between buttons 8 wide. For three in 20
    // the gaps take 4, so the scale is (20 - 4) / 24 = 2/3 and the step between buttons is 8 * 2/3
    // + 1 = 19/3. In 40 the same sum gives 1.5, which is held at 1, so the step is 9. A single
    // button stands at -9, where the first of three would, not in the middle.
    const std::vector<Case> cases = {
        {"three in a view 20 wide", 3, 20.0f, 2.0f / 3.0f, {-19.0f / 3.0f, 0.0f, 19.0f / 3.0f}},
        {"three in a wide view keep their size", 3, 40.0f, 1.0f, {-9.0f, 0.0f, 9.0f}},
        {"one", 1, 20.0f, 1.0f, {-9.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TownHandler::Row row = TownHandler::LayOut(c.n, c.view, 1.0f, 8.0f);
        EXPECT_NEAR(row.scale, c.scale, 1e-5f);
        // Fatal, because the loop indexes row.positions by the expected count and would read past
        // the end of a shorter row.
        ASSERT_EQ(row.positions.size(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_NEAR(row.positions[i].x, c.xs[i], 1e-4f);
            EXPECT_FLOAT_EQ(row.positions[i].y, 0.0f);
            EXPECT_FLOAT_EQ(row.positions[i].z, -1.0f);
        }
    }
    // No buttons, or buttons without width, give an empty row; either would make the divisor of
    // the scale zero.
    EXPECT_TRUE(TownHandler::LayOut(0, 20.0f, 1.0f, 8.0f).positions.empty());
    EXPECT_TRUE(TownHandler::LayOut(3, 20.0f, 1.0f, 0.0f).positions.empty());
}

TEST_F(TownHomeTest, InitLaysTheButtonsOutInTheRoomsViewAndLocksItsScrolling) {
    OpenSelection();
    InteractiveSystem* room = MakeRoom();
    TownHandler* handler = MakeHandler(room, 3);
    // A view 10 high on a 16:9 screen is 17.8 wide.
    const float view = room->CameraSize().x;
    // At 17.8 the scale comes to about (17.8 - 4) / 24 = 0.57, so a handler that left its buttons
    // at full size would fail the checks below.
    ASSERT_GT(view, 17.0f);
    const TownHandler::Row row = TownHandler::LayOut(3, view, 1.0f, 8.0f);
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Transform* button = handler->townButtons[i].Get();
        EXPECT_NEAR(button->localScale().x, row.scale, 1e-5f);
        EXPECT_NEAR(button->localPosition().x, row.positions[i].x, 1e-4f);
    }
    // The place in this list is the number LoadTown takes: 0 for the custom rooms, 1 for the
    // premade ones.
    EXPECT_EQ(handler->slotIDs, (std::vector<std::string>{"custom_rooms/", "premade_rooms/"}));
    EXPECT_EQ(handler->sceneName, "TownHandlerSelection");
    ASSERT_NE(room->Scroller(), nullptr);
    EXPECT_TRUE(room->Scroller()->lockX);

    // A home standing in a tab of the wide town map leaves the map scrolling.
    InteractiveSystem* map = MakeRoom();
    ASSERT_NE(map->Scroller(), nullptr);
    Make<TownHandler>(
        "MapHome", [](TownHandler& home) { home.lockCameraX = false; }, map->transform())
        ->SetISystem(map);
    EXPECT_FALSE(map->Scroller()->lockX);
}

TEST_F(TownHomeTest, PlayAndBuildCarryTheirSlotIntoEverySelectionOpenedFromThere) {
    struct Case {
        int town;
        const char* slot;
        const char* mode;
    };
    for (const Case c : {Case{1, "premade_rooms/", "PR"}, Case{0, "custom_rooms/", "CR"}}) {
        SCOPED_TRACE(c.slot);
        // A pass ends in the Kitchen_MH scene, so the next one has to open the selection afresh
        // and make its own handler.
        OpenSelection();
        TownHandler* handler = MakeHandler(MakeRoom(), 3);
        log.Clear();
        handler->LoadTown(c.town);
        // Checked before the load is waited for: the event goes out when the town is chosen, not
        // when its scene arrives.
        EXPECT_TRUE(log.Contains(std::string("Analytics event: Scene_Opened (Category_Name=") + c.slot + ")"));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(ActiveScene(), "TownHandlerSelection");
        // The whole text is compared, so an extra key or another key order fails just as a wrong
        // slot does.
        EXPECT_EQ(builder->currentConfigData->dump(),
                  std::string(R"({"nextSceneType":"SCENE_SELECTION","slotID":")") + c.slot + "\"}");

        // A named selection of the town's selection keeps the slot...
        InteractiveSystem* room = MakeRoom();
        // Nothing here tells the inner handler which town was chosen; the slot has to come from
        // what LoadTown left behind.
        TownHandler* inner = MakeHandler(room, 0);
        CustomSelectionScreen* door = Make<CustomSelectionScreen>(
            "Castle door", [&](CustomSelectionScreen& screen) { screen.openScene = "Castle"; }, room->transform());
        door->townHandler = inner;
        log.Clear();
        EXPECT_TRUE(door->OnTap({0, 0}, 0));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(ActiveScene(), "Castle");
        EXPECT_EQ(builder->currentConfigData->dump(),
                  std::string(R"({"nextSceneType":"SCENE_SELECTION","slotID":")") + c.slot + "\"}");

        // ...and a room item there opens under it, whatever its own mode.
        SceneSelectionItem* item = Make<SceneSelectionItem>("Kitchen", [](SceneSelectionItem& kitchen) {
            // The scene that opens is named by islandName, while sceneName goes behind the slot
            // into sceneId: premade_rooms/Kitchen in the first pass.
            kitchen.sceneName = "Kitchen";
            kitchen.islandName = IslandNames::Kitchen_MH;
        });
        item->OnTap({0, 0}, 0);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(ActiveScene(), "Kitchen_MH");
        EXPECT_EQ((*builder->currentConfigData)["sceneId"], std::string(c.slot) + "Kitchen");
        EXPECT_TRUE(log.Contains(std::string("Analytics event: Scene_Opened (Scene_Name=Kitchen_") + c.mode + ")"));
    }
}

TEST_F(TownHomeTest, ANamedSelectionFromASceneWithoutASlotCarriesNone) {
    OpenSelection();
    InteractiveSystem* room = MakeRoom();
    TownHandler* handler = MakeHandler(room, 0);
    handler->LoadSceneSelection("Castle");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ActiveScene(), "Castle");
    EXPECT_EQ(builder->currentConfigData->dump(), R"({"nextSceneType":"SCENE_SELECTION"})");
    // An index that names no town opens nothing.
    handler = MakeHandler(MakeRoom(), 0);
    handler->LoadTown(2);
    // Gives a load started by mistake some frames to show itself; checked at once, the active
    // scene would be Castle either way.
    Step(5);
    EXPECT_EQ(ActiveScene(), "Castle");
    EXPECT_TRUE(log.Contains("no town 2"));
}

TEST_F(TownHomeTest, TheCreatorButtonOpensTheCreatorWithoutChangingTheChosenType) {
    OpenSelection();
    // Set before the creator opens, so that the last check can tell whether LoadCc touched the
    // choice.
    manager->SetCharacterType(CharacterType::Toddler);
    TownHandler* handler = MakeHandler(MakeRoom(), 0);
    handler->LoadCc();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ActiveScene(), "CharacterCreator");
    EXPECT_EQ(builder->currentConfigData->dump(),
              R"({"sceneId":"CharacterCreator","nextSceneType":"CHARACTER_CREATOR","CharacterCreator":true})");
    EXPECT_EQ(manager->CharacterType(), CharacterType::Toddler);
}

TEST_F(TownHomeTest, ThePopUpGrowsToFullSizeInAboutASecondAndShrinksAwayInHalfOne) {
    OpenSelection();
    InteractiveSystem* room = MakeRoom();
    engine::GameObject* background = engine::GameObject::CreateChild("PopUpBg", room->transform());
    background->AddComponent<engine::BoxCollider2D>()->size = {20.0f, 10.0f};
    engine::GameObject* panel = engine::GameObject::CreateChild("PopUp", background->transform());
    auto* close = background->AddComponent<CustomSelectionScreenPopupClose>();
    close->popUp = panel;
    auto* open = Make<CustomSelectionScreenPopup>(
        "Info", [&](CustomSelectionScreenPopup& popup) { popup.popUp = panel; }, room->transform());
    open->popUpBg = background;
    // Both ends are wired to the panel and background before SetISystem, after which the pop-up
    // must already be hidden and its panel at scale zero.
    close->SetISystem(room);
    open->SetISystem(room);
    EXPECT_TRUE(open->isStatic);
    EXPECT_FALSE(background->activeSelf());
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.0f);

    EXPECT_TRUE(open->OnTap({0, 0}, 0));
    EXPECT_TRUE(background->activeSelf());
    Step(60); // 1 s: all but there, and still growing
    EXPECT_TRUE(open->isPopping);
    EXPECT_GT(panel->transform()->localScale().x, 0.99f);
    // 68 frames in all, about 1.13 s at 60 frames a second.
    Step(8); // past 1.1 s
    EXPECT_FALSE(open->isPopping);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(open->popupTimer, 0.0f);
    EXPECT_TRUE(log.Contains("pop"));

    // Back closes it as a touch on the background does.
    EXPECT_TRUE(room->OnBackButton());
    // This touch comes in the same frame as the back button, so closing is asked for twice and
    // must still take a single half second.
    EXPECT_EQ(close->OnPointerDown({0, 0}, 0), nullptr) << "the close never takes the finger";
    Step(25);
    // After 25 frames, about 0.42 s, the background must still be on: the panel is its child and
    // would vanish with it before it had shrunk.
    EXPECT_TRUE(background->activeSelf());
    Step(10); // past 0.5 s and a frame more
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.0f);
    EXPECT_FALSE(background->activeSelf());
    EXPECT_FALSE(room->OnBackButton()) << "a hidden pop-up leaves back to the scene";

    // Open again: it grows from nothing and ends exactly at full size.
    open->OnTap({0, 0}, 0);
    Step(70);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(background->activeSelf());
}

} // namespace
} // namespace wobo::test
