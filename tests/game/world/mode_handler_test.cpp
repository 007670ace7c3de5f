/*
 * Checks what a room does when it switches between build mode and play mode. The fixtures differ
 * in the palette templates they offer, and the tests place any objects first and then load the
 * room with the modes they need. A switch takes several frames, so the tests step past it before
 * they read the init counters, the room's registry, the palettes and the dustbin.
 */
#include "tests/game/world/WorldTemplateTest.h"

#include "game/characters/expressions/AnimationPalette.h"
#include "game/characters/palette/CharacterPalette.h"
#include "game/build/palettes/SceneCreatorPalette.h"
#include "game/build/trash/IETrash.h"
#include "game/build/mode/CreatorSystemHandler.h"
#include "game/characters/palette/GameSystemHandler.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

class ModeHandlerTest : public WorldTemplateTest {
protected:
    std::vector<TemplateDef> Templates() override {
        return {{"Palettes/SceneCreatorPalette", "SceneCreatorPalette"},
                {"Palettes/CharacterPalette", "CharacterPalette"},
                {"Palettes/AnimationPalette", "AnimationPalette"}};
    }

    // Stops short of loading: the tests pass their own room data to LoadRoom, after placing any
    // objects they need.
    void SetUp() override {
        WorldTemplateTest::SetUp();
        MakeRoom();
    }

    // No system is set by hand. Both callers make the dustbin before LoadRoom, and after a load
    // into build mode it is registered with the room.
    IETrash* MakeTrash() {
        engine::GameObject* go = engine::GameObject::CreateChild("Trash", root->transform());
        go->transform()->SetPosition({8, -3, 0});
        go->AddComponent<engine::BoxCollider2D>();
        IETrash* trash = go->AddComponent<IETrash>();
        return trash;
    }

    // True only if the room hands back this very entity for its id, so a missing entry and a wrong
    // one both fail.
    bool Registered(IEntity* entity) { return room->GetIEntityByInstanceId(entity->GetInstanceID()) == entity; }

    // Forty frames let the switch finish. A failed ASSERT in here leaves only this helper, so the
    // calling test still goes on.
    void Toggle() {
        room->ToggleSystemHandler();
        Step(40);
        ASSERT_FALSE(room->IsSwitching());
    }
};

TEST_F(ModeHandlerTest, ASwitchInitialisesEveryEntityForTheNewModeButThoseUnderTheCamera) {
    CountingObject* cup = MakeObject("Cup", {0, 0, 0});
    CountingObject* stored = MakeObject("Stored", {2, 0, 0});
    CountingObject* onCamera = MakeObject("OnCamera", {0, 0, 0});
    // Reparented before the load, so the load's own play init passes it by too: its playInits is
    // still 0 at the end.
    onCamera->transform()->SetParent(camera->transform(), true);
    LoadRoom({{"playMode", true}});
    Step(2);
    ASSERT_TRUE(room->IsPlayMode());
    stored->gameObject()->SetActive(false);
    // The load may already have run play inits, so the later check compares with this count
    // instead of a fixed number.
    const int cupPlays = cup->playInits;

    Toggle();
    EXPECT_TRUE(room->IsCreateMode());
    EXPECT_EQ(room->HandlerMode(), SystemHandlerMode::Creator);
    EXPECT_EQ(cup->createInits, 1);
    EXPECT_EQ(stored->createInits, 1);
    EXPECT_EQ(onCamera->createInits, 0);
    // The switch runs the create init without running Init a second time.
    EXPECT_EQ(cup->inits, 1);

    const int storedPlays = stored->playInits;
    Toggle();
    EXPECT_TRUE(room->IsPlayMode());
    EXPECT_EQ(cup->playInits, cupPlays + 1);
    EXPECT_EQ(stored->playInits, storedPlays + 1);
    EXPECT_EQ(onCamera->playInits, 0);
}

TEST_F(ModeHandlerTest, TheDustbinTakesDropsOnlyWhileBuildModeIsEntered) {
    IETrash* trash = MakeTrash();
    LoadRoom({{"sceneId", "custom_rooms/Den"}, {"playMode", true}});
    Step(3);
    // Both handlers loaded; play mode is entered, so the dustbin is out of the room.
    EXPECT_TRUE(room->Handler<CreatorSystemHandler>()->IsActive);
    EXPECT_FALSE(Registered(trash));
    EXPECT_EQ(trash->IsShowing, State::Hidden);

    Toggle();
    EXPECT_TRUE(Registered(trash));
    Toggle();
    EXPECT_FALSE(Registered(trash));
    EXPECT_EQ(trash->IsShowing, State::Hidden);
}

