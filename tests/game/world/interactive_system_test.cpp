/*
 * Checks how a room keeps track of its entities and drives them. Tests build a room, usually place
 * counting objects in it, and load it with a configuration that sets the mode. The counters then
 * show which calls the room made through registration, frame updates, the back button and mode
 * switches. The later tests cover the reports on a visit and the play time, which rest on the
 * engine's clock, settings and log. Objects placed with a final false argument stay unregistered
 * until SetISystem or the load picks them up.
 */
#include "tests/game/world/WorldTest.h"

#include "engine/base/Log.h"
#include "game/core/game/GameManager.h"
#include "game/build/mode/CreatorSystemHandler.h"
#include "game/characters/palette/GameSystemHandler.h"
#include "game/services/analytics/RoomAnalytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace wobo::test {
namespace {

using engine::LogLevel;

class InteractiveSystemTest : public WorldTest {};

TEST_F(InteractiveSystemTest, RegistrationRunsInitOnceAndTheModeInitEveryTime) {
    MakeRoom();
    LoadRoom({{"playMode", true}});
    CountingObject* cup = MakeObject("Cup", {0, -2, 0});
    cup->SetISystem(room);
    // Asking again for an entity that is already registered changes nothing, so all three counts
    // stay at 1.
    room->RegisterIEntity(cup);
    EXPECT_EQ(cup->inits, 1);
    EXPECT_EQ(cup->registered, 1);
    EXPECT_EQ(cup->playInits, 1);

    // Deactivating an object takes it out of the room and activating it puts it back. The mode's
    // initialisation runs at each return, whereas Init does not.
    cup->gameObject()->SetActive(false);
    EXPECT_EQ(cup->unregistered, 1);
    EXPECT_EQ(room->IObjects().count(cup->GetTouchableInstanceID()), 0u);
    cup->gameObject()->SetActive(true);
    EXPECT_EQ(cup->inits, 1) << "Init runs once per entity per room";
    EXPECT_EQ(cup->registered, 2);
    EXPECT_EQ(cup->playInits, 2);
    // The registry is reached by three different keys: the entity's instance id, its touchable's
    // id and its collider's id. All of them have to be restored.
    EXPECT_EQ(room->GetIEntityByInstanceId(cup->GetInstanceID()), cup);
    EXPECT_EQ(room->IObjects().count(cup->GetTouchableInstanceID()), 1u);
    EXPECT_EQ(room->TouchColliders().count(cup->TouchCollider()->GetInstanceID()), 1u);
}

TEST_F(InteractiveSystemTest, AnEntityWhoseInitThrowsIsLoggedRegisteredAndTriedAgain) {
    MakeRoom();
    CountingObject* broken = MakeObject("Broken Lamp", {0, -2, 0}, {1, 1}, false);
    // The object is made unregistered so that this flag is set before its first Init.
    broken->throwOnInit = true;
    broken->SetISystem(room);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "!!!!!!!!!!!!!!!!!!!! Handled Exception !!!!!!!!!!!!!!!!!!!!!!!!!!Broken Lamp"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken template"));
    EXPECT_EQ(broken->registered, 1) << "registered anyway";
    EXPECT_NE(room->GetIEntityByInstanceId(broken->GetInstanceID()), nullptr);

    broken->throwOnInit = false;
    // Registering again requires leaving first. The failed attempt counted as one Init, so the
    // retry brings the count to 2, and the third registration leaves it there because Init has now
    // succeeded.
    room->UnRegisterIEntity(broken);
    room->RegisterIEntity(broken);
    EXPECT_EQ(broken->inits, 2) << "the failed Init is tried at the next registration";
    room->UnRegisterIEntity(broken);
    room->RegisterIEntity(broken);
    EXPECT_EQ(broken->inits, 2);
}

TEST_F(InteractiveSystemTest, TheConfigurationNodeChoosesTheMode) {
    struct Case {
        engine::Json node;
        bool play;
        bool create;
    };
    // Create mode wins when both are set. A value that is not a boolean, such as "yes", counts as
    // not set, and with neither flag the room is in no mode at all.
    const Case cases[] = {
        {{{"createMode", true}, {"playMode", true}}, false, true},
        {{{"playMode", true}}, true, false},
        {{{"createMode", false}, {"playMode", true}}, true, false},
        {{{"playMode", "yes"}}, false, false},
        {engine::Json::object(), false, false},
    };
    for (const Case& c : cases) {
        MakeRoom();
        // Placed unregistered before the load, so the single registration counted below comes from
        // the load itself.
        CountingObject* cup = MakeObject("Cup", {0, -2, 0}, {1, 1}, false);
        LoadRoom(c.node);
        EXPECT_EQ(room->IsPlayMode(), c.play) << c.node.dump();
        EXPECT_EQ(room->IsCreateMode(), c.create) << c.node.dump();
        EXPECT_EQ(cup->registered, 1) << "the fetch registers every active entity";
        EXPECT_EQ(cup->playInits, c.play ? 1 : 0);
        EXPECT_EQ(cup->createInits, c.create ? 1 : 0);
        // Each case builds its own room, so the old one is cleared away before the next.
        engine::Destroy(root);
        Step();
    }
}

TEST_F(InteractiveSystemTest, TheFramePassWorksOnASnapshotOfTheRegistry) {
    MakeRoom();
    LoadRoom();
    CountingObject* first = MakeObject("First", {0, -2, 0});
    CountingObject* second = MakeObject("Second", {2, -2, 0});
    CountingObject* late = MakeObject("Late", {4, -2, 0}, {1, 1}, false);
    bool spawned = false;
    // Changes the registry from inside an update, once only. The room must go through a list taken
    // before the pass: second still gets its update in this frame, and late has to wait for the
    // next.
    first->onUpdate = [&] {
        if (!spawned) {
            spawned = true;
            late->SetISystem(room);
            room->UnRegisterIEntity(second);
        }
    };
    Step();
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->updates, 1) << "leaving during the pass does not take it out of this frame";
    EXPECT_EQ(late->updates, 0) << "joining during the pass counts from the next frame";
    Step();
    EXPECT_EQ(second->updates, 1);
    EXPECT_EQ(late->updates, 1);
}

