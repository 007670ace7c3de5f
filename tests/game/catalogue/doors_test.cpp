/*
 * Checks doors, drawers, bags and ovens: what a tap opens or closes, what can then be touched, and
 * what the next visit brings back. The templates describe small pieces of furniture as JSON trees,
 * Generate puts them into a loaded room, and the tests tap them and step past the opening or
 * closing time before looking. A door changes its own touch shape at the tap but switches the
 * touch of things behind it after a delay, so the number of steps matters. Leave saves the room
 * and Revisit loads it again, after which objects have to be looked up anew.
 */
#include "tests/game/catalogue/DoorsTest.h"

#include "engine/render/SortingGroup.h"
#include "game/catalogue/doors/IOAnimatedDoor.h"
#include "game/catalogue/doors/IOBag.h"
#include "game/catalogue/doors/IODoor.h"
#include "game/catalogue/doors/IODrawer.h"
#include "game/core/storage/StorageManager.h"
#include "game/world/surfaces/IEShelf.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

using engine::Json;

class DoorsTest : public CatalogueRoomTest {
protected:
    // A ref in a field names the id of a node in the same template, so ids and refs have to be
    // changed together. In the cupboard the door stands at z -0.5 and the shelf at -0.2, which
    // puts the door in front of what it hides.
    std::vector<Template> Templates() override {
        // The base line lies half the shelf's height below its centre: -1.2 / 2 = -0.6. In a
        // cupboard at y -2 that puts it at -2 - 0.4 - 0.6 = -3, level with the foot of the door's
        // guard.
        const Json shelf = {{"id", 10},
                            {"name", "Shelf"},
                            {"position", {0, -0.4, -0.2}},
                            {"components",
                             {Box(1.8f, 1.2f),
                              {{"type", "IEShelf"},
                               {"fields", {{"width", 1.8}, {"height", 1.2}, {"depth", 0.3}, {"baseLine", -0.6}}}}}}};
        // Closed, the door covers x from -0.95 to 0.95. The open shape is 0.3 wide around -0.8,
        // from -0.95 to -0.65, so it keeps just the left strip of that. Opening takes longer than
        // closing, which the test that closes a door right after opening it relies on.
        const Json door = {
            {"id", 20},
            {"name", "Door"},
            {"position", {0, 0, -0.5}},
            {"components",
             {Box(1.9f, 2.3f),
              {{"type", "IODoor"},
               {"fields",
                {{"slot", {{{"ref", 10}}}},
                 {"openDoorTouchCollider", {{"ref", 21}}},
                 {"obstructCollider", {{"ref", 22}}},
                 {"closeDuration", 0.3},
                 {"openDuration", 0.6}}}}}},
            {"children",
             {{{"id", 21}, {"name", "OpenShape"}, {"components", {Box(0.3f, 2.3f, -0.8f, 0, false)}}},
              {{"id", 22}, {"name", "Guard"}, {"components", {Box(1.8f, 1.6f, 0, -0.2f, false)}}}}}};
        const Json cupboard = {
            {"components", {Box(2, 2.4f), {{"type", "IOWrapper"}, {"fields", {{"category", "furniture"}}}}}},
            {"children", {shelf, door}}};
        const Json cup = {{"components", {Box(0.4f, 0.5f), {{"type", "IOSimple"}, {"fields", Json::object()}}}}};
        // No collider for closing is given here, so the drawer has to provide one itself, and its
        // test looks for it. The sorting order 3 is the base from which the open order is counted.
        const Json drawer = {
            {"components",
             {Box(1.6f, 0.6f),
              {{"type", "SortingGroup"}, {"fields", {{"sortingOrder", 3}}}},
              {{"type", "IODrawer"},
               {"fields", {{"slot", {{{"ref", 31}}}}, {"closeDuration", 0.2}, {"openDuration", 0.2},
                           {"obstructCollider", {{"ref", 33}}}}}}}},
            {"children",
             {{{"id", 31}, {"name", "Inside"}},
              {{"id", 33}, {"name", "Guard"}, {"components", {Box(1.6f, 0.6f, 0, 0, false)}}}}}};
        // The order in states gives the state numbers, 0 for Shut and 1 for Open, and Open starts
        // inactive to agree with state 0. The apple starts at x 0.1; the restore test moves it so
        // that a saved place can be told from this one.
        const Json bag = {
            {"components",
             {Box(1, 1),
              {{"type", "IOBag"},
               {"fields", {{"states", {{{"ref", 51}}, {{"ref", 52}}}}, {"childObjects", {{{"ref", 53}}}}}}}}},
            {"children",
             {{{"id", 51}, {"name", "Shut"}},
              {{"id", 52}, {"name", "Open"}, {"active", false}},
              {{"id", 53},
               {"name", "Apple"},
               {"position", {0.1, 0, -0.1}},
               {"components", {Box(0.3f, 0.3f), {{"type", "IOSimple"}, {"fields", Json::object()}}}}}}}};
        // Index 1 is the IOBag, because the box comes first in the list. Putting another component
        // ahead of it would make this line change the wrong one.
        Json emptyBag = bag;
        emptyBag["components"][1]["fields"]["childObjects"] = Json::array();
        const Json oven = {{"components",
                            {Box(1.2f, 1.2f),
                             {{"type", "IOAnimatedDoor"},
                              {"fields",
                               {{"states", {{{"ref", 61}}, {{"ref", 62}}}}, {"updateStateAfterSceneLoad", true}}}}}},
                           {"children", {{{"id", 61}, {"name", "Shut"}}, {{"id", 62}, {"name", "Open"}, {"active", false}}}}};
        return {{"Cupboard", "IOWrapper", cupboard}, {"Cup", "IOSimple", cup},      {"Drawer", "IODrawer", drawer},
                {"Bag", "IOBag", bag},                {"EmptyBag", "IOBag", emptyBag}, {"Oven", "IOAnimatedDoor", oven}};
    }

