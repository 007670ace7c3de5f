/*
 * Drops objects over walls, push-out areas and partitions and follows them to where they end up.
 * An object is placed at drag depth with a filter of the kinds it may land on; its release then
 * offers it to what lies there, which can hang it, let it fall, or push it aside and release it
 * again. Those movements take frames, so the tests step before they measure. Each wall, area and
 * partition gets its settings first and joins the room last, and release counts show whether a
 * push led to one further drop or to a loop.
 */
#include "tests/game/world/WorldTest.h"

#include "game/world/objects/IOStack.h"
#include "game/world/surfaces/IEGroundSurface.h"
#include "game/world/walls/IEObstructArea.h"
#include "game/world/walls/IEWall.h"
#include "game/world/walls/IEWallPartition.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

// Clothes that take nothing stacked on them.
struct RefusingCloth : IOStack {
    // The id is set after the base Init, so that whatever the base stores there cannot replace it.
    void Init() override {
        IOStack::Init();
        id = ID::BODY_WEAR;
    }
    bool OnHandleInteractee(IObject*) override { return false; }
};

// The room's floor band runs from y -5 to -3 (main ground at z 10); the wall stands on it from -3 up to
// 7, at z 9.5 and 4 deep, so what falls to its bottom line stands at z 5.5.
class WallsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakeRoom();
        LoadRoom();
        Step();
        wall = MakeEntity<IEWall>("Wall", {0, 2, 9.5f});
        // The collider starts as 1 by 1, so the wall's real extent comes from these fields. They
        // are set before it joins the room.
        wall->width = 40;
        wall->height = 10;
        wall->depth = 4;
        wall->SetISystem(room);
    }

    // Adds the component without joining it to the room, so that sizes, sides and neighbours can
    // still be set.
    template <class T> T* MakeEntity(const std::string& name, engine::Vector3 position, engine::Vector2 size = {1, 1}) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, root->transform());
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider2D>()->size = size;
        return go->AddComponent<T>();
    }

    // Let go where it is, lifted as a drag leaves it.
    CountingObject* LetGo(const std::string& name, engine::Vector3 position, engine::Vector2 size = {1, 1}) {
        // The z that is passed in is ignored: a released object comes from a drag and so starts at
        // the drag depth. A test that finds it still there knows that nothing took it.
        CountingObject* o = MakeObject(name, {position.x, position.y, InteractiveSystem::DRAG_Z_ORDER}, size);
        o->onReleaseFilter.AddInteractors({ID::GROUND, ID::WALL, ID::GROUNDSURFACE, ID::OBSTRUCTAREA});
        return o;
    }

    IEWall* wall = nullptr;
};

