/*
 * Plays rooms in a headless engine through queued pointer events and checks where a dropped object
 * ends up in the scene tree. One table-driven test walks the cases: the fixture opens the room,
 * scrolls the view if the case asks for it, carries the object and releases it, and the case's own
 * check then looks things up again by path. The order matters, because screen points are worked
 * out from the camera as it stands at that moment, so the room must be loaded and the view at rest
 * before the finger goes down. Between cases the engine is restarted on an emptied data folder, so
 * no drop can influence the next one.
 */
#include "engine/base/Clock.h"
#include "engine/object/GameObject.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/world/liquids/IOLiquidFiller.h"
#include "game/world/objects/IObject.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace wobo::test {
namespace {

// The shipped rooms, played with a finger: an object is picked up at its middle, carried until it is seen
// where the child wants it and let go there.
class ShippedRoomDropsTest : public engine::test::HeadlessEngine {
protected:
    // The type registration and clock setting here are repeated after each restart at the end of
    // the test loop; a change to one belongs in the other too.
    void SetUp() override {
        UseSourceContent();
        HeadlessEngine::SetUp();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        // A fixed moment, so that whatever reads this clock does not depend on the day the tests
        // are run.
        engine::Time::clock().SetNow(engine::DateTime{2026, 6, 1, 10, 0, 0});
    }

    // The game from its first scene, then the room opened through the game manager as the town map
    // opens it; ready once it stands still.
    void OpenRoom(const std::string& scene) {
        ASSERT_NE(engine().scenes().LoadScene("First"), nullptr);
        Step();
        ConfigNode node = NewConfigNode();
        (*node)["playMode"] = true;
        // The node carries the name with its folder, "premade_rooms/Kitchen", while the load call
        // and the check on the active scene use the bare "Kitchen".
        FW_JSONHelper::SetSceneIDName(*node, "premade_rooms/" + scene);
        FW_JSONHelper::SetSlotID(*node, "premade_rooms/");
        FW_JSONHelper::SetNextSceneType(*node, SceneType::GAME_SCENE);
        ASSERT_TRUE(GameManager::LoadScene(scene, node));
        SceneBuilder* builder = SceneBuilder::Instance();
        Step();
        // Loading is spread over steps, so it is polled for at most 600 of them; without a builder
        // the wait is skipped, and the active scene's name decides whether the room opened.
        for (int i = 0; i < 600 && builder && builder->isLoading; ++i)
            Step();
        engine::Scene* active = engine().scenes().GetActiveScene();
        ASSERT_TRUE(active && active->name() == scene);
        Step(60);
    }

    static engine::GameObject* Find(const std::string& path) { return engine::EventSystem::FindActiveByPath(path); }
    // Null both when nothing is found at the path and when what is found has no IObject.
    static IObject* Object(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<IObject>() : nullptr;
    }

    // Holds only for the camera's present position: a result kept from before a scroll would point
    // at another place in the room.
    engine::Vector2 ScreenOf(engine::Vector2 world) {
        engine::GameObject* go = Find("Room/Main Camera");
        const engine::Vector3 s = go->GetComponent<engine::Camera>()->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }

    // Steps once after queuing, so that press, moves and release reach the game in separate steps
    // rather than all together.
    void Finger(engine::PointerPhase phase, engine::Vector2 screen) {
        engine().input().QueuePointer(phase, 0, screen);
        Step();
    }

    // A drag of the wall, which scrolls the view by as much.
    void DragView(float pixels) {
        // The stroke is centred on x 640: for 600 pixels it runs from 340 to 940, in 20 moves of
        // 30 pixels.
        const engine::Vector2 from{640.0f - pixels / 2.0f, 500.0f};
        Finger(engine::PointerPhase::Down, from);
        for (int i = 1; i <= 20; ++i)
            Finger(engine::PointerPhase::Move, {from.x + pixels * static_cast<float>(i) / 20.0f, from.y});
        Finger(engine::PointerPhase::Up, {from.x + pixels, from.y});
        // Time for the view to come to rest before room points are converted with it.
        Step(90);
    }

