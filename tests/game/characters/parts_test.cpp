/*
 * Drops things on a person's hands and mouth and checks what the part does with them, at once and
 * over the following frames. A drop is answered straight away by Drop's result, while the pose,
 * the animator layer and the eating need Step to run before they can be checked. Holding is a
 * two-way link, the object's Parent and the hand's Child, and the tests look at both ends. The
 * saving tests write a person with ToJSON, then hand the record to a new person and give it the
 * room afterwards.
 */
#include "engine/data/JsonHelpers.h"
#include "engine/object/ObjectWorld.h"
#include "game/world/combo/IComboSystem.h"
#include "game/world/objects/IOEatable.h"
#include "game/world/objects/RestPoint.h"
#include "tests/game/characters/CharacterTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wobo::test {
namespace {

using CharacterPartsTest = CharacterTest;

constexpr float kEps = 1e-3f;

void ExpectNear(engine::Vector3 a, engine::Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, kEps) << what;
    EXPECT_NEAR(a.y, b.y, kEps) << what;
    EXPECT_NEAR(a.z, b.z, kEps) << what;
}

TEST_F(CharacterPartsTest, AHandHoldsOneObjectAtItsRestPointTurnedToItsSide) {
    struct Case {
        const char* name;
        bool left;
        bool withRestPoint;
        bool flip;
        bool rightFacing;
        float expectedZTurn;
        float expectedYTurn;
    };
    // The rest point's 30 degrees count as they are in the left hand and are mirrored to -30 in
    // the right. With flip and right-facing both set, the left hand gets -30, and the right hand
    // keeps -30 but is also turned 180 about the upright axis.
    const Case cases[] = {
        {"no rest point", true, false, false, false, 0.0f, 0.0f},
        {"left hand", true, true, false, false, 30.0f, 0.0f},
        {"right hand", false, true, false, false, -30.0f, 0.0f},
        {"right hand, right-facing, flipped", false, true, true, true, -30.0f, 180.0f},
        {"left hand, right-facing, flipped", true, true, true, true, -30.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Person p = MakePerson("Leo", {0, -3, 5});
        IObject* cup = Make<IObject>("Cup", {3, -3, 5});
        engine::Vector3 grip{0.0f, 0.0f, 0.0f};
        if (c.withRestPoint) {
            RestPoint* rest = cup->gameObject()->AddComponent<RestPoint>();
            rest->restPoint = {0.1f, 0.25f};
            rest->rotationInDegrees = 30.0f;
            rest->flipEntity = c.flip;
            rest->isRightFacing = c.rightFacing;
            grip = {0.1f, 0.25f, 0.0f};
        }
        CharacterHand* hand = c.left ? p.left : p.right;
        // An earlier pass may have logged the same line for the same hand, so the log is emptied
        // to make the check below speak for this drop.
        log.Clear();
        ASSERT_TRUE(Drop(cup, hand)) << c.name;
        EXPECT_TRUE(log.Contains(std::string("Analytics event: Placed_On_Character (Entity=") +
                                 (c.left ? "L_Hand_Cup" : "R_Hand_Cup") + ")"))
            << c.name;
        Step(20);
        EXPECT_EQ(cup->Parent(), hand) << c.name;
        EXPECT_EQ(hand->Child(), cup) << c.name;
        const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, c.expectedYTurn, c.expectedZTurn);
        // The object is moved so that its grip point, not its origin, sits in the hand. For the
        // left hand the grip (0.1, 0.25) turned by 30 degrees becomes about (-0.038, 0.267), so
        // the cup ends at about (0.038, -0.267, -1). The -1 is the depth an object gets in a hand,
        // grip or no grip.
        ExpectNear(cup->LocalPosition(), engine::Vector3{0, 0, -1} - turn * grip, c.name);
        EXPECT_LT(engine::Quaternion::Angle(cup->LocalRotation(), turn), 0.5f) << c.name;

        // A full hand takes nothing more.
        IObject* ball = Make<IObject>("Ball", {3, -3, 5});
        EXPECT_FALSE(Drop(ball, hand)) << c.name;
        engine::Destroy(p.body->gameObject());
        engine::Destroy(ball->gameObject());
        Step();
    }
}