TEST_F(ModeHandlerTest, BothHandlersMakeTheirPalettesUnderTheCameraWhicheverModeIsActive) {
    // With both flags set the room starts in build mode, as the assertion below confirms.
    LoadRoom({{"sceneId", "custom_rooms/Den"}, {"createMode", true}, {"playMode", true}});
    Step(3);
    ASSERT_TRUE(room->IsCreateMode());
    SceneCreatorPalette* build = room->Handler<CreatorSystemHandler>()->palette.Get();
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->transform()->parent(), camera->transform());
    EXPECT_EQ(build->OwnSystem(), room);
    ASSERT_NE(room->Handler<GameSystemHandler>()->palette.Get(), nullptr);
    ASSERT_NE(room->Handler<GameSystemHandler>()->animationPalette.Get(), nullptr);
    EXPECT_EQ(room->Handler<GameSystemHandler>()->palette->transform()->parent(), camera->transform());
    // Play mode is not entered, so its palettes wait switched off.
    EXPECT_FALSE(room->Handler<GameSystemHandler>()->palette->gameObject()->activeSelf());
    EXPECT_TRUE(room->Handler<GameSystemHandler>()->paletteObjects.empty());

    Toggle();
    EXPECT_TRUE(room->Handler<GameSystemHandler>()->palette->gameObject()->activeSelf());
    // Entering play mode switches the palette object on but leaves the palette closed.
    EXPECT_EQ(room->Handler<GameSystemHandler>()->palette->IsShowing, State::Hidden);

    // Opening one palette takes the other away, closing it brings the other back.
    room->Handler<GameSystemHandler>()->palette->TogglePalette();
    EXPECT_EQ(room->Handler<GameSystemHandler>()->palette->IsShowing, State::Visible);
    EXPECT_FALSE(room->Handler<GameSystemHandler>()->animationPalette->gameObject()->activeSelf());
    room->Handler<GameSystemHandler>()->palette->TogglePalette();
    EXPECT_TRUE(room->Handler<GameSystemHandler>()->animationPalette->gameObject()->activeSelf());
}

TEST_F(ModeHandlerTest, TheDustbinShowsItselfForAnObjectHeldLongAndGlowsWhenItComesClose) {
    IETrash* trash = MakeTrash();
    CountingObject* cup = MakeObject("Cup", {0, 0, 0});
    LoadRoom({{"sceneId", "custom_rooms/Den"}, {"createMode", true}});
    Step(3);
    ASSERT_TRUE(Registered(trash));
    // From here the cup counts as held, with no pointer involved, until nullptr is passed.
    room->UpdateSelectedObjectOnDragFromPalette(cup);
    Step(30); // half a second
    EXPECT_EQ(trash->IsShowing, State::Hidden);
    // Hidden after 30 frames and showing after 60, so the wait lies between half a second and a
    // second.
    Step(30);
    EXPECT_EQ(trash->IsShowing, State::Visible);
    EXPECT_FLOAT_EQ(trash->a, 0.0f);
    // Brings the cup to half a unit from the dustbin, which stands at x 8.
    cup->transform()->SetPosition({8.5f, -3, 0});
    Step(30);
    EXPECT_FLOAT_EQ(trash->a, 1.0f);
    room->UpdateSelectedObjectOnDragFromPalette(nullptr);
    Step();
    EXPECT_EQ(trash->IsShowing, State::Hidden);
}

class ModeHandlerWithoutPalettesTest : public WorldTemplateTest {
protected:
    std::vector<TemplateDef> Templates() override { return {{"Cup", "IObject"}}; }
};

TEST_F(ModeHandlerWithoutPalettesTest, MissingPaletteTemplatesAreLoggedAndTheRoomStillLoadsAndSwitches) {
    MakeRoom();
    CountingObject* cup = MakeObject("Cup", {0, 0, 0});
    LoadRoom({{"sceneId", "custom_rooms/Den"}, {"createMode", true}});
    Step(3);
    EXPECT_TRUE(log.Contains("no build palette template"));
    EXPECT_TRUE(log.Contains("no character palette template"));
    EXPECT_TRUE(room->Handler<CreatorSystemHandler>()->IsActive);
    // The handler stays active with a null palette, so code that uses the palette has to allow for
    // null.
    EXPECT_EQ(room->Handler<CreatorSystemHandler>()->palette.Get(), nullptr);
    // Toggle belongs to the other fixture, so the same steps are written out.
    room->ToggleSystemHandler();
    Step(40);
    EXPECT_TRUE(room->IsPlayMode());
    EXPECT_EQ(cup->playInits, 1);
    // Without a character palette the view keeps its height and follows the scroller across.
    const engine::Vector3 placed = room->Handler<GameSystemHandler>()->UpdateCamera({1, 7, 0});
    EXPECT_FLOAT_EQ(placed.y, 7.0f);
    EXPECT_FLOAT_EQ(placed.z, -50.0f);
    // The x is the scroller's, whatever x was passed in.
    EXPECT_FLOAT_EQ(placed.x, scroller()->camPosition.x);
}

} // namespace
} // namespace wobo::test
