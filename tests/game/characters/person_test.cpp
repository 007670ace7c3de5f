/*
 * Puts a person through a drag, a bed and clothing and checks how its body answers. The drag goes
 * through simulated finger input, Press, Move and Lift, whereas the bed is tested by a drop and
 * the clothes by calling the person's handlers directly. The tests read state the person keeps,
 * such as lerpValue, the touch collider's size and offset, and the state name. The loops over beds
 * and over clothes below destroy what they made and step a frame, so that nothing from one case
 * lies in the way of the next.
 */
#include "game/characters/behaviour/BodyPart.h"
#include "game/characters/behaviour/PregnantCharacter.h"
#include "game/characters/wear/BodyWear.h"
#include "game/world/objects/IEBed.h"
#include "tests/game/characters/CharacterTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace wobo::test {
namespace {

using PersonTest = CharacterTest;

TEST_F(PersonTest, APersonDraggedSidewaysLeansAndTheLeanFadesOnceLetGo) {
    Person p = MakePerson("Leo", {0.0f, -3.0f, 5.0f});
    // A torso one unit straight above the person's origin, so the angle it swings through can be
    // read from its local position. It gets its place before Init runs.
    BodyPart* torso = Child("Torso", p.body->transform(), {0.0f, 1.0f, 0.0f})->AddComponent<BodyPart>();
    p.body->bodyParts = {torso};
    torso->Init();
    const engine::Vector2 start = ScreenOf({0.0f, -2.0f});
    Press(1, start);
    ASSERT_TRUE(p.body->IsSelected());
    for (int i = 1; i <= 10; ++i)
        Move(1, {start.x + 30.0f * i, start.y});
    // Held still after the sideways move it keeps its lean: the body swings one way, the head tips the other.
    Step(10);
    EXPECT_GT(p.body->lerpValue, 0.5f);
    EXPECT_LE(p.body->lerpValue, 1.0f);
    const float lean = p.body->lerpValue;
    // Angle from the upright, counterclockwise positive, in degrees: a torso at (0.17, 0.98) reads
    // about -10. The head is compared with the opposite sign and 0.8 of the angle.
    EXPECT_NEAR(std::atan2(-torso->transform()->localPosition().x, torso->transform()->localPosition().y) * 57.29578f,
                -lean * CharacterBehaviour::tiltAngle, 0.6f);
    // Euler angles come back as 0 to 360, so 350 is read as -10 before comparing.
    const float headTurn = p.head->transform()->localEulerAngles().z;
    EXPECT_NEAR(headTurn > 180.0f ? headTurn - 360.0f : headTurn, lean * CharacterBehaviour::tiltAngle * 0.8f, 0.6f);
    Lift(1, {start.x + 300.0f, start.y});
    // Rate 5 a second: after a second about e^-5 of it is left.
    Step(60);
    // From a lean of at most 1, e^-5 leaves about 0.007, well inside the 0.02.
    EXPECT_LT(std::fabs(p.body->lerpValue), 0.02f);
}

TEST_F(PersonTest, ASleeperTakesTheBedsTouchShapeMirroredForARightBedAndGetsItsOwnBack) {
    for (bool right : {false, true}) {
        engine::GameObject* go = Child(right ? "RightBed" : "LeftBed", root->transform(), {8.0f, -3.4f, 7.0f});
        Box(go, {5.0f, 1.6f});
        IEBed* bed = go->AddComponent<IEBed>();
        bed->rightOriented = right;
        bed->verticalScale = 0.9f;
        bed->SetISystem(room);
        Person p = MakePerson("Leo", {8.0f, -3.0f, 5.0f});
        auto* touch = dynamic_cast<engine::BoxCollider2D*>(p.body->TouchCollider());
        ASSERT_NE(touch, nullptr);
        // Copied by value, because touch points at the live collider, which lying down changes.
        const engine::Vector2 standingSize = touch->size;
        const engine::Vector2 standingOffset = touch->offset;
        ASSERT_TRUE(Drop(p.body, bed));
        EXPECT_EQ(p.body->CurrentStateName(), "Sleep");
        EXPECT_FLOAT_EQ(touch->size.x, 3.45f);
        // The width is the same for both beds, and the offset's sign is turned over for the left
        // one. The scale checked next is the bed's verticalScale.
        EXPECT_FLOAT_EQ(touch->offset.x, right ? 0.72f : -0.72f) << right;
        EXPECT_FLOAT_EQ(p.body->LocalScale().x, 0.9f);
        p.body->OnSelected();
        EXPECT_EQ(p.body->CurrentStateName(), "Stand");
        EXPECT_EQ(engine::Vector2(touch->size), standingSize);
        EXPECT_EQ(engine::Vector2(touch->offset), standingOffset);
        engine::Destroy(p.body->gameObject());
        engine::Destroy(go);
        Step();
    }
}

TEST_F(PersonTest, APregnantPersonPutsOnOnlyClothesMadeForPregnancy) {
    engine::GameObject* go = Child("Ana", root->transform(), {0.0f, -3.0f, 5.0f});
    Box(go, {1.5f, 3.45f}, {0.0f, 0.72f});
    PregnantCharacter* ana = go->AddComponent<PregnantCharacter>();
    ana->SetISystem(room);
    struct Case {
        bool pregnancyCloth;
        bool stacked;
    };
    // Each case has one reason to refuse: the first dress is not made for pregnancy; the second
    // is, but has a top stacked on it.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        engine::GameObject* clothesObject = Child("Dress", root->transform(), {0.0f, -2.0f, 5.0f});
        Box(clothesObject, {1.0f, 1.0f});
        BodyWear* dress = clothesObject->AddComponent<BodyWear>();
        dress->isPregnantCloth = c.pregnancyCloth;
        dress->SetISystem(room);
        if (c.stacked) {
            engine::GameObject* topObject = Child("Top", root->transform(), {0.0f, -1.0f, 5.0f});
            Box(topObject, {1.0f, 1.0f});
            BodyWear* top = topObject->AddComponent<BodyWear>();
            top->SetISystem(room);
            dress->stackedChild = top;
        }
        // Neither one not made for pregnancy nor one with another piece on it.
        EXPECT_FALSE(ana->OnHandleInteractee(dress)) << c.pregnancyCloth;
    }
}