TEST_F(CharacterPartsTest, TheHoldingLayerFadesInWhileAHandHoldsAndOutWhenItLetsGo) {
    Person p = MakePerson("Leo", {0, -3, 5});
    IObject* cup = Make<IObject>("Cup", {3, -3, 5});
    engine::Animator* animator = p.body->Animator();
    ASSERT_TRUE(Drop(cup, p.right));
    // Nine frames at 60 a second are 0.15 s, when the layer is partway in. By frame 21, or 0.35 s,
    // it has reached exactly 1, while the other hand's layer stands at 0.
    Step(9);
    EXPECT_GT(animator->GetLayerWeight(CharacterBehaviour::RIGHT_HAND_ANIM_LAYER), 0.4f);
    EXPECT_LT(animator->GetLayerWeight(CharacterBehaviour::RIGHT_HAND_ANIM_LAYER), 1.0f);
    Step(12);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(CharacterBehaviour::RIGHT_HAND_ANIM_LAYER), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(CharacterBehaviour::LEFT_HAND_ANIM_LAYER), 0.0f);

    // Picked out of the hand: the hand is empty and the layer goes in about 0.22 s.
    cup->OnSelected();
    EXPECT_EQ(p.right->Child(), nullptr);
    Step(15);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(CharacterBehaviour::RIGHT_HAND_ANIM_LAYER), 0.0f);
    EXPECT_TRUE(Drop(cup, p.right));
}

TEST_F(CharacterPartsTest, AHandSavesWhatItHoldsWithItsLocalPlaceAndMakesItAgain) {
    Person p = MakePerson("Leo", {0, -3, 5});
    // An empty hand gives a null record, and the person's record leaves such a part out instead of
    // storing the null, as the missing RightHand below shows.
    EXPECT_TRUE(p.left->ToJSON(nullptr).is_null());
    IObject* cup = Make<IObject>("Cup", {3, -3, 5});
    ASSERT_TRUE(Drop(cup, p.left));
    Step(20);
    const engine::Json record = p.body->ToJSON(nullptr);
    const engine::Json& held = record["parts"]["LeftHand"]["child"];
    EXPECT_EQ(held["guid"], guids["Cup"]);
    EXPECT_EQ(held["localPos"], engine::ToJson(engine::Vector3{0, 0, -1}));
    EXPECT_FALSE(record["parts"].contains("RightHand"));
    EXPECT_FALSE(record["parts"].contains("Head"));

    // The record made into a new person: the cup is back in the left hand.
    Person again = MakePerson("Leo", {-4, -3, 5}, CharacterType::Adult, false);
    again.body->FromJSON(&record);
    again.body->SetISystem(room);
    Step(20);
    IObject* back = again.left->Child();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->prefabGuid, guids["Cup"]);
    EXPECT_EQ(back->Parent(), again.left);
    ExpectNear(back->LocalPosition(), {0, 0, -1}, "restored cup");

    // A GUID nobody knows is logged with the node, and the hand stays empty.
    Person third = MakePerson("Leo", {6, -3, 5}, CharacterType::Adult, false);
    engine::Json broken = record;
    broken["parts"]["LeftHand"]["child"]["guid"] = "ffffffffffffffffffffffffffffffff";
    third.body->FromJSON(&broken);
    third.body->SetISystem(room);
    EXPECT_TRUE(log.Contains("ffffffffffffffffffffffffffffffff Not found \n JSON : "));
    EXPECT_EQ(third.left->Child(), nullptr);
}

TEST_F(CharacterPartsTest, ADishMadeOnWhatAHandHoldsIsHeldAndSavedByThatHand) {
    // One recipe: the first list is what is brought, the second what it is put on, the third what
    // comes out. A ball put on a cup gives the sparkle.
    room->Part<IComboSystem>()->combinations = {{{guids["Ball"]}, {guids["Cup"]}, {guids["Sparkle"]}}};
    Person p = MakePerson("Leo", {0, -3, 5});
    IObject* cup = Make<IObject>("Cup", {3, -3, 5});
    ASSERT_TRUE(Drop(cup, p.left));
    Step(20);
    ASSERT_TRUE(room->Part<IComboSystem>()->HandleCombination(Make<IObject>("Ball", {1, -2, 5}), cup));
    Step(20);
    IObject* dish = p.left->Child();
    ASSERT_NE(dish, nullptr) << "the hand holds the dish, not only carries it";
    EXPECT_EQ(dish->prefabGuid, guids["Sparkle"]);
    EXPECT_EQ(dish->Parent(), p.left);
    // Were the dish also among the room's own items, the next visit would make it twice, once from
    // the room and once from the person's record.
    for (const engine::Json& node : Items())
        EXPECT_NE(node.value("guid", ""), guids["Sparkle"]) << "written by the hand only";
    const engine::Json record = p.body->ToJSON(nullptr);
    EXPECT_EQ(record["parts"]["LeftHand"]["child"]["guid"], guids["Sparkle"]);

    // The next visit: the person made from the record holds the dish again.
    Person again = MakePerson("Leo", {-4, -3, 5}, CharacterType::Adult, false);
    again.body->FromJSON(&record);
    again.body->SetISystem(room);
    Step(20);
    ASSERT_NE(again.left->Child(), nullptr);
    EXPECT_EQ(again.left->Child()->prefabGuid, guids["Sparkle"]);
}