TEST_F(WallsTest, WhatIsLetGoOverAWallHangsOnItWhenWallMountedAndOtherwiseFallsToWhatTakesItBelow) {
    // It spans x 4.5 to 7.5 with its top at -2, one unit above the wall's foot, so what falls at x
    // 6 meets it first.
    IEGroundSurface* counter = MakeEntity<IEGroundSurface>("Counter", {6, -2.5f, 7}, {3, 1});
    counter->SetISystem(room);

    CountingObject* picture = LetGo("Picture", {-4, 1, 0});
    picture->isWallMount = true;
    picture->OnReleased();
    Step(60);
    EXPECT_FLOAT_EQ(picture->Position().x, -4.0f);
    EXPECT_FLOAT_EQ(picture->Position().y, 1.0f);
    // The wall is at 9.5 and 4 deep, so the picture hangs at 9.5 - 1 = 8.5. Its x and y stay where
    // it was let go.
    EXPECT_FLOAT_EQ(picture->Position().z, 9.5f - 0.25f * 4.0f) << "a quarter of the wall's depth in front of it";

    CountingObject* overCounter = LetGo("OverCounter", {6, 1, 0});
    overCounter->OnReleased();
    Step(90);
    EXPECT_EQ(overCounter->Parent(), counter) << "the first surface below that its filter accepts";
    EXPECT_NEAR(overCounter->Bottom(), counter->Top(), 1e-3f);

    CountingObject* overFloor = LetGo("OverFloor", {-1, 1, 0});
    overFloor->OnReleased();
    Step(90);
    // Having no parent shows that it stands free at the wall's foot and that the floor did not
    // adopt it on the way.
    EXPECT_EQ(overFloor->Parent(), nullptr);
    EXPECT_NEAR(overFloor->Bottom(), wall->Bottom(), 1e-3f) << "the floor is passed over: it stands at the wall's foot";
    EXPECT_NEAR(overFloor->Position().z, 9.5f - 4.0f, 1e-4f);

    CountingObject* tall = LetGo("Tall", {-8, 1, 0}, {1, 2});
    tall->isFloorMount = true;
    tall->OnReleased();
    Step(90);
    // With its top at -3 and a height of 2, its bottom is at -5, and it is that lower line which
    // sets its depth.
    EXPECT_NEAR(tall->Top(), wall->Bottom(), 1e-3f) << "a floor-mounted thing drops its top onto the line";
    EXPECT_NEAR(tall->Position().z, ground->GetZOrder(tall->Bottom()) + 10.0f, 1e-3f);

    // Its centre at -3.8 is under the wall's foot at -3, so nothing has to fall. The checks follow
    // without a frame, because the floor places it within the release.
    CountingObject* onFloor = LetGo("OnFloor", {-12, -3.8f, 0});
    onFloor->OnReleased();
    EXPECT_FLOAT_EQ(onFloor->Position().y, -3.8f) << "below the wall's bottom the floor takes it as it stands";
    EXPECT_FLOAT_EQ(onFloor->Position().z, ground->GetZOrder(onFloor->Bottom()));
}

TEST_F(WallsTest, AWallOnlyWallLetsWallMountedThingsFallAndClothesThatRefuseLeaveTheClothFallingToo) {
    // It covers x 25 to 35, clear of the shared wall that ends at 20, so the picture meets this
    // wall alone.
    IEWallOnly* plain = MakeEntity<IEWallOnly>("Plain", {30, 2, 9.5f});
    plain->width = 10;
    plain->height = 10;
    plain->depth = 4;
    plain->SetISystem(room);
    CountingObject* picture = LetGo("Picture", {30, 1, 0});
    picture->isWallMount = true;
    picture->OnReleased();
    Step(90);
    // The flag that made a picture hang on the ordinary wall has no effect here: it falls to the
    // foot at -3 and stands a full depth in front, at 5.5.
    EXPECT_NEAR(picture->Bottom(), plain->Bottom(), 1e-3f);
    EXPECT_NEAR(picture->Position().z, 9.5f - 4.0f, 1e-4f);

    // A cloth let go over another that will not take it must not stay lifted in front of everything.
    engine::GameObject* below = engine::GameObject::CreateChild("Shirt", root->transform());
    below->transform()->SetPosition({3, -2, 6});
    below->AddComponent<engine::BoxCollider2D>();
    below->AddComponent<RefusingCloth>()->SetISystem(room);
    CountingObject* cloth = LetGo("Cloth", {3, 1.5f, 0});
    // The cloth has the same id as the shirt straight below it at x 3. When the shirt returns
    // false, the fall must go on to the wall's foot.
    cloth->id = ID::BODY_WEAR;
    cloth->OnReleased();
    Step(90);
    EXPECT_NEAR(cloth->Bottom(), wall->Bottom(), 1e-3f);
    EXPECT_NEAR(cloth->Position().z, 9.5f - 4.0f, 1e-4f);
}