// Clothes that take nothing put on them.
struct RefusingWear : BodyWear {
    bool OnHandleInteractee(IObject*) override { return false; }
};

TEST_F(PersonTest, ClothesLetGoOnAPersonAreBlockedOnlyWhenTheClothesBelowTakeThem) {
    Person p = MakePerson("Leo", {0.0f, -3.0f, 5.0f});
    struct Case {
        const char* below;
        bool blocked;
    };
    // The answer is true only in the last case: with nothing below, or with clothes that refuse
    // the new piece, nothing blocks it. The person stays the same through the cases while the
    // clothes are made anew.
    for (const Case c : {Case{"none", false}, Case{"refusing", false}, Case{"taking", true}}) {
        SCOPED_TRACE(c.below);
        BodyWear* under = nullptr;
        if (std::string(c.below) != "none") {
            engine::GameObject* underObject = Child("Under", root->transform(), {0.0f, -3.0f, 5.0f});
            Box(underObject, {1.0f, 1.0f});
            under = std::string(c.below) == "refusing" ? underObject->AddComponent<RefusingWear>()
                                                       : underObject->AddComponent<BodyWear>();
            under->SetISystem(room);
        }
        engine::GameObject* clothObject = Child("Cloth", root->transform(), {0.0f, -2.0f, -45.0f});
        Box(clothObject, {1.0f, 1.0f});
        BodyWear* cloth = clothObject->AddComponent<BodyWear>();
        cloth->SetISystem(room);
        EXPECT_EQ(p.body->OnObstructInteractee(cloth), c.blocked);
        if (under)
            engine::Destroy(under->gameObject());
        engine::Destroy(clothObject);
        Step();
    }
}

} // namespace
} // namespace wobo::test
