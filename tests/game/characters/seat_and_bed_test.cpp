/*
 * Seats a person on a chair or lays it in a bed, saves it, takes it away and checks that a new
 * person made from the saved node finds its place again. LeaveRoom and ComeBack play the two
 * halves of a visit while the same bed and chair stay in the room. A returning person is linked to
 * its seat some frames later, so tests step before they look. The last tests cover how a bed
 * treats different kinds of person, what a chair writes into the room file and how expression
 * effects are replaced.
 */
#include "engine/data/JsonHelpers.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/expressions/AnimationInfo.h"
#include "game/world/objects/IEBed.h"
#include "game/world/objects/IOChair.h"
#include "tests/game/characters/CharacterTest.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

// The room has a bed built into it, as a scene has: a fixed entity with no template of its own.
class SeatAndBedTest : public CharacterTest {
protected:
    // The base comes first, since the room and its root used below must already exist. The bed has
    // its shape and points set before it joins the room.
    void SetUp() override {
        CharacterTest::SetUp();
        engine::GameObject* go = Child("Bed", root->transform(), {8.0f, -3.4f, 7.0f});
        Box(go, {5.0f, 1.6f});
        bed = go->AddComponent<IEBed>();
        bed->rightOriented = true;
        bed->sleepPoint = {1.6f, 0.35f, -0.2f};
        bed->baseLine = {0.0f, 0.3f, -0.3f};
        bed->SetISystem(room);
        chair = Make<IOChair>("Chair", {-6.0f, -3.0f, 6.0f});
        Step(2);
    }

    // The person's place in the room as the system tab keeps it, then the person taken away.
    engine::Json LeaveRoom(Person& p) {
        // Taken while the person is still in its seat: SetParent(nullptr) frees the chair or bed,
        // and a node read after that would have no seat to name. The Person's pointers must not be
        // used after this call.
        engine::Json node = p.body->GetSceneStateData(nullptr);
        p.body->SetParent(nullptr, nullptr);
        engine::Destroy(p.body->gameObject());
        Step();
        return node;
    }

    // A fresh person placed from the saved node, as the system tab places one on the next visit.
    Person ComeBack(const engine::Json& node) {
        Person p = MakePerson("Leo", {0.0f, -3.0f, 5.0f});
        // This only starts the return: the caller has to step frames before the person is back in
        // its seat or bed.
        p.body->PlaceInsideScene(node);
        return p;
    }

    IEBed* bed = nullptr;
    IOChair* chair = nullptr;
};

TEST_F(SeatAndBedTest, APersonSeatedOnAChairIsSavedAndRestoredSeated) {
    Person p = MakePerson("Leo", {-6.0f, -3.0f, 5.0f});
    ASSERT_TRUE(Drop(p.body, chair));
    Step(15);
    EXPECT_EQ(p.body->Parent(), chair);
    EXPECT_EQ(p.body->CurrentStateName(), "Sit");
    EXPECT_TRUE(chair->ISChild());
    const engine::Json node = LeaveRoom(p);
    EXPECT_EQ(node["CharacterState"]["name"], "Sit");
    // The chair is named by its template's guid. The bed has none, so a sleeper saves the side
    // instead, here sleep-right because the bed is rightOriented.
    EXPECT_EQ(node["CharacterState"]["chair"], guids["Chair"]);
    EXPECT_FALSE(chair->ISChild());

    Person back = ComeBack(node);
    // Standing where it sat until the room has settled; then it looks for its chair.
    EXPECT_EQ(back.body->CurrentStateName(), "Stand");
    Step(20);
    EXPECT_EQ(back.body->Parent(), chair);
    EXPECT_EQ(back.body->CurrentStateName(), "Sit");
    EXPECT_EQ(chair->Child(), back.body);
}

