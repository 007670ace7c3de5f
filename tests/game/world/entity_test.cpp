/*
 * Checks the building blocks the world objects rest on: kind filters, interpolation helpers, name
 * cleaning, box geometry, GUID choice and the change of parent. The first tests call plain
 * functions and need no room. Those on EntityRoomTest build a room first, because their objects
 * need colliders, a place in the hierarchy and a system they belong to.
 */
#include "tests/game/world/WorldTest.h"

#include "game/world/room/ID.h"
#include "game/world/room/IFilter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wobo::test {
namespace {

TEST(IFilterTest, KindsAreASetOfIntegers) {
    IFilter filter;
    EXPECT_TRUE(filter.IsEmpty());
    EXPECT_FALSE(filter.IsMatch(ID::GROUND));

    filter.AddInteractors({ID::EATABLE, ID::EATABLE, ID::PALETTE});
    // Removing a kind that was never added is harmless, and one removal undoes both additions of
    // the other.
    filter.RemoveInteractors({ID::EATABLE, ID::WALL});
    EXPECT_FALSE(filter.IsMatch(ID::EATABLE)) << "a kind added twice is held once";
    // Only the palette was added, yet the hair spray matches: a filter compares numbers and cannot
    // tell apart two names with one value.
    EXPECT_TRUE(filter.IsMatch(ID::HAIRSPRAY)) << "the hair spray shares the palette's value";

    filter.Reset();
    EXPECT_TRUE(filter.IsEmpty());
    EXPECT_FALSE(filter.IsMatch(ID::PALETTE));
}

TEST(IDTest, OnlyEyeHeadAndBodyWearAreCharacterAssets) {
    const std::pair<int, bool> cases[] = {
        {ID::EYE_WEAR, true},  {ID::HEAD_WEAR, true},  {ID::BODY_WEAR, true}, {ID::NECKWEAR, false},
        {ID::MASKWEAR, false}, {ID::FOOT_WEAR, false}, {ID::SCARF, false},    {ID::CHARACTER, false},
    };
    for (const auto& [kind, expected] : cases)
        EXPECT_EQ(ID::IsCharacterAsset(kind), expected) << kind;
}

TEST(IEntityTest, RemappingAcrossEqualBoundsGivesTheStartInsteadOfInfinity) {
    EXPECT_FLOAT_EQ(IEntity::RemapValue(0, 10, 100, 200, 5), 150);
    // The source range has no width, so the usual division would be by zero; the start of the
    // target range comes back instead. The clamped form keeps the same rule.
    EXPECT_FLOAT_EQ(IEntity::RemapValue(3, 3, 100, 200, 7), 100);
    // Unclamped, 50 in a range of 0 to 10 would map to 600; clamping holds it at the upper end,
    // 200.
    EXPECT_FLOAT_EQ(IEntity::RemapValueClamped(0, 10, 100, 200, 50), 200);
    EXPECT_FLOAT_EQ(IEntity::RemapValueClamped(4, 4, 1, 2, 9), 1);
}

TEST(IEntityTest, BezierPointsStopAtTheirEnds) {
    const engine::Vector3 a{0, 0, 0}, b{1, 2, 0}, c{2, 0, 0}, d{3, 3, 3};
    EXPECT_EQ(IEntity::QuadraticLerp(a, b, c, -1.0f), a);
    EXPECT_EQ(IEntity::QuadraticLerp(a, b, c, 2.0f), c);
    EXPECT_EQ(IEntity::CubicLerp(a, b, c, d, 5.0f), d);
    // Halfway the weights are 0.25, 0.5 and 0.25, so x is 0.5 + 0.5 = 1 and y is 0.5 * 2 = 1. The
    // curve passes below its control point b.
    const engine::Vector3 mid = IEntity::QuadraticLerp(a, b, c, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 1.0f);
    EXPECT_FLOAT_EQ(mid.y, 1.0f);
}

TEST(IEntityTest, CloneMarksAndBlanksLeaveObjectNames) {
    EXPECT_EQ(IEntity::ChangeObjectName("Teapot(Clone) "), "Teapot");
    // Repeated marks go as well as one, and blanks are trimmed at both ends.
    EXPECT_EQ(IEntity::ChangeObjectName(" Cup(Clone)(Clone)"), "Cup");
    EXPECT_EQ(IEntity::ChangeObjectName("Plain"), "Plain");
}

class EntityRoomTest : public WorldTest {};

TEST_F(EntityRoomTest, BoxesThatOnlyShareAnEdgeDoNotOverlap) {
    MakeRoom();
    CountingObject* a = MakeObject("A", {0, -2, 0});
    // A ends at x = 0.5, exactly where B begins. C begins at x = 0.4 and reaches up to y = -2, so
    // it cuts into A on both axes.
    CountingObject* touching = MakeObject("B", {1, -2, 0});
    CountingObject* overlapping = MakeObject("C", {0.9f, -2.5f, 0});
    EXPECT_FLOAT_EQ(a->Left(), -0.5f);
    EXPECT_FLOAT_EQ(a->Top(), -1.5f);
    EXPECT_FALSE(a->IsOverlapAABB(*touching));
    EXPECT_TRUE(a->IsOverlapAABB(*overlapping));
    EXPECT_TRUE(overlapping->IsOverlapAABB(*a));
}

TEST_F(EntityRoomTest, PreferredGuidIsTheUserMadeItemWhenThereIsOne) {
    MakeRoom();
    CountingObject* object = MakeObject("Hat", {0, -2, 0});
    object->prefabGuid = "0123";
    EXPECT_EQ(object->PreferredGuid(), "0123");
    object->SetCustomizedGuid("CharacterBehaviour/abc");
    EXPECT_EQ(object->PreferredGuid(), "CharacterBehaviour/abc");
    // Setting the user-made GUID never overwrote prefabGuid, so that one shows through again.
    object->SetCustomizedGuid("");
    EXPECT_EQ(object->PreferredGuid(), "0123");
}

TEST_F(EntityRoomTest, PlacingByAnEdgeUsesTheScaledBoxAndTheUnscaledOffset) {
    MakeRoom();
    CountingObject* object = MakeObject("Box", {3, -2, 1}, {2, 4});
    object->MainCollider()->offset = {0, 0.5f};
    const engine::Vector3 onFloor = object->PositionAfterSettingBottom(-4.0f);
    // Half the height of 4 lifts the centre by 2 above the floor, and the collider offset of 0.5
    // is taken off again, giving -2.5.
    EXPECT_FLOAT_EQ(onFloor.y, -4.0f + 2.0f - 0.5f);
    EXPECT_FLOAT_EQ(onFloor.x, 3.0f);
    EXPECT_FLOAT_EQ(onFloor.z, 1.0f);
    // The second argument scales the box: half of 4 * 0.5 is 1. The offset of 0.5 is subtracted in
    // full, so y is -1.5.
    EXPECT_FLOAT_EQ(object->PositionAfterSettingTop(0.0f, 0.5f).y, 0.0f - 1.0f - 0.5f);
    // Half the width of 2 is added to the edge; there is no offset on x.
    EXPECT_FLOAT_EQ(object->PositionAfterSettingLeft(10.0f).x, 11.0f);
    EXPECT_EQ(object->Position(), (engine::Vector3{3, -2, 1})) << "they only compute";
}

// A holder that records what it is told.
struct Holder : CountingObject {
    std::vector<std::string> calls;
    void OnChildAttached(IEntity* child) override { calls.push_back("attached " + child->gameObject()->name()); }
    void OnChildRemoved(IEntity* child) override { calls.push_back("removed " + child->gameObject()->name()); }
};

TEST_F(EntityRoomTest, LeavingAHolderPutsTheEntityAtTheRoomRootAndTellsTheHolder) {
    MakeRoom();
    engine::GameObject* shelfObject = engine::GameObject::CreateChild("Shelf", root->transform());
    shelfObject->AddComponent<engine::BoxCollider2D>();
    Holder* shelf = shelfObject->AddComponent<Holder>();
    CountingObject* cup = MakeObject("Cup", {2, -2, 0}, {1, 1}, false);

    cup->SetParent(shelf, nullptr);
    EXPECT_EQ(cup->transform()->parent(), shelf->transform());
    EXPECT_EQ(cup->Parent(), shelf);
    // No new parent and no system are passed, so the entity has to work out by itself where it
    // belongs. That works because the shelf it leaves sits below the room.
    cup->SetParent(nullptr, nullptr);
    EXPECT_EQ(cup->transform()->parent(), room->transform()) << "it found the room among its ancestors";
    EXPECT_EQ(cup->OwnSystem(), room);
    EXPECT_EQ(cup->Parent(), nullptr);
    EXPECT_EQ(cup->Position(), (engine::Vector3{2, -2, 0})) << "the world position stays";
    // One call for each change, in order: leaving must tell the old holder, or it would go on
    // counting the cup as its child.
    EXPECT_EQ(shelf->calls, (std::vector<std::string>{"attached Cup", "removed Cup"}));
}

} // namespace
} // namespace wobo::test