    // Borrowed pointers into the room's objects. They do not outlast Leave, so a test fetches a
    // new set after Revisit.
    struct Furniture {
        IObject* cupboard = nullptr;
        IODoor* door = nullptr;
        IEShelf* shelf = nullptr;
    };
    // A null transform gives a Furniture of null pointers, so a cupboard that did not come back
    // fails the caller's check instead of crashing here.
    Furniture Cupboard(engine::Transform* at) {
        Furniture f;
        if (!at)
            return f;
        f.cupboard = at->gameObject()->GetComponent<IObject>();
        f.door = at->gameObject()->GetComponentInChildren<IODoor>();
        f.shelf = at->gameObject()->GetComponentInChildren<IEShelf>();
        return f;
    }
};

TEST_F(DoorsTest, AClosedDoorHidesWhatIsOnItsShelfFromTouchAndTheNextVisitFindsItClosed) {
    LoadRoom(RoomNode());
    Step(2);
    IObject* made = Generate("Cupboard", {0, -2, 4});
    ASSERT_NE(made, nullptr);
    Furniture f = Cupboard(made->transform());
    ASSERT_TRUE(f.door && f.shelf);
    EXPECT_TRUE(f.door->isStatic);
    EXPECT_EQ(f.door->OnPointerDown({0, -2}, 1), nullptr) << "a door is only ever tapped";

    f.door->OnTap({0, -2}, 1);
    ASSERT_TRUE(f.door->IsOpen());
    // The pointer is kept and read again after the door closes, when the same collider has to be
    // 1.9 wide once more.
    auto* shape = dynamic_cast<engine::BoxCollider2D*>(f.door->TouchCollider());
    ASSERT_NE(shape, nullptr);
    EXPECT_NEAR(shape->size.get().x, 0.3f, 1e-4f) << "open, it is touched only where it stands aside";
    // Forty steps outlast the opening time of 0.6 s, so the cup meets a door that has finished
    // opening.
    Step(40);
    IObject* cup = Generate("Cup", {0.2f, -2.2f, 0});
    ASSERT_TRUE(f.shelf->OnHandleInteractee(cup));
    Step(30);
    ASSERT_EQ(cup->transform()->parent(), f.shelf->transform());
    EXPECT_TRUE(Touchable(cup));

    f.door->OnTap({0, -2}, 1);
    EXPECT_FALSE(f.door->IsOpen());
    // The door's own shape is back at the tap, while the cup loses its touch when the 0.3 s of
    // closing are over. The checks before and after the next twenty steps hold these two moments
    // apart.
    EXPECT_NEAR(shape->size.get().x, 1.9f, 1e-4f);
    EXPECT_TRUE(Touchable(cup)) << "it is hidden once the door has swung shut";
    Step(20);
    EXPECT_FALSE(Touchable(cup));

    Leave();
    const std::optional<std::string> file = StorageManager::ReadNow(std::string(kRoomId) + ".json");
    ASSERT_TRUE(file);
    // The state is written as text, so the search includes the quotes around 0; a plain number
    // would not match.
    EXPECT_NE(file->find("\"state\":\"0\""), std::string::npos) << *file;

    Revisit();
    Step(40);
    f = Cupboard(Child(root->transform(), "Cupboard"));
    ASSERT_TRUE(f.door && f.shelf);
    EXPECT_FALSE(f.door->IsOpen());
    // Looking it up by type is enough, since the cup is the one IOSimple put on this shelf.
    IObject* cupBack = f.shelf->gameObject()->GetComponentInChildren<IOSimple>();
    ASSERT_NE(cupBack, nullptr) << "the cup came back on the shelf behind the door";
    // Nobody has tapped the door in this visit, so the loaded state by itself has to hide the cup.
    EXPECT_FALSE(Touchable(cupBack));
    f.door->OnTap({0, -2}, 1);
    Step(40);
    EXPECT_TRUE(Touchable(cupBack)) << "opened again, the cup can be taken";
}

