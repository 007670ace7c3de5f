/*
 * Checks that two objects named by a recipe turn into its dish and that the used ones go to the
 * room's hidden trash. The base fixture writes the templates into a bundle and loads it; the room
 * is then built and brings its combo system and trash with it. Tests set the recipe list, make
 * live objects from templates, and start a combination by releasing an object or by calling
 * HandleCombination with the dropped object first. The outcome is read from the room's object
 * table, the trash list and the exported JSON, which must agree on where each object now belongs.
 */
#include "tests/game/world/WorldTemplateTest.h"

#include "game/world/combo/IComboSystem.h"
#include "game/world/combo/TrashSystem.h"
#include "game/world/objects/IOSimple.h"
#include "game/world/objects/IOStack.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wobo::test {
namespace {

// An object that disposes of itself when dumped.
struct SelfDisposing : IOSimple {
    int dumps = 0;
    // Returning true tells the trash that the object has dealt with the dump itself; the trash
    // then neither hides, adopts nor lists it.
    bool OnDump() override {
        ++dumps;
        return true;
    }
};

class CombinationTest : public WorldTemplateTest {
protected:
    std::vector<TemplateDef> Templates() override {
        return {{"Bread", "IOSimple"}, {"Cheese", "IOStack"}, {"Sandwich", "IOStack"},
                {"Toast", "IOSimple"}, {"Ball", "IOSimple"},  {"Plate", "IOStack", {2, 0.2f}, {{"stackLine", 0.1f}}}};
    }

    void SetUp() override {
        // The base SetUp restarts the engine and loads the scene anew, so the room can only be
        // made after it.
        WorldTemplateTest::SetUp();
        MakeRoom();
        LoadRoom();
        Step();
        ASSERT_NE(room->Part<IComboSystem>(), nullptr);
        ASSERT_NE(room->Part<TrashSystem>(), nullptr);
    }

    // The lookup throws for a name that Templates() does not list, so a misspelt recipe ends the
    // test and cannot pass as one that never matches.
    IComboSetup Recipe(const std::string& a, const std::string& b, const std::string& dish) {
        return {{guids.at(a)}, {guids.at(b)}, {guids.at(dish)}};
    }

    // Every saved node of the room, nested ones included, by template name.
    int Saved(const std::string& name) {
        const std::string guid = guids.at(name);
        int count = 0;
        // Each object node is compared and then all its values are visited, so a dish inside a
        // plate's children counts just like one at the root. It is a std::function because the
        // lambda has to call itself by name.
        std::function<void(const engine::Json&)> visit = [&](const engine::Json& node) {
            if (node.is_object()) {
                if (node.value("guid", "") == guid)
                    ++count;
                for (const auto& [key, value] : node.items())
                    visit(value);
            } else if (node.is_array()) {
                for (const engine::Json& element : node)
                    visit(element);
            }
        };
        visit(room->ExportJSON()["items"]);
        return count;
    }

    // Gives null when the room has no such object. With several of them the last in the table's
    // order is returned, so the tests ask for templates of which at most one is in play.
    IObject* Only(const std::string& name) {
        IObject* found = nullptr;
        for (const auto& [key, object] : room->IObjects())
            if (object && object->PrefabGuid() == guids.at(name))
                found = object.Get();
        return found;
    }

