/*
 * Checks the objects that hold others: chests and baskets that shrink and carry toys, furniture
 * groups with surfaces of their own, and ceiling groups that lift themselves to a hanging height.
 * Each test loads the room, offers objects through the handling methods, and runs frames until the
 * settling motion is over before it measures. The same contents are then looked at from several
 * sides: the holder's child list, the room's registry and touch colliders, and the exported JSON,
 * where a held object may appear only inside its holder's node.
 */
#include "tests/game/world/WorldTemplateTest.h"

#include "game/characters/expressions/AnimationPalette.h"
#include "game/characters/palette/CharacterPalette.h"
#include "game/build/palettes/SceneCreatorPalette.h"
#include "game/world/containers/ChildrenSerializer.h"
#include "game/world/containers/IOBasket.h"
#include "game/world/containers/IOCeilingMountWrapper.h"
#include "game/world/containers/IOContainer.h"
#include "game/world/containers/IOWrapper.h"
#include "game/world/objects/IOSimple.h"
#include "game/world/surfaces/IEGroundSurface.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

class ContainersTest : public WorldTemplateTest {
protected:
    // BigToy is wider than both holders: the chest, with a matchPercentage of 2, still takes it,
    // while the basket refuses it.
    std::vector<TemplateDef> Templates() override {
        return {{"Palettes/SceneCreatorPalette", "SceneCreatorPalette"},
                {"Palettes/CharacterPalette", "CharacterPalette"},
                {"Palettes/AnimationPalette", "AnimationPalette"},
                {"Chest", "IOContainer", {2, 2}, {{"id", ID::BASKET}, {"matchPercentage", 2.0}}},
                {"Basket", "IOBasket", {2, 1}},
                {"Toy", "IOSimple", {1, 1}},
                {"BigToy", "IOSimple", {3, 3}}};
    }

    // The room is made but not loaded, because the tests choose the mode themselves and one of
    // them has to place its furniture before the load.
    void SetUp() override {
        WorldTemplateTest::SetUp();
        MakeRoom();
    }

    bool Registered(IEntity* entity) { return room->GetIEntityByInstanceId(entity->GetInstanceID()) == entity; }
    // Being touchable is separate from being registered: Registered asks the room's table of
    // entities, this one its table of colliders that a press can hit.
    bool Touchable(IObject* object) { return room->TouchColliders().count(object->GetTouchableInstanceID()) != 0; }

    // The room file's items whose template is the named one.
    std::vector<engine::Json> ItemsOf(const engine::Json& document, const std::string& name) {
        std::vector<engine::Json> out;
        for (const engine::Json& item : document["items"])
            if (item.value("guid", "") == guids.at(name))
                out.push_back(item);
        return out;
    }
};