TEST_F(DoorsTest, ADoorClosedRightAfterOpeningKeepsWhatIsBehindItUntouchable) {
    LoadRoom(RoomNode());
    Step(2);
    Furniture f = Cupboard(Generate("Cupboard", {0, -2, 4})->transform());
    f.door->OnTap({0, -2}, 1);
    Step(40);
    IObject* cup = Generate("Cup", {0.2f, -2.2f, 0});
    ASSERT_TRUE(f.shelf->OnHandleInteractee(cup));
    f.door->OnTap({0, -2}, 1); // closed
    Step(30);
    ASSERT_FALSE(Touchable(cup));
    // Opened and at once closed again: the open step (0.6 s) would come after the close step (0.3 s).
    f.door->OnTap({0, -2}, 1);
    Step(6);
    f.door->OnTap({0, -2}, 1);
    // Sixty steps outlast both delays, so an open step left over from the first tap would have
    // made the cup touchable by now.
    Step(60);
    EXPECT_FALSE(f.door->IsOpen());
    EXPECT_FALSE(Touchable(cup));
}

TEST_F(DoorsTest, AClosedDoorDropsWhatIsLetGoOverItToTheFootOfItsGuardedAreaAndAnOpenOneLetsItIn) {
    LoadRoom(RoomNode());
    Step(2);
    Furniture f = Cupboard(Generate("Cupboard", {0, -2, 4})->transform());
    // Let go at y -1.5, the cup is within the guard's height, so the closed door takes it in hand.
    IObject* cup = Generate("Cup", {0, -1.5f, 0});
    Step();
    // The guard runs from -3 to -1.4 at the door's depth.
    ASSERT_TRUE(f.door->OnObstructInteractee(cup));
    Step(90);
    // Measured at the cup's underside: with a height of 0.5 its centre rests at -2.75. The door is
    // at depth 4 - 0.5 = 3.5, and the cup ends 0.1 in front of it.
    EXPECT_NEAR(cup->Bottom(), -3.0f, 0.02f);
    EXPECT_NEAR(cup->Position().z, 3.5f - 0.1f, 0.02f);
    // With its centre at -3.8 this cup reaches up to -3.55, still under the guard's foot at -3.
    IObject* low = Generate("Cup", {3, -3.8f, 0});
    EXPECT_FALSE(f.door->OnObstructInteractee(low)) << "below the guarded area it goes to the next receiver";
    EXPECT_FALSE(f.door->OnObstructInteractee(f.cupboard)) << "a furniture group is never obstructed";
    f.door->OnTap({0, -2}, 1);
    EXPECT_FALSE(f.door->OnObstructInteractee(cup));
}