    bool InTrash(IObject* object) {
        const auto& list = room->Part<TrashSystem>()->list;
        return std::any_of(list.begin(), list.end(), [&](const engine::Ref<IObject>& o) { return o.Get() == object; });
    }
};

TEST_F(CombinationTest, TheIngredientsInEitherOrderMakeTheDishAtTheSecondOnesPlaceAndGoToTheHiddenTrash) {
    room->Part<IComboSystem>()->combinations = {Recipe("Bread", "Cheese", "Sandwich")};
    struct Case {
        const char* dropped;
        const char* under;
    };
    for (const Case c : {Case{"Bread", "Cheese"}, Case{"Cheese", "Bread"}}) {
        SCOPED_TRACE(std::string(c.dropped) + " on " + c.under);
        IObject* under = Make<IObject>(c.under, {3, -3.5f, 5});
        IObject* dropped = Make<IObject>(c.dropped, {3.2f, -3.3f, 5});
        // The place is set again after both objects are made, so that the exact comparison with
        // the dish's position does not depend on anything done to the object while it was made.
        under->transform()->SetPosition({3, -3.5f, 5});
        // Only the release is triggered here; the object has to find its partner underneath, 0.2
        // away on both axes, and pass the pair on.
        dropped->OnReleased();
        IObject* dish = Only("Sandwich");
        ASSERT_NE(dish, nullptr);
        EXPECT_EQ(dish->Position(), (engine::Vector3{3, -3.5f, 5}));
        EXPECT_EQ(dish->transform()->parent(), room->transform());
        for (IObject* used : {dropped, under}) {
            EXPECT_FALSE(used->gameObject()->activeSelf());
            EXPECT_EQ(used->Parent(), room->Part<TrashSystem>());
            EXPECT_TRUE(InTrash(used));
            EXPECT_EQ(room->GetIEntityByInstanceId(used->GetInstanceID()), nullptr)
                << "a used ingredient is out of play";
        }
        EXPECT_EQ(Saved("Sandwich"), 1);
        EXPECT_EQ(Saved("Bread"), 0);
        EXPECT_EQ(Saved("Cheese"), 0);
        // Without this the next round would have two sandwiches in play, and both Only and the
        // saved count would be wrong.
        dish->DestroyObject();
        Step();
    }
    // Two ingredients from each of the two rounds: the trash keeps what it took earlier.
    EXPECT_EQ(room->Part<TrashSystem>()->list.size(), 4u);
}

TEST_F(CombinationTest, TheFirstMatchingRecipeWinsAndAPairNoRecipeNamesStaysAsItWas) {
    room->Part<IComboSystem>()->combinations = {Recipe("Ball", "Plate", "Toast"), Recipe("Cheese", "Bread", "Sandwich"),
                                         Recipe("Bread", "Cheese", "Toast")};
    IObject* bread = Make<IObject>("Bread", {0, -3.5f, 5});
    IObject* cheese = Make<IObject>("Cheese", {0.2f, -3.4f, 5});
    // The first recipe does not fit. The second and third both name this pair, as the order of
    // ingredients does not matter, so the sandwich shows that the list is searched from the front.
    EXPECT_TRUE(room->Part<IComboSystem>()->HandleCombination(cheese, bread));
    EXPECT_NE(Only("Sandwich"), nullptr);
    EXPECT_EQ(Only("Toast"), nullptr);

    IObject* ball = Make<IObject>("Ball", {6, -3.5f, 5});
    // The first recipe does name the ball, but with a plate, so one matching ingredient is not
    // enough.
    IObject* other = Make<IObject>("Bread", {6.2f, -3.4f, 5});
    EXPECT_FALSE(room->Part<IComboSystem>()->HandleCombination(ball, other));
    EXPECT_TRUE(ball->gameObject()->activeSelf());
    EXPECT_TRUE(other->gameObject()->activeSelf());
    EXPECT_EQ(ball->Parent(), nullptr);
    // Still the bread and cheese of the first combination; the refused pair added nothing.
    EXPECT_EQ(room->Part<TrashSystem>()->list.size(), 2u);
}

TEST_F(CombinationTest, ADishMadeOnAPlateIsHeldAndSavedByThePlateOnly) {
    room->Part<IComboSystem>()->combinations = {Recipe("Bread", "Cheese", "Sandwich")};
    IOStack* plate = Make<IOStack>("Plate", {-4, -3.9f, 5});
    IObject* cheese = Make<IObject>("Cheese", {-4, -3, 5});
    ASSERT_TRUE(plate->OnHandleInteractee(cheese));
    // The cheese has to come to rest on the plate first, or the local position noted next would
    // not be the one the dish takes over.
    Step(30);
    const engine::Vector3 local = cheese->LocalPosition();
    ASSERT_TRUE(room->Part<IComboSystem>()->HandleCombination(Make<IObject>("Bread", {-4, -2.5f, 5}), cheese));
    IObject* dish = Only("Sandwich");
    ASSERT_NE(dish, nullptr);
    // The dish takes the second ingredient's parent, its place in the plate's stackedChild and its
    // local position, so the plate goes on holding exactly one thing.
    EXPECT_EQ(dish->Parent(), plate);
    EXPECT_EQ(plate->stackedChild.Get(), dish);
    EXPECT_EQ(dish->LocalPosition(), local);
    EXPECT_EQ(Saved("Sandwich"), 1) << "inside the plate's node, not also at the root";
    const engine::Json saved = room->ExportJSON();
    // The count of one does not say where the node is, so the top level is searched on its own.
    for (const engine::Json& node : saved["items"])
        EXPECT_NE(node.value("guid", ""), guids["Sandwich"]);
}

TEST_F(CombinationTest, AnObjectThatDisposesOfItselfIsNotKeptByTheTrash) {
    engine::GameObject* go = engine::GameObject::CreateChild("Bubble", root->transform());
    go->AddComponent<engine::BoxCollider2D>();
    auto* bubble = go->AddComponent<SelfDisposing>();
    bubble->SetISystem(room);
    room->Part<TrashSystem>()->Dump(bubble);
    EXPECT_EQ(bubble->dumps, 1);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_NE(bubble->Parent(), room->Part<TrashSystem>());
    EXPECT_TRUE(room->Part<TrashSystem>()->list.empty());
}

TEST_F(CombinationTest, TheRoomMakesOneComboSystemAndOneHiddenTrashThatAreNeverSaved) {
    int combos = 0;
    int trashes = 0;
    // Both are direct children of the room, so the empty item list below shows that the export
    // passes over them.
    for (engine::Transform* child : room->transform()->children()) {
        combos += child->gameObject()->name() == "ComboSystem";
        trashes += child->gameObject()->name() == "Trash";
    }
    EXPECT_EQ(combos, 1);
    EXPECT_EQ(trashes, 1);
    EXPECT_EQ(room->Part<IComboSystem>()->ISystem(), room);
    EXPECT_TRUE(room->ExportJSON()["items"].empty());
}

} // namespace
} // namespace wobo::test