    // A held thing rides its elevation above the finger: the finger is let go that far below where the
    // thing is seen.
    void LetGoSeenAt(IObject* object, engine::Vector2 seen) {
        // Also catches a wrong path in the case table, since the lookup hands its null straight on
        // to here.
        ASSERT_NE(object, nullptr);
        // Read once, before the press: the object moves while it is carried, and the path has to
        // be measured from a fixed start.
        const engine::Vector3 at = object->Position();
        const engine::Vector2 finger{seen.x, seen.y - IObject::kElevationOffset};
        Finger(engine::PointerPhase::Down, ScreenOf({at.x, at.y}));
        for (int i = 1; i <= 8; ++i) {
            const float t = static_cast<float>(i) / 8.0f;
            // Converted afresh at each move, and again for the release, so the finger keeps to the
            // same room points even if the camera shifts during the carry. At i = 8, t is 1 and
            // the finger is exactly at its target.
            Finger(engine::PointerPhase::Move,
                   ScreenOf({at.x + (finger.x - at.x) * t, at.y + (finger.y - at.y) * t}));
        }
        // The finger rests here so that the carried object can catch up with it before the
        // release.
        Step(40);
        Finger(engine::PointerPhase::Up, ScreenOf(finger));
        // Falling, filling and merging play out over these steps; the checks read only the final
        // state.
        Step(180);
    }
};

TEST_F(ShippedRoomDropsTest, WhatIsLetGoWhereItIsSeenOverSomethingEndsOnIt) {
    struct Case {
        const char* name;
        const char* scene;
        // The view is dragged this far first (pixels, to the right moves it left).
        float viewDrag;
        const char* object;
        // Where the thing is seen when it is let go, in the room.
        engine::Vector2 seen;
        // Looks objects up anew, because a drop may have moved them to another parent or removed
        // them.
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"the bread over the kitchen table stands on its board", "Kitchen", 0.0f, "Room/Bread", {3.0f, -1.3f},
         [] {
             // The path itself proves the landing, as the bread started directly under Room. In
             // numbers, the board spans -3 + 0.9 = -2.1 down to -3 + 0.55 = -2.45, and the
             // accepted -2.2 to -2.1 lies at its upper edge.
             IObject* bread = Object("Room/KitchenTable/TableTop/Bread");
             ASSERT_NE(bread, nullptr);
             // The board is drawn from 0.9 above the table (at -3) down to 0.55.
             EXPECT_NEAR(bread->Bottom(), -2.15f, 0.05f);
         }},
        {"the bread let go in front of the table, below its board, falls to its feet", "Kitchen", 0.0f,
         "Room/Bread", {3.0f, -2.75f},
         [] {
             // Seen at -2.75, the bread is 0.3 below the board's lower edge at -2.45, so it must
             // stay a child of Room.
             EXPECT_EQ(Find("Room/KitchenTable/TableTop/Bread"), nullptr);
             IObject* bread = Object("Room/Bread");
             ASSERT_NE(bread, nullptr);
             EXPECT_NEAR(bread->Bottom(), -3.9f, 0.05f);
         }},
        {"the glass over the dispenser is stood under the spout and filled", "Kitchen", 0.0f, "Room/Glass",
         {-7.0f, -1.9f},
         [] {
             IObject* glass = Object("Room/JuiceDispenser/Tap/Glass");
             ASSERT_NE(glass, nullptr);
             // The glass was let go at -1.9, so this height comes from its place under the spout
             // and not from the finger.
             EXPECT_NEAR(glass->Position().y, -3.15f, 0.01f);
             EXPECT_TRUE(dynamic_cast<IOLiquidFiller*>(glass)->IsFull());
         }},
        {"the tomato a hand over the cheese makes the pizza", "Kitchen", 0.0f, "Room/Tomato", {-1.5f, -2.7f},
         [] {
             EXPECT_EQ(Find("Room/Tomato"), nullptr);
             EXPECT_EQ(Find("Room/Cheese"), nullptr);
             IObject* pizza = Object("Room/Pizza");
             ASSERT_NE(pizza, nullptr);
             EXPECT_NEAR(pizza->Position().x, -1.5f, 0.01f);
         }},
        {"the tomato seen resting on the cheese makes the pizza", "Kitchen", 0.0f, "Room/Tomato", {-1.5f, -3.18f},
         [] {
             EXPECT_EQ(Find("Room/Tomato"), nullptr);
             EXPECT_NE(Find("Room/Pizza"), nullptr);
         }},
        {"the tomato let go high over the cheese falls behind it", "Kitchen", 0.0f, "Room/Tomato", {-1.5f, -0.5f},
         [] {
             // The three tomato cases share x -1.5 and differ in height: -2.7 and -3.18 merge with
             // the cheese, -0.5 must leave both objects in the room.
             EXPECT_NE(Find("Room/Cheese"), nullptr);
             IObject* tomato = Object("Room/Tomato");
             ASSERT_NE(tomato, nullptr);
             EXPECT_NEAR(tomato->Bottom(), -3.0f, 0.01f) << "on the wall's bottom line";
         }},
        {"the banana over the strawberry turns into the fruit plate", "Kitchen", 0.0f, "Room/Banana",
         {6.6f, -2.7f},
         [] {
             EXPECT_EQ(Find("Room/Banana"), nullptr);
             EXPECT_EQ(Find("Room/Strawberry"), nullptr);
             EXPECT_NE(Find("Room/FruitBowl"), nullptr);
         }},
        {"one loaf over the other is cut and stacked on it", "Kitchen", 0.0f, "Room/Bread", {0.7f, -2.7f},
         [] { EXPECT_NE(Find("Room/Bread/Bread"), nullptr); }},
        {"the photo over the small dustbin goes into it", "PlayRoom", 0.0f, "Room/Photo", {5.2f, -1.9f},
         [] { EXPECT_EQ(Find("Room/Photo"), nullptr); }},
        {"the lid over the small dustbin goes on it", "PlayRoom", 0.0f, "Room/DustbinLid", {5.2f, -1.7f},
         [] { EXPECT_NE(Find("Room/Dustbin/DustbinLid"), nullptr); }},
        {"the book over the wall above the counter rests on its top, flush with the counter's box", "TestRoom",
         600.0f, "Room/Book", {-10.5f, 0.0f},
         [] {
             IObject* book = Object("Room/Counter/CounterTop/Book");
             ASSERT_NE(book, nullptr);
             EXPECT_NEAR(book->Bottom(), -1.4f, 0.05f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenRoom(c.scene);
        if (c.viewDrag != 0.0f)
            DragView(c.viewDrag);
        LetGoSeenAt(Object(c.object), c.seen);
        c.check();
        // The next case starts from the packaged room, on an empty data folder.
        StopEngine();
        // Done between stop and restart, so that no running engine is using the folder and the new
        // one starts without saved state.
        std::filesystem::remove_all(dataDir());
        RestartEngine();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        engine::Time::clock().SetNow(engine::DateTime{2026, 6, 1, 10, 0, 0});
    }
}

} // namespace
} // namespace wobo::test
