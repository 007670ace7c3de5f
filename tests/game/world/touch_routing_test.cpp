/*
 * Feeds presses, drags and releases to the pointer router and checks who receives them. A press
 * picks a listener, either an object under the finger or the scroller behind everything, and later
 * events with the same pointer id go to that listener wherever the finger moves. The router also
 * records up to ten pointers, and such a record outlives the release until its slot is needed
 * again. Tests that call the router directly read the receiver from its return value; the others
 * look at selection, tap and release counts on the objects.
 */
#include "tests/game/world/WorldTest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace wobo::test {
namespace {

class TouchRoutingTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakeRoom();
        LoadRoom();
    }
};

TEST_F(TouchRoutingTest, APressOnEmptySpaceGoesToTheScrollerAndADestroyedListenerHandsOnToTheCandidates) {
    EXPECT_EQ(router()->OnPointerDown(Pointer(0, ScreenOf({3, 3}))), scroller());
    EXPECT_EQ(scroller()->pointerId, 0);
    router()->OnPointerUp(Pointer(0, ScreenOf({3, 3})));
    // The release has to clear the scroller's pointer id, or it would still count itself as held
    // by a finger that is gone.
    EXPECT_EQ(scroller()->pointerId, IEntity::EMPTY);

    CountingObject* cup = MakeObject("Cup", {0, -2.5f, 0});
    EXPECT_EQ(router()->OnPointerDown(Pointer(1, ScreenOf({0, -2.5f}))), cup);
    // The listener vanishes in the middle of a press. The next drag must not reach the dead
    // object; the router chooses again and remembers the new listener for the events that follow.
    engine::Destroy(cup->gameObject());
    EXPECT_EQ(router()->OnDrag(Pointer(1, ScreenOf({1, -2.5f}))), scroller()) << "the scroller takes the drag";
    EXPECT_EQ(router()->GetPointerEventListener(1), scroller());
}

TEST_F(TouchRoutingTest, TapsNeedAShortPressAndLittleMovement) {
    struct Case {
        int frames;
        float dx;
        float dy;
        bool tap;
    };
    // 1/60 s frames: 12 of them are 0.2 s and 15 are 0.25 s; movements are squared pixels summed.
    const Case cases[] = {
        {12, 3, 0, true},  // 9
        {12, 3, 1, false}, // 10
        {15, 0, 0, false}, {14, 0, 0, true}, {0, 0, 0, true},
    };
    CountingObject* cup = MakeObject("Cup", {0, -2.5f, 0});
    for (const Case& c : cases) {
        // One cup serves all the cases and its tap count keeps growing, so only the difference
        // belongs to the current case.
        const int before = cup->taps;
        const engine::Vector2 at = ScreenOf({0, -2.5f});
        router()->OnPointerDown(Pointer(3, at));
        Step(c.frames);
        // The whole movement arrives with the release itself, so the router has to count the delta
        // of the up event too and not just those of drags.
        router()->OnPointerUp(Pointer(3, at + engine::Vector2{c.dx, c.dy}, {c.dx, c.dy}));
        EXPECT_EQ(cup->taps - before, c.tap ? 1 : 0) << c.frames << " frames, moved " << c.dx << "," << c.dy;
        Step(20);
    }
}

TEST_F(TouchRoutingTest, ADragThatLeavesTheObjectStillGoesToItsListener) {
    CountingObject* cup = MakeObject("Cup", {0, -2, 0});
    CountingObject* plate = MakeObject("Plate", {4, -2, 0});
    EXPECT_EQ(router()->OnPointerDown(Pointer(1, ScreenOf({0, -2}))), cup);
    EXPECT_EQ(router()->OnDrag(Pointer(1, ScreenOf({4, -2}))), cup) << "over the plate now";
    EXPECT_FALSE(plate->IsSelected());
    EXPECT_EQ(router()->GetPointerEventListener(1), cup);
    EXPECT_EQ(router()->OnPointerUp(Pointer(1, ScreenOf({4, -2}))), cup);
    // After the release nobody listens to the pointer, yet its record can still be read and says
    // Up.
    EXPECT_EQ(router()->GetPointerEventListener(1), nullptr);
    EXPECT_EQ(router()->GetPointerEvent(1)->status, TouchStatus::Up);
}

TEST_F(TouchRoutingTest, ASecondFingerDragsASecondObjectWhileTheFirstDrags) {
    CountingObject* cup = MakeObject("Cup", {-3, -3, 0});
    CountingObject* plate = MakeObject("Plate", {3, -3, 0});
    Press(1, ScreenOf({-3, -3}));
    Press(2, ScreenOf({3, -3}));
    ASSERT_TRUE(cup->IsSelected());
    ASSERT_TRUE(plate->IsSelected());
    // Two fingers hold two objects independently. Each keeps its own listener and is counted as
    // one touch.
    EXPECT_EQ(router()->noOFTouches(), 2);
    // A third finger on the dragged cup is refused by it and lands on the scroller.
    EXPECT_EQ(router()->OnPointerDown(Pointer(3, ScreenOf({-3, -3}))), scroller());
    router()->OnPointerUp(Pointer(3, ScreenOf({-3, -3})));

    // Ten moves of 0.2 bring the fingers to x -5 and 5. The objects follow with some delay, so a
    // second of frames runs before they are compared.
    for (int i = 1; i <= 10; ++i) {
        Move(1, ScreenOf({-3.0f - 0.2f * i, -3}));
        Move(2, ScreenOf({3.0f + 0.2f * i, -3}));
    }
    Step(60);
    EXPECT_NEAR(cup->Position().x, -5.0f, 0.05f);
    EXPECT_NEAR(plate->Position().x, 5.0f, 0.05f);
    EXPECT_FLOAT_EQ(cup->Position().z, InteractiveSystem::DRAG_Z_ORDER);
    // Lifting one finger must end only its own drag, so the plate stays selected.
    Lift(1, ScreenOf({-5, -3}));
    EXPECT_FALSE(cup->IsSelected());
    EXPECT_TRUE(plate->IsSelected());
    EXPECT_GT(cup->Position().z, InteractiveSystem::DRAG_Z_ORDER) << "the ground took it back into the room";
}