TEST_F(InteractiveSystemTest, IgnoringPointersKeepsObjectsUpdatingButStillsCameraAndTouches) {
    MakeRoom();
    // Set before the load. The camera target and the press below would otherwise move the view and
    // select the cup.
    room->SetIgnoreCamControlAndPopinterEvents(true);
    LoadRoom();
    CountingObject* cup = MakeObject("Cup", {0, -2, 0});
    scroller()->targetPosition.x = 5.0f;
    Press(0, ScreenOf({0, -2}));
    Step();
    EXPECT_GT(cup->updates, 0);
    EXPECT_FALSE(cup->IsSelected());
    EXPECT_FLOAT_EQ(camera->transform()->localPosition().x, 0.0f);
}

TEST_F(InteractiveSystemTest, TheBackPassStopsAtTheFirstObjectThatTakesIt) {
    MakeRoom();
    LoadRoom();
    EXPECT_FALSE(room->OnBackButton()) << "an empty room declines";
    CountingObject* a = MakeObject("A", {0, -2, 0});
    CountingObject* b = MakeObject("B", {2, -2, 0});
    CountingObject* c = MakeObject("C", {4, -2, 0});
    EXPECT_FALSE(room->OnBackButton());
    // Everyone declined, so each of the three was asked once.
    EXPECT_EQ(a->backs + b->backs + c->backs, 3);

    // In key order the objects answer; the second in that order takes it and leaves as it does.
    std::vector<CountingObject*> ordered;
    // The order follows the registry's keys and not the order of creation, so it is read back
    // here. The cast holds because this room contains nothing but counting objects.
    for (const auto& [key, object] : room->IObjects())
        ordered.push_back(static_cast<CountingObject*>(object.Get()));
    ordered[1]->takesBack = true;
    // Leaves the registry in the middle of the pass, so the room must not depend on the entry once
    // it has called the object.
    ordered[1]->onBack = [&] { room->UnRegisterIEntity(ordered[1]); };
    EXPECT_TRUE(room->OnBackButton());
    // One call is left over from the first round. The first and second objects reach 2 and the
    // third stays at 1.
    EXPECT_EQ(ordered[0]->backs, 2);
    EXPECT_EQ(ordered[1]->backs, 2);
    EXPECT_EQ(ordered[2]->backs, 1) << "nobody after the taker is asked";
}

