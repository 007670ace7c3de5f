/*
 * Drives drags through simulated presses, moves and lifts and checks where the object ends up. A
 * press picks the object and fixes its offset from the finger, later frames pull it toward finger
 * plus offset, and a lift either hands it to a receiver or lets it land on the ground. Press and
 * Lift take effect at once, while the follow and the elevation need Step to run.
 */
#include "tests/game/world/WorldTest.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wobo::test {
namespace {

class ObjectDragTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakeRoom();
        LoadRoom();
    }
};

TEST_F(ObjectDragTest, APickedObjectLeavesItsHolderLiftsAndKeepsItsGrabOffsetPlusTheElevation) {
    CountingObject* cup = MakeObject("Cup(Clone)", {0, -3, 0});
    cup->transform()->SetParent(ground->transform(), true);
    Press(1, ScreenOf({0.3f, -3.2f}));
    ASSERT_TRUE(cup->IsSelected());
    EXPECT_EQ(cup->transform()->parent(), room->transform());
    EXPECT_FLOAT_EQ(cup->Position().z, InteractiveSystem::DRAG_Z_ORDER);
    // The offset is object minus finger: 0 - 0.3 = -0.3 across and -3 + 3.2 = 0.2 up.
    EXPECT_NEAR(cup->offset.x, -0.3f, 1e-4f);
    EXPECT_NEAR(cup->offset.y, 0.2f, 1e-4f);
    EXPECT_EQ(cup->gameObject()->name(), "Cup") << "the pick reports the clean name";
    EXPECT_TRUE(log.Contains("CR_Interaction (Entity=Cup)"));
    Step(40);
    // The elevation joins the offset over the following frames, not at the pick. The object then
    // rests at finger plus offset, which is -3.2 + 0.2 + kElevationOffset in height.
    EXPECT_NEAR(cup->offset.y, 0.2f + IObject::kElevationOffset, 1e-4f);
    EXPECT_NEAR(cup->Position().x, 0.0f, 0.01f);
    EXPECT_NEAR(cup->Position().y, -3.0f + IObject::kElevationOffset, 0.01f);
}

TEST_F(ObjectDragTest, AStaticObjectTakesThePointerButNeitherMovesNorLifts) {
    CountingObject* board = MakeObject("Board", {0, -3, 0});
    board->isStatic = true;
    Press(1, ScreenOf({0, -3}));
    EXPECT_EQ(router()->GetPointerEventListener(1), board);
    Move(1, ScreenOf({2, -3}));
    Step(30);
    Lift(1, ScreenOf({2, -3}));
    EXPECT_EQ(board->Position(), (engine::Vector3{0, -3, 0}));
    EXPECT_EQ(board->releases, 0) << "a static object is never released";
}

TEST_F(ObjectDragTest, DraggingUpwardStopsWhereTheBoxBottomReachesTheCeilingLine) {
    CountingObject* box = MakeObject("Box", {0, -3, 0}, {2, 2});
    Press(1, ScreenOf({0, -3}));
    // Eight moves of one unit take the finger to y 5, well past the line at which the box has to
    // stop.
    for (int i = 1; i <= 8; ++i)
        Move(1, ScreenOf({0, -3.0f + i}));
    Step(60);
    EXPECT_NEAR(box->Bottom(), -0.25f, 1e-4f);
}

TEST_F(ObjectDragTest, TheFollowKeepsItsGainAtSixtyFramesAndCannotOvershootOnLongFrames) {
    CountingObject* cup = MakeObject("Cup", {0, -3, 0});
    Press(1, ScreenOf({0, -3}));
    Move(1, ScreenOf({4, -3}));
    // One 1/60 s step closes a sixth of the gap to the finger.
    const float before = cup->Position().x;
    // The gap is taken from prevPos, not from the current position. With a gap of 3 the step would
    // be 3 * 10 / 60 = 0.5.
    const float gap = 4.0f - cup->prevPos.x;
    Step();
    EXPECT_NEAR(cup->Position().x - before, gap * 10.0f / 60.0f, 0.02f);

    float previous = cup->Position().x;
    for (int i = 0; i < 30; ++i) {
        // At half a second a frame the plain gain would be 10 * 0.5 = 5 times the gap, so an
        // unlimited step would swing past the finger, farther each time.
        engine().Step(0.5, 0.5);
        const float x = cup->Position().x;
        ASSERT_TRUE(std::isfinite(x));
        EXPECT_LE(x, 4.0f + 1e-3f) << "frame " << i << " overshot";
        EXPECT_GE(x, previous - 1e-3f) << "frame " << i << " rang back";
        previous = x;
    }
    EXPECT_NEAR(cup->Position().x, 4.0f, 0.01f);
}

TEST_F(ObjectDragTest, ADropWithNobodyToTakeItLandsOnTheMainGroundAtTheDepthOfItsBottom) {
    CountingObject* low = MakeObject("Low", {-3, -3.5f, 0});
    CountingObject* high = MakeObject("High", {3, -1.0f, 0});
    // Pressed and lifted on the spot, with no move between, so the depth comes from the landing
    // alone.
    for (auto [object, x] : {std::pair{low, -3.0f}, std::pair{high, 3.0f}}) {
        Press(1, ScreenOf({x, object->Position().y}));
        Lift(1, ScreenOf({x, object->Position().y}));
    }
    EXPECT_LT(low->Position().z, ground->transform()->position().z);
    EXPECT_LT(low->Position().z, high->Position().z) << "lower on the floor is nearer";
    EXPECT_LT(high->Position().z, ground->transform()->position().z);
}

// A receiver that takes what is dropped on it.
struct Table : IEntity {
    int taken = 0;
    // This is the kind that a dragged object's onReleaseFilter has to list before a drop reaches
    // OnHandleInteractee.
    void Init() override { id = ID::COUNTER_SURFACE; }
    bool OnHandleInteractee(IObject* interactee) override {
        ++taken;
        interactee->SetParent(this, nullptr);
        return true;
    }
};

TEST_F(ObjectDragTest, ADropIsTakenOnlyByAKindTheFilterAccepts) {
    engine::GameObject* tableObject = engine::GameObject::CreateChild("Table", root->transform());
    tableObject->transform()->SetPosition({4, -3, 1});
    // Centred on (4, -3), the box covers x 2.5 to 5.5 and y -4 to -2, so the first lift is at its
    // middle and the second on its upper edge.
    tableObject->AddComponent<engine::BoxCollider2D>()->size = {3, 2};
    Table* table = tableObject->AddComponent<Table>();
    table->SetISystem(room);
    CountingObject* cup = MakeObject("Cup", {0, -3, 0});

    Press(1, ScreenOf({0, -3}));
    Move(1, ScreenOf({4, -3}));
    Step(60);
    Lift(1, ScreenOf({4, -3}));
    EXPECT_EQ(table->taken, 0) << "the cup's filter is empty";
    EXPECT_EQ(cup->transform()->parent(), room->transform());

    cup->onReleaseFilter.AddInteractors({ID::COUNTER_SURFACE});
    Press(1, ScreenOf({4, -2}));
    Lift(1, ScreenOf({4, -2}));
    EXPECT_EQ(table->taken, 1);
    EXPECT_EQ(cup->transform()->parent(), table->transform());
    EXPECT_TRUE(log.Contains("CR_Interaction (Interaction=Cup interacted with Table)"));
    EXPECT_TRUE(log.Contains("Cup handled By Table"));
}

} // namespace
} // namespace wobo::test