TEST_F(DoorsTest, AnOpenDrawerIsDrawnTwoAboveItsOrderAndClosedItTakesItsOwnBack) {
    LoadRoom(RoomNode());
    Step(2);
    auto* drawer = dynamic_cast<IODrawer*>(Generate("Drawer", {0, -2, 4}));
    ASSERT_NE(drawer, nullptr);
    engine::SortingGroup* group = drawer->GetComponent<engine::SortingGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(drawer->closeDoorTouchCollider.Get(), nullptr);
    EXPECT_EQ(drawer->closeDoorTouchCollider->gameObject()->name(), IODrawer::kCloseTouchName);
    // The second round shows that 2 is added to the base order and taken off again: 3, 5, 3, 5, 3.
    // Adding without restoring would give 7 on the second opening.
    for (int round = 0; round < 2; ++round) {
        drawer->OnTap({0, -2}, 1);
        Step(15);
        EXPECT_EQ(group->sortingOrder, 5);
        drawer->OnTap({0, -2}, 1);
        Step(15);
        EXPECT_EQ(group->sortingOrder, 3);
    }
}

TEST_F(DoorsTest, BagsAndOvensComeBackInTheirSavedState) {
    LoadRoom(RoomNode());
    Step(2);
    auto* bag = dynamic_cast<IOBag*>(Generate("Bag", {-4, -2, 4}));
    auto* empty = dynamic_cast<IOBag*>(Generate("EmptyBag", {-2, -2, 4}));
    auto* oven = dynamic_cast<IOAnimatedDoor*>(Generate("Oven", {2, -2, 4}));
    ASSERT_TRUE(bag && empty && oven);
    EXPECT_FALSE(bag->onReleaseFilter.interactors.count(ID::BASKET)) << "a bag does not go into a basket";
    Step();
    // The three pointers have different types, from which a plain braced list could not deduce
    // one, so the list names their common base.
    for (IOSimpleTap* opened : std::initializer_list<IOSimpleTap*>{bag, empty, oven})
        opened->OnTap({0, 0}, 1);
    // Moved from 0.1 to 0.3, so the last check can tell the saved place from the one in the
    // template.
    bag->childObjects[0]->transform()->SetLocalPosition({0.3f, 0.1f, -0.1f});
    Step(40);
    // One child is saved, the apple from childObjects; the Shut and Open nodes belong to the
    // template and are not written as children.
    const Json saved = bag->ToJSON(nullptr);
    ASSERT_TRUE(saved.contains("children"));
    EXPECT_EQ(saved["children"].size(), 1u);
    Leave();

    Revisit();
    Step(40);
    auto find = [&](const std::string& name) {
        engine::Transform* t = Child(root->transform(), name);
        return t ? t->gameObject()->GetComponent<IOSimpleTap>() : nullptr;
    };
    for (const char* name : {"Bag", "EmptyBag", "Oven"}) {
        IOSimpleTap* back = find(name);
        ASSERT_NE(back, nullptr) << name;
        // The number and the picture are checked apart, since a restore could set the state and
        // still leave the shut picture showing.
        EXPECT_EQ(back->currentState, 1) << name;
        EXPECT_TRUE(Child(back->transform(), "Open")->gameObject()->activeSelf()) << name << " shows open";
        EXPECT_FALSE(Child(back->transform(), "Shut")->gameObject()->activeSelf()) << name;
    }
    engine::Transform* apple = Child(find("Bag")->transform(), "Apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_NEAR(apple->localPosition().x, 0.3f, 1e-3f) << "what belongs in the bag comes back where it was";
}

} // namespace
} // namespace wobo::test