TEST_F(SeatAndBedTest, APersonLaidInABedIsSavedAndRestoredAsleepThere) {
    Person p = MakePerson("Leo", {8.0f, -3.0f, 5.0f});
    ASSERT_TRUE(Drop(p.body, bed));
    Step(15);
    EXPECT_EQ(p.body->Parent(), bed);
    EXPECT_EQ(p.body->GetCurrentBed(), bed);
    EXPECT_EQ(bed->GetCharacter(), p.body);
    EXPECT_EQ(p.body->CurrentStateName(), "Sleep");
    // The head lies on the sleep point.
    const engine::Vector3 pillow = bed->transform()->TransformPoint(bed->sleepPoint);
    // Lying this way, the head is 1.8 to the right of the person's position. With the root
    // unscaled at the origin the pillow is at x 8 + 1.6 = 9.6, so the person lies at 7.8.
    EXPECT_NEAR(p.body->Position().x + 1.8f, pillow.x, 1e-3);
    const engine::Json node = LeaveRoom(p);
    EXPECT_EQ(node["CharacterState"]["name"], "Sleep");
    EXPECT_EQ(node["CharacterState"]["orientation"], "sleep-right");
    EXPECT_FALSE(bed->IsCharacterPresent());

    Person back = ComeBack(node);
    Step(15);
    EXPECT_EQ(back.body->Parent(), bed);
    EXPECT_EQ(back.body->CurrentStateName(), "Sleep");
    EXPECT_EQ(bed->GetCharacter(), back.body);
}

TEST_F(SeatAndBedTest, APickUpDuringTheSeatSearchKeepsThePersonInTheFingers) {
    Person p = MakePerson("Leo", {-6.0f, -3.0f, 5.0f});
    ASSERT_TRUE(Drop(p.body, chair));
    Step(15);
    const engine::Json node = LeaveRoom(p);
    Person back = ComeBack(node);
    // Three frames in, the person is back but not yet seated. The 30 frames after the press
    // outlast the search, so a search that ignored the pick-up would have put it on the chair.
    Step(3);
    const engine::Vector3 at = back.body->Position();
    // By the head, above the chair's back: lower down the chair would take the finger first.
    Press(1, ScreenOf({at.x, at.y + 2.0f}));
    ASSERT_TRUE(back.body->IsSelected());
    Step(30);
    EXPECT_TRUE(back.body->IsSelected());
    EXPECT_EQ(back.body->Parent(), nullptr);
    EXPECT_EQ(back.body->CurrentStateName(), "Stand");
    EXPECT_FALSE(chair->ISChild());
}

TEST_F(SeatAndBedTest, SleepWithoutABedSavesNoBedAndComesBackStanding) {
    Person p = MakePerson("Leo", {-12.0f, -3.0f, 5.0f});
    // The state is forced without a bed, far from the one in the room, so the record has the sleep
    // but no bed to go back to.
    p.body->ChangeStateTo("Sleep");
    EXPECT_EQ(p.body->CurrentStateName(), "Sleep");
    const engine::Json node = LeaveRoom(p);
    EXPECT_EQ(node["CharacterState"]["name"], "Sleep");
    EXPECT_FALSE(node["CharacterState"].contains("bed"));
    Person back = ComeBack(node);
    Step(15);
    EXPECT_EQ(back.body->Parent(), nullptr);
    EXPECT_EQ(back.body->CurrentStateName(), "Stand");
}