TEST_F(CharacterPartsTest, TheMouthEatsFoodAndTheFoodLeavesTheRoomFile) {
    Person p = MakePerson("Leo", {0, -3, 5});
    IObject* apple = Make<IObject>("Apple", {3, -3, 5});
    IObject* ball = Make<IObject>("Ball", {5, -3, 5});
    // The raw pointer is of no use once the apple is destroyed, so a Ref is kept to ask whether it
    // still lives.
    engine::Ref<IObject> eaten(apple);
    auto savedGuids = [&] {
        std::vector<std::string> out;
        for (const engine::Json& node : Items())
            out.push_back(node.value("guid", ""));
        return out;
    };
    const std::vector<std::string> before = savedGuids();
    EXPECT_EQ(std::count(before.begin(), before.end(), guids["Apple"]), 1);
    EXPECT_FALSE(Drop(ball, p.mouth));
    ASSERT_TRUE(Drop(apple, p.mouth));
    // Eating takes time: after 10 frames the apple still exists, and by 20, a third of a second,
    // it is gone.
    Step(10);
    EXPECT_TRUE(eaten.IsAlive());
    Step(10);
    EXPECT_FALSE(eaten.IsAlive());
    const std::vector<std::string> after = savedGuids();
    EXPECT_EQ(std::count(after.begin(), after.end(), guids["Apple"]), 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), guids["Ball"]), 1);
}

TEST_F(CharacterPartsTest, AHandPutsAwayWhatItHoldsAndTakesItBackStillSavingIt) {
    Person p = MakePerson("Leo", {0, -3, 5});
    IObject* cup = Make<IObject>("Cup", {3, -3, 5});
    ASSERT_TRUE(Drop(cup, p.left));
    Step(20);
    // Putting away is not letting go: Child answers null and the hand's collider is off, yet
    // ToJSON still writes the cup. Saving from Child alone would lose it.
    p.left->SetActiveChild(false);
    EXPECT_FALSE(cup->gameObject()->activeSelf());
    EXPECT_EQ(p.left->Child(), nullptr);
    EXPECT_FALSE(p.left->MainCollider()->enabled());
    // Put away, it is still the hand's and still saved with it.
    EXPECT_EQ(p.left->ToJSON(nullptr)["child"]["guid"], guids["Cup"]);
    p.left->SetActiveChild(true);
    EXPECT_TRUE(cup->gameObject()->activeSelf());
    EXPECT_EQ(p.left->Child(), cup);
    EXPECT_EQ(p.left->hiddenChild.Get(), nullptr);
}

TEST_F(CharacterPartsTest, APersonGoingBackToThePaletteLetsGoOfWhatItHolds) {
    Person p = MakePerson("Leo", {0, -3, 5});
    IObject* cup = Make<IObject>("Cup", {3, -3, 5});
    ASSERT_TRUE(Drop(cup, p.right));
    Step(20);
    // Both ends of the link are cut within this call, before a frame has run, so neither the hand
    // nor the cup still points at the other.
    p.body->PlaceInsidePalette();
    EXPECT_EQ(p.right->Child(), nullptr);
    EXPECT_EQ(cup->Parent(), nullptr);
    // Dropped to just under the person's feet, and let go 0.7 s later onto the floor.
    Step(60);
    EXPECT_LT(cup->Bottom(), p.body->Bottom());
    EXPECT_FALSE(cup->IsMoving());
    EXPECT_TRUE(log.Contains("Cup handled By"));
}

} // namespace
} // namespace wobo::test