TEST_F(InteractiveSystemTest, ATogglePlaysBetweenModesAndIgnoresAToggleWhileSwitching) {
    MakeRoom();
    CountingObject* cup = MakeObject("Cup", {0, -2, 0}, {1, 1}, false);
    engine::GameObject* paletteHolder = engine::GameObject::CreateChild("Palette", camera->transform());
    paletteHolder->AddComponent<engine::BoxCollider2D>();
    CountingObject* underCamera = paletteHolder->AddComponent<CountingObject>();
    LoadRoom({{"playMode", true}});
    ASSERT_TRUE(room->IsPlayMode());
    // The handler mode is Creator even though the room is in play mode: until a first switch it
    // does not tell the current mode. The toggle below goes by the play mode and heads for
    // Creator.
    EXPECT_EQ(room->HandlerMode(), SystemHandlerMode::Creator) << "before any switch";

    room->ToggleSystemHandler();
    EXPECT_EQ(room->HandlerMode(), SystemHandlerMode::Creator);
    EXPECT_EQ(cup->createInits, 1) << "entities are initialised for the new mode at once";
    EXPECT_EQ(underCamera->createInits, 0) << "the camera's subtree keeps its own initialisation";
    EXPECT_TRUE(room->IsPlayMode()) << "the old handler places the camera until the switch ends";
    room->ToggleSystemHandler();
    EXPECT_EQ(cup->createInits, 1) << "a toggle during a switch is ignored";

    // Long enough for the switch to finish; only then does the room report the new mode and accept
    // another toggle.
    Step(40);
    EXPECT_TRUE(room->IsCreateMode());
    room->ToggleSystemHandler();
    EXPECT_EQ(room->HandlerMode(), SystemHandlerMode::Gameplay);
    Step(40);
    EXPECT_TRUE(room->IsPlayMode());
    // Once at the load and once at the switch back.
    EXPECT_EQ(cup->playInits, 2);
}

TEST_F(InteractiveSystemTest, ATogglePlainSceneDoesNothing) {
    MakeRoom();
    CountingObject* cup = MakeObject("Cup", {0, -2, 0}, {1, 1}, false);
    LoadRoom();
    room->ToggleSystemHandler();
    Step(40);
    EXPECT_FALSE(room->IsPlayMode());
    EXPECT_FALSE(room->IsCreateMode());
    // Neither count can be negative, so a sum of 0 proves both.
    EXPECT_EQ(cup->playInits + cup->createInits, 0);
}

TEST_F(InteractiveSystemTest, CameraLevelsAreSortedOrOneAtTheStartHeight) {
    MakeRoom(40, {12, 0, 24});
    // Given out of order and returned ascending. With no levels given there is a single one at
    // height 0.
    EXPECT_EQ(room->CameraLevels(), (std::vector<float>{0, 12, 24}));
    MakeRoom(40);
    EXPECT_EQ(room->CameraLevels(), (std::vector<float>{0}));
}

