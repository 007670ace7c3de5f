/*
 * Checks what a person takes from PaletteObject: the GUID it is saved under, how a saved place is
 * read, and how it behaves while shown on a palette page. The people come from the shared
 * character fixture, whose log the placement test reads. The palette test switches touch off and
 * on again, to show that the same person refuses things in one state and accepts them in the
 * other.
 */
#include "engine/data/JsonHelpers.h"
#include "tests/game/characters/CharacterTest.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

using PaletteObjectTest = CharacterTest;

// An empty custom path falls back to the template's GUID. The head has to give the same answer as
// the body, or a bed would save a different person from the one lying on it.
TEST_F(PaletteObjectTest, PreferredGuidIsTheCustomPathWhenThereIsOneAndTheHeadAnswersWithIt) {
    struct Case {
        std::string custom;
        std::string expected;
    };
    const Case cases[] = {{"", "0123456789abcdef0123456789abcdef"},
                          {"CharacterBehaviour/5b0c2a3e-1f47-4c1e-9d3a-7e2f1a6b8c90",
                           "CharacterBehaviour/5b0c2a3e-1f47-4c1e-9d3a-7e2f1a6b8c90"}};
    for (const Case& c : cases) {
        Person p = MakePerson("Leo", {0, -3, 5});
        p.body->SetCustomizedGuid(c.custom);
        EXPECT_EQ(p.body->PreferredGuid(), c.expected) << c.custom;
        // A seat or bed records what lies on it by what the head reports.
        EXPECT_EQ(p.head->GetPrefabGuidForStaticObject(), c.expected) << c.custom;
    }
}

TEST_F(PaletteObjectTest, ASavedPlaceIsReadFromPosOrFromTheOlderTextCoordinates) {
    struct Case {
        const char* node;
        engine::Vector3 expected;
        bool logged;
    };
    const engine::Vector3 start{2.0f, -3.0f, 5.0f};
    // The first row shows that "pos" wins when both forms are present. Older coordinates may be
    // numbers or text, even text with quotes or spaces around it: "\"-2.25\"" reads as -2.25.
    const Case cases[] = {
        {R"({"pos": [1, -2, 4], "pos_x": "9", "pos_y": "9", "pos_z": "9"})", {1.0f, -2.0f, 4.0f}, false},
        {R"({"pos_x": 1.5, "pos_y": "-1.5", "pos_z": "\"-2.25\""})", {1.5f, -1.5f, -2.25f}, false},
        {R"({"pos_x": "1.5", "pos_y": -1.5, "pos_z": " 4 "})", {1.5f, -1.5f, 4.0f}, false},
        // A coordinate that is not a number keeps the whole place, and says so.
        {R"({"pos_x": "1,5", "pos_y": "1", "pos_z": "1"})", start, true},
        {R"({"pos_x": "abc", "pos_y": "1", "pos_z": "1"})", start, true},
        {R"({"pos_x": "1", "pos_y": "1"})", start, true},
        {R"({"pos": "far away"})", start, true},
    };
    for (const Case& c : cases) {
        Person p = MakePerson("Leo", start);
        // Making the person may log lines of its own, so the log is emptied just before the call
        // under test.
        log.Clear();
        // The qualified name runs PaletteObject's own version, even if a derived class overrides
        // it.
        p.body->PaletteObject::PlaceInsideScene(*engine::ParseJson(c.node));
        const engine::Vector3 at = p.body->Position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-5) << c.node;
        EXPECT_NEAR(at.y, c.expected.y, 1e-5) << c.node;
        EXPECT_NEAR(at.z, c.expected.z, 1e-5) << c.node;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "it stays where it is"), c.logged) << c.node;
    }
}

TEST_F(PaletteObjectTest, ACharacterOnAPalettePageTakesNothingAndObstructsNothing) {
    Person p = MakePerson("Leo", {0, -3, 5});
    IObject* ball = Make<IObject>("Ball", {0, 1.0f, 5});
    IObject* apple = Make<IObject>("Apple", {0, 1.5f, 5});
    Step();
    // In the room it blocks a ball let go above its feet and eats.
    EXPECT_TRUE(p.body->OnObstructInteractee(ball));
    // Switching touch off marks the person as being in the palette and takes its collider out of
    // the room's list.
    p.body->EnableTouchCollider(false);
    EXPECT_TRUE(p.body->inPalette);
    EXPECT_FALSE(room->TouchColliders().count(p.body->GetTouchableInstanceID()));
    EXPECT_FALSE(p.body->OnHandleInteractee(ball));
    EXPECT_FALSE(p.body->OnObstructInteractee(ball));
    // The refused apple must stay usable, since the same one is eaten at the end.
    EXPECT_FALSE(Drop(apple, p.mouth));
    // Nor do its hands: a cup let go over one stays a thing of the room.
    IObject* cup = Make<IObject>("Cup", {6.0f, -3.0f, 5.0f});
    Step();
    const engine::Vector3 hand = p.left->transform()->position();
    // Puts the cup right over the hand in x and y but keeps its own depth, so distance cannot be
    // why the hand leaves it.
    cup->SetPosition({hand.x, hand.y, cup->Position().z});
    cup->OnReleased();
    Step(20);
    EXPECT_EQ(p.left->Child(), nullptr);
    EXPECT_NE(cup->Parent(), p.left);
    // Searches the whole dumped text, so the cup is found at whatever depth it is stored.
    EXPECT_NE(Items().dump().find(guids["Cup"]), std::string::npos) << "the room file keeps the cup";
    // Switching touch back on must undo all of it: the flag, the collider entry and the refusal to
    // eat.
    p.body->EnableTouchCollider(true);
    EXPECT_FALSE(p.body->inPalette);
    EXPECT_TRUE(room->TouchColliders().count(p.body->GetTouchableInstanceID()));
    EXPECT_TRUE(Drop(apple, p.mouth));
}

} // namespace
} // namespace wobo::test