TEST_F(SeatAndBedTest, EveryKindThatLayDownIsRecordedByTheBedAndEatsAgainOnceUp) {
    for (CharacterType type : {CharacterType::Adult, CharacterType::Toddler, CharacterType::Old}) {
        Person sleeper = MakePerson("Sleeper", {8.0f, -3.0f, 5.0f}, type);
        Person other = MakePerson("Other", {8.0f, -3.0f, 5.0f});
        ASSERT_TRUE(Drop(sleeper.body, bed)) << static_cast<int>(type);
        Step(15);
        // One bed, one sleeper, whatever its age, with its head on the pillow.
        EXPECT_FALSE(Drop(other.body, bed)) << static_cast<int>(type);
        const engine::Vector3 pillow = bed->transform()->TransformPoint(bed->sleepPoint);
        EXPECT_NEAR(sleeper.body->Position().x + 1.8f, pillow.x, 1e-3) << static_cast<int>(type);
        IObject* apple = Make<IObject>("Apple", {3, -3, 5});
        EXPECT_FALSE(Drop(apple, sleeper.mouth)) << "asleep, " << static_cast<int>(type);

        sleeper.body->OnSelected();
        EXPECT_EQ(sleeper.body->GetCurrentBed(), nullptr) << static_cast<int>(type);
        EXPECT_FALSE(bed->IsCharacterPresent()) << static_cast<int>(type);
        EXPECT_EQ(sleeper.body->LocalScale(), engine::Vector3(1, 1, 1)) << static_cast<int>(type);
        // The same apple refused a moment ago is taken now, so it was the sleep that closed the
        // mouth. The bed, too, takes the other person without a frame in between.
        EXPECT_TRUE(Drop(apple, sleeper.mouth)) << "up again, " << static_cast<int>(type);
        EXPECT_TRUE(Drop(other.body, bed)) << static_cast<int>(type);
        Step(15);
        other.body->OnSelected();
        engine::Destroy(sleeper.body->gameObject());
        engine::Destroy(other.body->gameObject());
        Step(20);
    }
}

TEST_F(SeatAndBedTest, AChairIsSavedWholeWithWhatItSeatsUnlessThatIsACharacter) {
    IObject* ball = Make<IObject>("Ball", {-6.0f, -1.0f, 5.0f});
    ASSERT_TRUE(Drop(ball, chair));
    Step(15);
    // Finds the chair's node in the room file; a null Json means it is not there, which the
    // is_object checks catch.
    auto chairNode = [&] {
        for (const engine::Json& node : Items())
            if (node.value("guid", "") == guids["Chair"])
                return node;
        return engine::Json();
    };
    engine::Json saved = chairNode();
    ASSERT_TRUE(saved.is_object()) << "the chair is in the room file";
    EXPECT_EQ(saved["child"]["guid"], guids["Ball"]);
    // Nothing twice: the seated ball is only inside the chair's node.
    int balls = 0;
    for (const engine::Json& node : Items())
        balls += node.value("guid", "") == guids["Ball"];
    EXPECT_EQ(balls, 0);

    IOChair* again = dynamic_cast<IOChair*>(IObject::GenerateIObject(room, saved));
    ASSERT_NE(again, nullptr);
    again->FromJSON(&saved);
    ASSERT_NE(again->Child(), nullptr);
    EXPECT_EQ(again->Child()->prefabGuid, guids["Ball"]);
    EXPECT_EQ(again->Child()->Parent(), again);

    // A seated person is kept with the characters, not in the chair's node.
    ball->OnSelected();
    Person p = MakePerson("Leo", {-6.0f, -3.0f, 5.0f});
    ASSERT_TRUE(Drop(p.body, chair));
    Step(15);
    saved = chairNode();
    ASSERT_TRUE(saved.is_object());
    EXPECT_FALSE(saved.contains("child"));
}

TEST_F(SeatAndBedTest, ANewExpressionTakesTheOldEffectAway) {
    Person p = MakePerson("Leo", {0.0f, -3.0f, 5.0f});
    AnimationInfo info;
    info.particleEffectsPath = "Sparkle.template.json";
    p.body->ChangeAnimationSprite(info);
    // Held apart from expressionVfx, which the second call points at the new effect. The step lets
    // the destroyed one go before it is checked.
    engine::Ref<engine::GameObject> first = p.body->expressionVfx;
    ASSERT_TRUE(first.IsAlive());
    p.body->ChangeAnimationSprite(info);
    Step();
    EXPECT_FALSE(first.IsAlive());
    EXPECT_TRUE(p.body->expressionVfx.IsAlive());
}

} // namespace
} // namespace wobo::test