TEST_F(InteractiveSystemTest, TheVisitIsReportedInItsBucketAndCountedForItsTown) {
    // A lower bound belongs to its own bucket: 1 falls in "1 - 3", 7 in "7 - 15" and 30 in "more
    // than 30", while 6.99 is still in "3 - 7".
    const std::pair<double, const char*> buckets[] = {
        {0.5, "0 - 1 mins : "},    {1, "1 - 3 mins : "},    {6.99, "3 - 7 mins : "},      {7, "7 - 15 mins : "},
        {19.9, "15 - 20 mins : "}, {29, "20 - 30 mins : "}, {30, "more than 30 mins : "},
    };
    for (const auto& [minutes, label] : buckets)
        EXPECT_EQ(InteractiveSystem::SessionTimeLabel(minutes), label) << minutes;

    // The clock is set before the room is made, so that the visit has a known start.
    engine().clock().SetNow(engine::DateTime::FromSeconds(1'000'000));
    MakeRoom();
    // The spaces around the id are deliberate. SceneId returns it trimmed, while the report keeps
    // it as given, hence the two spaces after the colon in the expected log text.
    LoadRoom({{"sceneId", " premade_rooms/Kitchen "}, {"slotID", "premade_rooms/"}});
    EXPECT_EQ(room->SceneId(), "premade_rooms/Kitchen");
    EXPECT_EQ(room->TownMode(), "PR");
    // A running total shared by all rooms, so the test compares the difference. Four minutes lie
    // in the "3 - 7" bucket.
    const double before = GameManager::preMadeTime;
    engine().clock().SetNow(engine::DateTime::FromSeconds(1'000'000 + 4 * 60));
    room->SendAnalyticsEvents();
    EXPECT_NEAR(GameManager::preMadeTime - before, 4.0, 0.05);
    EXPECT_TRUE(log.Contains("Time_Played")) << "event names have no spaces";
    EXPECT_TRUE(log.Contains("3 - 7 mins :  premade_rooms/Kitchen "));
}

TEST_F(InteractiveSystemTest, AListenerInstalledAgainStillReportsEachVisitAndPickOnce) {
    // The type registration installed it already; tests and tools register the types again.
    RoomAnalytics::Install();
    MakeRoom();
    LoadRoom({{"sceneId", "Kitchen"}});
    CountingObject* cup = MakeObject("Cup", {0, -2, 0});
    // Drops what loading and placing have logged, so the counts cover just the two events below.
    log.Clear();
    room->SendAnalyticsEvents();
    cup->SendOnSelectEvent();
    // Counts log entries that contain the fragment. Plain Contains could not tell one report from
    // two.
    const auto count = [&](std::string_view fragment) {
        return std::count_if(log.entries().begin(), log.entries().end(), [&](const engine::LogCapture::Entry& e) {
            return e.message.find(fragment) != std::string::npos;
        });
    };
    EXPECT_EQ(count("Time_Played"), 1);
    EXPECT_EQ(count("CR_Interaction (Entity=Cup)"), 1);
}

TEST_F(InteractiveSystemTest, ThePlayTimeTrackerCountsSecondsAcrossVisitsAndLogsAtTheThreshold) {
    // The count lives in the settings, so it carries on from earlier visits; here it starts three
    // seconds short of the threshold.
    engine().settings().SetInt(RoomAnalytics::kPlayTimeKey, 597);
    MakeRoom();
    room->StartRoutine(room->TrackPlayTime10Min());
    // Two seconds with five frames to spare: 597 becomes 599. Three more seconds would pass 600 if
    // the routine did not stop there.
    Step(60 * 2 + 5);
    EXPECT_EQ(engine().settings().GetInt(RoomAnalytics::kPlayTimeKey), 599);
    EXPECT_FALSE(log.Contains("Achievement Unlocked"));
    Step(60 * 3);
    EXPECT_EQ(engine().settings().GetInt(RoomAnalytics::kPlayTimeKey), 600) << "it stops at the threshold";
    EXPECT_TRUE(log.Contains("Achievement Unlocked --------------------------------- "));
}

TEST_F(InteractiveSystemTest, APlayTimeCountAtTheTopOfItsRangeStaysThere) {
    constexpr int kTop = std::numeric_limits<int>::max();
    // One value is already at the top and the other a single step below. Adding another second to
    // the top value would overflow a signed int, which is undefined behaviour, so the count has to
    // stop there and still report the threshold.
    for (const int stored : {kTop, kTop - 1}) {
        SCOPED_TRACE(stored);
        engine().settings().SetInt(RoomAnalytics::kPlayTimeKey, stored);
        log.Clear();
        MakeRoom();
        room->StartRoutine(room->TrackPlayTime10Min());
        Step(60 * 3);
        EXPECT_EQ(engine().settings().GetInt(RoomAnalytics::kPlayTimeKey), kTop);
        EXPECT_TRUE(log.Contains("Achievement Unlocked"));
        engine::Destroy(root);
        Step();
    }
}

} // namespace
} // namespace wobo::test