TEST_F(WallsTest, APushOutAreaReleasesATallCharacterOnceWhereverItLeavesThrough) {
    struct Case {
        const char* name;
        bool left, right, top, bottom;
        engine::Vector3 at;
        // The side it must end beyond: 0 left, 1 right, 2 top.
        int side;
    };
    // The area is 4 x 2 around (0, -4); the character is 1 x 2 scaled by 2, so 4 units tall. The wall
    // is out of the way, so the floor takes it when it is let go again.
    wall->SetISystem(nullptr);
    // The sides are chosen by distance. In the last case the person's left edge at 0.6 needs 1.4
    // to clear the right side, while leaving by the left would take 4.6 and by the bottom 4.1.
    const Case cases[] = {
        {"top only", false, false, true, false, {0.2f, -2.5f, 0}, 2},
        {"top nearer than bottom", false, false, true, true, {0.0f, -1.8f, 0}, 2},
        {"left nearest", true, true, false, true, {-1.5f, -2.9f, 0}, 0},
        {"right nearest", true, true, false, true, {1.6f, -2.9f, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IEObstructArea* area = MakeEntity<IEObstructArea>(std::string("Area ") + c.name, {0, -4, 8}, {4, 2});
        area->handleLeft = c.left;
        area->handleRight = c.right;
        area->handleTop = c.top;
        area->handleBottom = c.bottom;
        area->SetISystem(room);
        CountingObject* person = LetGo(std::string("Person ") + c.name, c.at, {1, 2});
        person->id = ID::CHARACTER;
        // The scale doubles the box about its centre, so at y -2.5 the person reaches from -4.5 to
        // -0.5 and sticks out far above the area while still overlapping it.
        person->transform()->SetLocalScale({2, 2, 1});
        person->OnReleased();
        Step(60);
        const int settled = person->releases;
        // Two more seconds pass after the count is taken. If the person still touched the area
        // after the push, each new release would push it again and the count would rise.
        Step(120);
        EXPECT_EQ(person->releases, settled) << "no release after it has left the area";
        EXPECT_EQ(settled, 2) << "the release that met the area and the one after the push";
        if (c.side == 2)
            EXPECT_NEAR(person->Bottom(), area->Top() + 0.5f, 1e-3f);
        else if (c.side == 0)
            EXPECT_NEAR(person->Right(), area->Left() - 0.5f, 1e-3f);
        else
            EXPECT_NEAR(person->Left(), area->Right() + 0.5f, 1e-3f);
        // Both go before the next case, since the next area stands in the same place and would
        // otherwise share it with the old one.
        engine::Destroy(person->gameObject());
        engine::Destroy(area->gameObject());
        Step();
    }
}

TEST_F(WallsTest, APartitionMovesWhatIsLetGoOverItOutBesideItOrDropsItWhenANeighbourLeavesNoRoom) {
    IEWallPartition* partition = MakeEntity<IEWallPartition>("Partition", {0, -1, 8}, {2, 4});
    partition->SetISystem(room);
    // The partition covers x -1 to 1. At 0.5 the object is nearer the right side, so it leaves
    // there and its left edge stops at 1 + kGap.
    CountingObject* right = LetGo("Right", {0.5f, -1.5f, 0});
    ASSERT_TRUE(partition->OnHandleInteractee(right));
    Step(30);
    EXPECT_NEAR(right->Left(), partition->Right() + IEWallPartition::kGap, 1e-3f);
    // The object was handed over directly and not through a release, so any release counted here
    // comes from the partition dropping it again.
    EXPECT_GE(right->releases, 1) << "dropped again from its new place";

    // It covers x -3.5 to -1.5, which leaves a gap of 0.5 beside the partition, too narrow for an
    // object 1 wide.
    IEWallPartition* neighbour = MakeEntity<IEWallPartition>("Neighbour", {-2.5f, -1, 8}, {2, 4});
    neighbour->SetISystem(room);
    // The neighbour is named explicitly here, before the second object is handed over.
    partition->leftPartition = neighbour;
    CountingObject* left = LetGo("Left", {-0.5f, -1.0f, 0});
    ASSERT_TRUE(partition->OnHandleInteractee(left));
    Step(90);
    EXPECT_NEAR(left->Bottom(), partition->Bottom(), 1e-3f) << "no room between the two: it drops";
}

} // namespace
} // namespace wobo::test