TEST_F(TouchRoutingTest, AnyPointerIdGetsASlotOfItsOwn) {
    // Negative, two-digit and very large ids would run outside a table of ten or collide in it if
    // the id were used as an index, so slots have to be looked up by id.
    const int ids[] = {0, -1, 9, 10, 15, 1 << 30, 123456789};
    for (int id : ids)
        router()->OnPointerDown(Pointer(id, ScreenOf({1, 1})));
    for (int id : ids) {
        ASSERT_NE(router()->GetPointerEventData(id), nullptr) << id;
        EXPECT_EQ(router()->GetPointerEventData(id)->pointerId, id);
    }
    EXPECT_EQ(router()->noOFTouches(), 7);
    // An id that was not pressed gives null, not an empty record, so callers must check before
    // they read.
    EXPECT_EQ(router()->GetPointerEvent(42), nullptr);
}

TEST_F(TouchRoutingTest, AnEleventhFingerIsRoutedButNotRecordedAndReleasedSlotsAreReused) {
    // Ids 100 to 109 fill the ten slots.
    for (int id = 100; id < 110; ++id)
        router()->OnPointerDown(Pointer(id, ScreenOf({1, 1})));
    EXPECT_EQ(router()->OnPointerDown(Pointer(200, ScreenOf({1, 1}))), scroller());
    EXPECT_EQ(router()->GetPointerEvent(200), nullptr);
    // The press was still delivered, but with no slot left there is no last event to give. Code
    // that reads it has to expect null while an extra finger is down.
    EXPECT_EQ(router()->LastPointerEvent(), nullptr);
    router()->OnPointerUp(Pointer(104, ScreenOf({1, 1})));
    router()->OnPointerDown(Pointer(300, ScreenOf({1, 1})));
    EXPECT_NE(router()->GetPointerEvent(300), nullptr);
    EXPECT_EQ(router()->GetPointerEvent(104), nullptr) << "its slot went to the new finger";
}

TEST_F(TouchRoutingTest, APauseReleasesEveryHeldFingerAndAQuickOneStillTaps) {
    CountingObject* cup = MakeObject("Cup", {-3, -3, 0});
    CountingObject* plate = MakeObject("Plate", {3, -3, 0});
    Press(1, ScreenOf({-3, -3}));
    Press(2, ScreenOf({3, -3}));
    room->OnApplicationPause(true);
    EXPECT_FALSE(cup->IsSelected());
    EXPECT_FALSE(plate->IsSelected());
    EXPECT_EQ(cup->releases, 1);
    EXPECT_EQ(router()->noOFTouches(), 0);
    // Both fingers were held only briefly and did not move, so being released by the pause counts
    // as a tap for each.
    EXPECT_EQ(cup->taps + plate->taps, 2);
    Step(5);
    EXPECT_EQ(cup->releases, 1) << "a drag ended by the pause is not released again";
}

TEST_F(TouchRoutingTest, HandingAPointerToAnotherObjectReleasesTheFirstOnce) {
    CountingObject* cup = MakeObject("Cup", {-3, -3, 0});
    CountingObject* sticker = MakeObject("Sticker", {3, -3, 0});
    Press(1, ScreenOf({-3, -3}));
    // The press and what follows it may already have changed the count, so the test compares with
    // the value just before the hand-over.
    const int released = cup->releases;
    // The sticker is told which pointer drags it before the router makes it the listener, so both
    // sides agree when the next event arrives.
    sticker->draggingPointerId = 1;
    router()->AddExternalPointerEvents(*router()->GetPointerEventData(1), sticker);
    Step();
    EXPECT_FALSE(cup->IsSelected());
    EXPECT_EQ(cup->releases, released + 1);
    Move(1, ScreenOf({0, -3}));
    EXPECT_EQ(router()->GetPointerEventListener(1), sticker);
    Lift(1, ScreenOf({0, -3}));
    // The final lift belongs to the sticker. The cup was already released at the hand-over and
    // must not be dropped a second time.
    EXPECT_EQ(cup->releases, released + 1);
}

TEST_F(TouchRoutingTest, EdgeScrollingOutsideARoutedEventDoesNothing) {
    Press(1, ScreenOf({0, 0}));
    const float before = scroller()->targetPosition.x;
    // There is no current event outside routing, even though a finger is down, so the call has no
    // position to scroll by and must leave the target alone.
    router()->AutoScroll();
    EXPECT_FLOAT_EQ(scroller()->targetPosition.x, before);
}

} // namespace
} // namespace wobo::test
