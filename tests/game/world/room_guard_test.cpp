/*
 * Checks that an exception from one entity or from a mode does not stop the room. Objects and a
 * play mode that throw on demand are put into a room, the mode is switched or the object
 * registered, and the test then looks at the log, at the neighbouring entities and at whether the
 * next switch still works. Log checks look for both the handler's marker or message and the text
 * of the exception, so the cause has to survive as well.
 */
#include "tests/game/world/WorldTest.h"

#include "engine/base/Log.h"
#include "game/characters/palette/GameSystemHandler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace wobo::test {
namespace {

using engine::LogLevel;

// The name of the failing object follows this marker without a space, as the tests join the two.
constexpr const char* kHandled = "!!!!!!!!!!!!!!!!!!!! Handled Exception !!!!!!!!!!!!!!!!!!!!!!!!!!";

// An object whose mode initialisations or registration hook throw when told to.
struct ThrowingObject : CountingObject {
    // The flags are off at first, so a new object behaves like a plain CountingObject until a test
    // sets one.
    bool throwOnPlayInit = false;
    bool throwOnCreateInit = false;
    bool throwOnRegistered = false;
    void InitInPlayMode() override {
        // The base hook runs before the throw, so the object's own initialisation is complete when
        // the exception leaves.
        CountingObject::InitInPlayMode();
        if (throwOnPlayInit)
            throw std::runtime_error("no play pose");
    }
    void InitInCreateMode() override {
        CountingObject::InitInCreateMode();
        if (throwOnCreateInit)
            throw std::runtime_error("no build handle");
    }
    void OnRegistered() override {
        // The base counts the registration before the throw, which is why the test can expect a
        // count of 1 from a hook that failed.
        CountingObject::OnRegistered();
        if (throwOnRegistered)
            throw std::runtime_error("no slot on the shelf");
    }
};

// Play mode whose entrance throws, after a frame of it.
struct BrokenPlayMode : GameSystemHandler {
    engine::Routine OnEnter(ISystemHandler* prev) override {
        // The normal entrance is held in this routine's own frame and awaited to its end, so the
        // failure comes after it and not instead of it.
        engine::Routine entered = GameSystemHandler::OnEnter(prev);
        co_await entered;
        // Waiting a frame makes the exception come from a resumed routine rather than from the
        // call that started it.
        co_await engine::NextFrame{};
        throw std::runtime_error("the character palette is missing");
    }
};

class RoomGuardTest : public WorldTest {
protected:
    // Does not hand the object to the room. The caller does that with SetISystem, after setting
    // the flags it needs.
    ThrowingObject* MakeThrowing(const std::string& name, engine::Vector3 position) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, root->transform());
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        return go->AddComponent<ThrowingObject>();
    }
};

TEST_F(RoomGuardTest, AnEntityWhoseModeInitialisationThrowsDoesNotHoldTheModeSwitch) {
    MakeRoom();
    // Made first, so it is met before the cup.
    ThrowingObject* broken = MakeThrowing("Broken Chair", {-2, -2, 0});
    broken->SetISystem(room);
    CountingObject* cup = MakeObject("Cup", {2, -2, 0});
    LoadRoom({{"playMode", true}});
    Step(2);
    ASSERT_TRUE(room->IsPlayMode());

    struct Case {
        bool toCreate;
        const char* thrown;
    };
    // The order matters, as the room starts in play mode: the first switch goes to create mode and
    // the second back to play mode.
    for (const Case c : {Case{true, "no build handle"}, Case{false, "no play pose"}}) {
        SCOPED_TRACE(c.thrown);
        log.Clear();
        // Only the hook of the mode being entered throws, so each pass meets one failure with a
        // text of its own.
        broken->throwOnCreateInit = c.toCreate;
        broken->throwOnPlayInit = !c.toCreate;
        // The cup's counters run on through the passes, so each pass compares with the value from
        // just before its switch.
        const int cupInits = c.toCreate ? cup->createInits : cup->playInits;
        room->ToggleSystemHandler();
        Step(40);
        EXPECT_FALSE(room->IsSwitching()) << "the switch ended";
        EXPECT_EQ(room->IsCreateMode(), c.toCreate);
        EXPECT_EQ(c.toCreate ? cup->createInits : cup->playInits, cupInits + 1) << "the entities after it were set up";
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(kHandled) + "Broken Chair"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.thrown));
    }
    // And the next switch is taken as usual.
    broken->throwOnPlayInit = broken->throwOnCreateInit = false;
    // The second pass ended in play mode, so this switch leads to create mode.
    room->ToggleSystemHandler();
    Step(40);
    EXPECT_TRUE(room->IsCreateMode());
}

TEST_F(RoomGuardTest, AnEntityWhoseRegistrationHookThrowsIsLoggedAndStaysRegistered) {
    MakeRoom();
    LoadRoom({{"playMode", true}});
    Step(2);
    ThrowingObject* broken = MakeThrowing("Broken Shelf", {-2, -2, 0});
    // Must be set before SetISystem, since registration calls the hook.
    broken->throwOnRegistered = true;
    broken->SetISystem(room);
    // No frame lies between registering and this check, so the exception is handled within
    // SetISystem itself.
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(kHandled) + "Broken Shelf"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no slot on the shelf"));
    EXPECT_EQ(broken->registered, 1);
    EXPECT_EQ(room->GetIEntityByInstanceId(broken->GetInstanceID()), broken);
    EXPECT_EQ(broken->playInits, 1) << "initialised for the mode before the hook";

    CountingObject* cup = MakeObject("Cup", {2, -2, 0});
    EXPECT_EQ(room->GetIEntityByInstanceId(cup->GetInstanceID()), cup) << "the next entity registers as usual";
    Step(3);
    EXPECT_GT(broken->updates, 0) << "the room keeps updating it";
}

TEST_F(RoomGuardTest, AModeThatThrowsAsItIsEnteredEndsTheSwitchAndTheRoomTakesTheNextOne) {
    MakeRoom();
    // The room takes ownership of the mode. It is set before loading, and the room is loaded in
    // create mode so that the broken entrance first runs at the switch.
    room->SetGameplay(std::make_unique<BrokenPlayMode>());
    CountingObject* cup = MakeObject("Cup", {2, -2, 0});
    LoadRoom({{"createMode", true}});
    Step(2);
    ASSERT_TRUE(room->IsCreateMode());

    room->ToggleSystemHandler();
    Step(40);
    EXPECT_FALSE(room->IsSwitching());
    EXPECT_TRUE(room->IsPlayMode()) << "the entities were set up for it before it threw";
    EXPECT_EQ(cup->playInits, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the switch to play mode in Room threw"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the character palette is missing"));

    // Leaving the mode that failed to enter has to work too, not just the end of the failed
    // switch.
    room->ToggleSystemHandler();
    Step(40);
    EXPECT_FALSE(room->IsSwitching());
    EXPECT_TRUE(room->IsCreateMode());
}

} // namespace
} // namespace wobo::test