TEST_F(ContainersTest, TheSlotScaleStaysPositiveHoweverLargeTheMatchShare) {
    struct Case {
        float w, h, expected;
    };
    // With m as the longer side, up to 1 the scale is 1, and above it 1 / m - 0.125: 1 / 2 - 0.125
    // = 0.375. For 8 that would be 0 and for 12 negative, so there it is 0.5 / m, which gives
    // 0.0625 and 0.0417.
    const Case cases[] = {{0.5f, 0.5f, 1.0f},   {1.0f, 1.0f, 1.0f},    {2.0f, 1.0f, 0.375f},
                          {1.0f, 4.0f, 0.125f}, {8.0f, 1.0f, 0.0625f}, {12.0f, 3.0f, 0.5f / 12.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const float s = IOContainer::SlotScale(c.w, c.h);
        EXPECT_NEAR(s, c.expected, 1e-5f);
        EXPECT_GT(s, 0.0f);
        EXPECT_LE(s * std::max(c.w, c.h), 1.0f) << "shrunk, it fits";
    }
}

TEST_F(ContainersTest, AContainerShrinksCarriesAndSavesWhatItTakesAndComesBackWithItOnce) {
    LoadRoom({{"playMode", true}});
    Step(3);
    IOContainer* chest = Make<IOContainer>("Chest", {0, -3, 5});
    IOSimple* big = Make<IOSimple>("BigToy", {0.0f, -2.4f, -45});
    IOSimple* small = Make<IOSimple>("Toy", {1.0f, -2.6f, -45});
    ASSERT_TRUE(chest && big && small);
    Step();
    ASSERT_TRUE(chest->OnHandleInteractee(big));
    ASSERT_TRUE(chest->OnHandleInteractee(small)) << "half over the right edge, within the boundary offset";
    // Taking a toy in is a motion over several frames; sizes and places are final only after it.
    Step(40);
    EXPECT_EQ(chest->Children(), (std::vector<IObject*>{big, small}));
    // The toy's share of the chest is 3 / 2 = 1.5, so the scale is 0.5417 and the toy 1.625 wide,
    // which fits into 2. The small one has a share of 0.5 and keeps its size.
    EXPECT_NEAR(big->LocalScale().x, 1.0f / 1.5f - 0.125f, 1e-4f) << "3 wide in a 2 wide chest that takes twice";
    EXPECT_FLOAT_EQ(small->LocalScale().x, 1.0f);
    // The toy was offered at x 1, reaching from 0.5 to 1.5, while the chest ends at 1, so it has
    // to be moved back inside by half a unit.
    EXPECT_NEAR(small->Right(), chest->Right(), 1e-3f);
    EXPECT_NEAR(big->Bottom(), chest->Slot()->position().y, 1e-3f);
    EXPECT_NEAR(big->Left(), chest->Left(), 1e-3f) << "shrunk, its left edge put on the chest's";

    const float bigX = big->Position().x + 4.0f;
    chest->transform()->SetPosition({4, -3, 5});
    EXPECT_NEAR(big->Position().x, bigX, 1e-3f) << "it carries what it holds";
    // The chest gives up the press although the point lies within its own box; otherwise nothing
    // could be taken out again.
    EXPECT_EQ(chest->OnPointerDown({bigX, big->Position().y}, 0), nullptr) << "a press on a toy inside is the toy's";

    const engine::Json saved = room->ExportJSON();
    ASSERT_EQ(ItemsOf(saved, "Chest").size(), 1u);
    EXPECT_TRUE(ItemsOf(saved, "BigToy").empty()) << "held things are written by their holder only";
    EXPECT_TRUE(ItemsOf(saved, "Toy").empty());
    const engine::Json node = ItemsOf(saved, "Chest").front();
    ASSERT_EQ(node["children"].size(), 2u);
    EXPECT_NEAR(node["children"][0]["scale"][0].get<float>(), big->LocalScale().x, 1e-5f);

    const float bigScale = big->LocalScale().x;
    // The chest goes together with the toys in it, so whatever is found afterwards comes from the
    // saved node alone.
    engine::Destroy(chest->gameObject());
    Step();
    IObject* again = IObject::GenerateIObject(room, node);
    ASSERT_NE(again, nullptr);
    // Making the object from its node and reading the node into it are two calls. Two children
    // afterwards, not four, show that the contents come back once.
    again->FromJSON(&node);
    Step();
    auto* restored = dynamic_cast<IOContainer*>(again);
    ASSERT_NE(restored, nullptr);
    ASSERT_EQ(restored->Children().size(), 2u);
    IObject* bigAgain = restored->Children()[0];
    EXPECT_EQ(bigAgain->transform()->parent(), restored->Slot());
    // Only one frame has passed since the load, so the saved scale must be set directly and not
    // reached by the shrinking motion.
    EXPECT_NEAR(bigAgain->LocalScale().x, bigScale, 1e-5f) << "restored at its scale, at once";
    EXPECT_NEAR(bigAgain->Position().x, bigX, 1e-3f);
    const engine::Json twice = room->ExportJSON();
    EXPECT_EQ(ItemsOf(twice, "Chest").size(), 1u);
    EXPECT_TRUE(ItemsOf(twice, "BigToy").empty());
    EXPECT_EQ(ItemsOf(twice, "Chest").front()["children"].size(), 2u);

    // A grouping node under the room hands its objects to the room's own list.
    engine::GameObject* grouping = engine::GameObject::CreateChild("Grouping", root->transform());
    grouping->AddComponent<ChildrenSerializer>()->SetISystem(room);
    IObject* grouped = Make<IOSimple>("Toy", {-3, -3.5f, 5});
    // Only the transform is moved under the grouping node. The one toy found at the top level is
    // this one, since the small toy is still in the chest and saved there.
    grouped->transform()->SetParent(grouping->transform(), true);
    EXPECT_EQ(ItemsOf(room->ExportJSON(), "Toy").size(), 1u);

    // Taken out, a toy grows back and stands upright.
    bigAgain->transform()->SetLocalRotation(engine::Quaternion::Euler({0, 0, 30}));
    // The object's own SetParent is used, not the transform's: it also takes the toy off the
    // container's list and starts its way back to full size.
    bigAgain->SetParent(nullptr, nullptr);
    Step(30);
    EXPECT_EQ(restored->Children().size(), 1u);
    EXPECT_NEAR(bigAgain->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(bigAgain->LocalRotation().z, 0.0f, 1e-4f);
}

TEST_F(ContainersTest, AContainerRefusesWhatIsTooLargeOrOutsideItsEdgesAndABasketBlocksWhatItRefuses) {
    LoadRoom({{"playMode", true}});
    Step(3);
    IOContainer* chest = Make<IOContainer>("Chest", {0, -3, 5});
    // The toy's left edge is at 2.9, well past the chest's right edge at 1. The low one below has
    // its bottom at -5, one unit under the chest's.
    IOSimple* farRight = Make<IOSimple>("Toy", {3.4f, -2.6f, -45});
    EXPECT_FALSE(chest->OnHandleInteractee(farRight)) << "past the boundary offset";
    IOSimple* low = Make<IOSimple>("Toy", {0, -4.5f, -45});
    EXPECT_FALSE(chest->OnHandleInteractee(low)) << "too far below its bottom";

    IOBasket* basket = Make<IOBasket>("Basket", {8, -3, 5});
    ASSERT_NE(basket, nullptr);
    EXPECT_EQ(basket->id, ID::BASKET);
    IOSimple* big = Make<IOSimple>("BigToy", {8, -1.5f, -45});
    EXPECT_FALSE(basket->OnHandleInteractee(big)) << "3 wide does not go into 2";
    // Refusing and blocking are separate questions: after a refusal the basket can still stop the
    // object, but only with a box set for it.
    EXPECT_FALSE(basket->OnObstructInteractee(big)) << "without an obstruct box nothing is blocked";
    engine::GameObject* lid = engine::GameObject::CreateChild("Lid", basket->transform());
    lid->transform()->SetLocalPosition({0, 0.5f, 0});
    engine::BoxCollider2D* top = lid->AddComponent<engine::BoxCollider2D>();
    top->size = {2, 0.2f};
    basket->obstructCollider = top;
    ASSERT_TRUE(basket->OnObstructInteractee(big));
    Step(90);
    // The lid's centre is at -3 + 0.5 = -2.5 and its half height is 0.1, so its bottom edge is at
    // -2.6. The toy also ends 0.1 in front of the basket's z of 5.
    EXPECT_NEAR(big->Bottom(), -2.6f, 1e-3f) << "it lands on the obstruct box's bottom edge";
    EXPECT_NEAR(big->Position().z, 4.9f, 1e-4f);
}

TEST_F(ContainersTest, AFurnitureGroupIsDraggedAsOneInBuildModeAndItsPartsAnswerApartInPlayMode) {
    // A table: its top is a surface; a plain entity that takes nothing (a grouping node) is a part too.
    engine::GameObject* tableObject = engine::GameObject::CreateChild("Table", root->transform());
    tableObject->transform()->SetPosition({0, -3, 6});
    tableObject->AddComponent<engine::BoxCollider2D>()->size = {4, 2};
    auto* table = tableObject->AddComponent<IOWrapper>();
    engine::GameObject* topObject = engine::GameObject::CreateChild("Top", tableObject->transform());
    // The surface's upper edge is -3 + 0.8 + 0.2 = -2, level with the top of the table's own box.
    topObject->transform()->SetLocalPosition({0, 0.8f, 0});
    topObject->AddComponent<engine::BoxCollider2D>()->size = {4, 0.4f};
    auto* top = topObject->AddComponent<IEGroundSurface>();
    engine::GameObject* decoObject = engine::GameObject::CreateChild("Deco", tableObject->transform());
    decoObject->transform()->SetLocalPosition({1.5f, 0, 0});
    decoObject->AddComponent<engine::BoxCollider2D>();
    auto* deco = decoObject->AddComponent<ChildrenSerializer>();
    CountingObject* cup = MakeObject("Cup", {-1, -1.6f, 0}, {0.6f, 0.6f});
    // The cup has to accept a ground surface as well as the ground, as the table's top is one.
    cup->onReleaseFilter.AddInteractors({ID::GROUND, ID::GROUNDSURFACE});
    LoadRoom({{"playMode", true}});
    Step(3);
    ASSERT_TRUE(room->IsPlayMode());
    table->SetISystem(room);
    ASSERT_TRUE(top->OnHandleInteractee(cup));
    Step(40);
    ASSERT_EQ(cup->Parent(), top);

    // Play mode: the table is not touched itself; a drag begun on the cup takes the cup.
    EXPECT_FALSE(Touchable(table));
    EXPECT_TRUE(Registered(top));
    // The point is on the table's body, below its top, so it is the play mode that makes the table
    // decline and not a part lying in front.
    EXPECT_EQ(table->OnPointerDown({0, -3.5f}, 0), nullptr);
    const engine::Vector2 onCup = ScreenOf({cup->Position().x, cup->Position().y});
    Press(0, onCup);
    // Five moves of 20 pixels make 100, which is 100 x 10 / 720 = 1.39 world units; the frames
    // after them let the cup catch up with the finger.
    for (int i = 1; i <= 5; ++i)
        Move(0, onCup + engine::Vector2{0, 20.0f * i});
    Step(20);
    Lift(0, onCup + engine::Vector2{0, 100});
    Step(30);
    EXPECT_FLOAT_EQ(table->Position().y, -3.0f) << "the table stands still";
    EXPECT_GT(cup->Position().y, -1.0f) << "the cup was lifted off it";
    // The cup goes back onto the table, so that the build-mode drag has something to carry.
    ASSERT_TRUE(top->OnHandleInteractee(cup));
    Step(40);

    // Build mode: the whole table with the cup on it follows the finger.
    room->ToggleSystemHandler();
    Step(40);
    ASSERT_TRUE(room->IsCreateMode());
    EXPECT_TRUE(Touchable(table));
    const engine::Vector3 cupBefore = cup->Position();
    // A point on the body, below the top and away from the cup, so the drag starts on the table
    // itself.
    const engine::Vector2 onBody = ScreenOf({0.5f, -3.5f});
    Press(0, onBody);
    for (int i = 1; i <= 6; ++i)
        Move(0, onBody + engine::Vector2{30.0f * i, 0});
    Step(30);
    Lift(0, onBody + engine::Vector2{180, 0});
    Step(60);
    // The table started at x 0, so its position is the distance moved. The finger goes 180 pixels,
    // or 2.5 units, and the cup's shift must equal the table's to a thousandth.
    const float moved = table->Position().x;
    EXPECT_GT(moved, 1.5f) << "dragged as one";
    EXPECT_NEAR(cup->Position().x - cupBefore.x, moved, 1e-3f) << "what stands on it goes along";
    EXPECT_EQ(cup->Parent(), top);
    EXPECT_TRUE(Registered(top)) << "after a build-mode release its surface takes drops";
    EXPECT_FALSE(Registered(deco)) << "a decoration is not in the room's registry";

    // Saved, each entity keeps its place: the decoration writes nothing and leaves a null.
    EXPECT_TRUE(table->ToJSON(nullptr).is_null()) << "a group built into the scene writes no node of its own";
    // Any GUID will do: the group only needs one to write a node of its own, and the toy's is at
    // hand.
    table->prefabGuid = guids.at("Toy");
    const engine::Json node = table->ToJSON(nullptr);
    ASSERT_EQ(node["children"].size(), 2u);
    EXPECT_EQ(node["children"][0]["children"].size(), 1u) << "the cup, inside its surface's node";
    // The null holds the decoration's place in the list, so the position of an entry still tells
    // which part of the group it belongs to.
    EXPECT_TRUE(node["children"][1].is_null());
}

TEST_F(ContainersTest, ACeilingGroupIsLiftedToItsWorldHangingLineUnlessADustbinLiesUnderIt) {
    LoadRoom({{"playMode", true}});
    Step(3);
    // Hung under a holder two units up, so its local y is not its world y.
    engine::GameObject* holder = engine::GameObject::CreateChild("Holder", root->transform());
    holder->transform()->SetPosition({0, 2, 0});
    engine::GameObject* lampObject = engine::GameObject::CreateChild("Lamp", holder->transform());
    // A world height of 1 under a holder at 2 is a local height of -1. If yMax were taken as
    // local, the lamp would end at world height 5 and not 3.
    lampObject->transform()->SetPosition({0, 1, -22});
    lampObject->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    auto* lamp = lampObject->AddComponent<IOCeilingMountWrapper>();
    lamp->SetISystem(room);
    EXPECT_FALSE(lamp->onReleaseFilter.IsMatch(ID::WALL));
    lamp->yMax = 3.0f;
    CountingObject* floor = MakeObject("Floor", {5, 1, 8});
    // CountingObject's Init writes ID::SIMPLE, so the id is changed only once the object is made.
    floor->id = ID::GROUND;
    EXPECT_TRUE(lamp->OnHandleInteractor(floor));
    EXPECT_FLOAT_EQ(lamp->Position().y, 3.0f) << "the hanging line is a world height";

    // Put back to its old height, so that a lift in the second call would show.
    lamp->transform()->SetPosition({0, 1, -22});
    CountingObject* bin = MakeObject("Dustbin", {0, 1, 4});
    bin->id = ID::TRASH;
    // The floor is passed in again, not the dustbin, so the lamp has to notice by itself that one
    // lies behind it at the same x and y. It must then return false without having moved.
    EXPECT_FALSE(lamp->OnHandleInteractor(floor)) << "the first candidate leaves it to the dustbin behind";
    EXPECT_FLOAT_EQ(lamp->Position().y, 1.0f);
}

} // namespace
} // namespace wobo::test
