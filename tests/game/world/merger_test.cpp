/*
 * Checks how two objects that meet are replaced by one, as decided by a table of id pairs. The
 * fixture defines small templates, installs the table and then loads a room. The tests merge
 * either by releasing one object over another or by calling MergerSystem directly. Saved and Only
 * read the outcome back, the first from the room's export and the second from its registered
 * objects.
 */
#include "tests/game/world/WorldTemplateTest.h"

#include "game/characters/behaviour/CharacterHand.h"
#include "game/world/merger/MergerScriptable.h"
#include "game/world/merger/MergerSystem.h"
#include "game/world/objects/IOSimple.h"
#include "game/world/objects/IOStack.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

class MergerTest : public WorldTemplateTest {
protected:
    std::vector<TemplateDef> Templates() override {
        // Cheese gives its id as a number and the others with an id use names; the Tomato and
        // Cheese case below passes only if 5 is read as MergeID::CHEESE.
        return {{"Bun", "IOEatable", {1, 0.5f}, {{"mergerID", "BUN"}}},
                {"Patty", "IOEatable", {1, 0.4f}, {{"mergerID", "PATTY"}}},
                {"Tomato", "IOSimple", {1, 1}, {{"mergerID", "TOMATO"}}},
                {"Cheese", "IOSimple", {1, 1}, {{"mergerID", 5}}},
                {"Plain", "IOSimple"},
                {"Burger", "IOSimple", {1.2f, 1}},
                {"Plate", "IOStack", {2, 0.2f}, {{"stackLine", 0.1f}}}};
    }

    void SetUp() override {
        WorldTemplateTest::SetUp();
        auto table = std::make_shared<MergerScriptable>();
        // Bun and Patty are listed twice, in opposite order and with different results, so a test
        // can tell which item wins. The last item names a template that Templates() does not
        // define.
        table->mergerItems = {{MergeID::BUN, MergeID::PATTY, "Burger.template.json"},
                              {MergeID::PATTY, MergeID::BUN, "Plain.template.json"},
                              {MergeID::DEFAULT, MergeID::DEFAULT, "Burger.template.json"},
                              {MergeID::TOMATO, MergeID::CHEESE, "Missing.template.json"}};
        AssetLoader::instance->mergerScriptable = DataAssetRef<MergerScriptable>(table);
        MakeRoom();
        LoadRoom();
        Step();
        ASSERT_NE(room->Part<MergerSystem>(), nullptr);
        ASSERT_EQ(room->MergerTable(), table);
    }

    // Counts the nodes of the room's export that carry the template's guid, at whatever depth, so
    // an object saved inside its holder counts as well.
    int Saved(const std::string& name) {
        const std::string guid = guids.at(name);
        int count = 0;
        std::function<void(const engine::Json&)> visit = [&](const engine::Json& node) {
            // value() throws on anything but an object, so the type is tested first.
            if (node.is_object() && node.value("guid", "") == guid)
                ++count;
            if (node.is_structured())
                for (const auto& [key, value] : node.items())
                    visit(value);
        };
        visit(room->ExportJSON()["items"]);
        return count;
    }

    // Returns the first live match, or nullptr if there is none; it does not check that there is
    // just one.
    IObject* Only(const std::string& name) {
        for (const auto& [key, object] : room->IObjects())
            if (object && object->PrefabGuid() == guids.at(name))
                return object.Get();
        return nullptr;
    }
};

TEST_F(MergerTest, APairMergesInEitherOrderIntoTheFirstListedResultWhereTheInteractorStood) {
    for (bool bunFirst : {true, false}) {
        SCOPED_TRACE(bunFirst ? "bun on patty" : "patty on bun");
        IObject* under = Make<IObject>(bunFirst ? "Patty" : "Bun", {2, -3.6f, 5});
        IObject* dropped = Make<IObject>(bunFirst ? "Bun" : "Patty", {2.1f, -3.4f, 5});
        ASSERT_TRUE(room->Part<MergerSystem>()->CanMerge(dropped, under));
        dropped->OnReleased();
        IObject* burger = Only("Burger");
        ASSERT_NE(burger, nullptr) << "the first item of the pair decides";
        EXPECT_EQ(Only("Plain"), nullptr);
        EXPECT_EQ(burger->Position(), (engine::Vector3{2, -3.6f, 5}));
        // The merge itself switches the inputs off and takes them out of the room's lookup, before
        // a frame runs; their pointers can still be read here.
        for (IObject* input : {dropped, under}) {
            EXPECT_FALSE(input->gameObject()->activeSelf());
            EXPECT_EQ(room->GetIEntityByInstanceId(input->GetInstanceID()), nullptr);
        }
        EXPECT_EQ(Saved("Burger"), 1);
        EXPECT_EQ(Saved("Bun"), 0);
        EXPECT_EQ(Saved("Patty"), 0);
        // Without this the second round's Only could return the first round's burger.
        burger->DestroyObject();
        Step();
    }
}

TEST_F(MergerTest, PairsTheTableDoesNotMergeLeaveBothObjectsAsTheyWere) {
    struct Case {
        const char* a;
        const char* b;
        bool logsMissing;
    };
    const Case cases[] = {
        {"Plain", "Plain", false},  // both DEFAULT: listed, yet never a merge
        {"Bun", "Tomato", false},   // no item names the pair
        {"Bun", "Bun", false},      // a kind with itself
        {"Tomato", "Cheese", true}, // listed, but its result has no template
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " on " + c.b);
        IObject* a = Make<IObject>(c.a, {-3, -3.5f, 5});
        IObject* b = Make<IObject>(c.b, {-3, -3.5f, 5});
        // CanMerge goes by the table alone, so it accepts Tomato and Cheese although
        // OnMergerSystem then returns nullptr for want of a template.
        EXPECT_EQ(room->Part<MergerSystem>()->CanMerge(a, b), c.logsMissing);
        EXPECT_EQ(room->Part<MergerSystem>()->OnMergerSystem(a, b), nullptr);
        EXPECT_TRUE(a->gameObject()->activeSelf());
        EXPECT_TRUE(b->gameObject()->activeSelf());
        // The loop does not clear the log, so the one case that logs has to stand last.
        EXPECT_EQ(log.Contains("MergerSystem: the template of the merge result was not found: Missing.template.json"),
                  c.logsMissing);
        a->DestroyObject();
        b->DestroyObject();
        Step();
    }
}

TEST_F(MergerTest, MergedInputsLeaveTheirHoldersSoNeitherKeepsNorSavesThem) {
    engine::GameObject* handObject = engine::GameObject::CreateChild("Hand", root->transform());
    handObject->transform()->SetPosition({6, -2, 5});
    handObject->AddComponent<engine::BoxCollider2D>();
    CharacterHand* hand = handObject->AddComponent<CharacterHand>();
    hand->SetISystem(room);
    IObject* held = Make<IObject>("Patty", {6, -2, 5});
    ASSERT_TRUE(hand->OnHandleInteractee(held));
    ASSERT_EQ(hand->child.Get(), held);

    IOStack* plate = Make<IOStack>("Plate", {-6, -3.9f, 5});
    IObject* onPlate = Make<IObject>("Bun", {-6, -3, 5});
    ASSERT_TRUE(plate->OnHandleInteractee(onPlate));
    Step(30);

    // The fresh bun is the dropped object and the held patty the one it lands on, so the merge has
    // to take away the hand's own child.
    ASSERT_NE(room->Part<MergerSystem>()->OnMergerSystem(Make<IObject>("Bun", {6, -1.8f, 5}), held), nullptr);
    EXPECT_EQ(hand->child.Get(), nullptr) << "the hand is free again";
    EXPECT_FALSE(hand->ToJSON(nullptr).contains("child"));
    ASSERT_NE(room->Part<MergerSystem>()->OnMergerSystem(Make<IObject>("Patty", {-6, -2.8f, 5}), onPlate), nullptr);
    EXPECT_EQ(plate->stackedChild.Get(), nullptr);
    EXPECT_EQ(Saved("Bun"), 0);
    EXPECT_EQ(Saved("Patty"), 0);
    // One burger came from the hand and one from the plate.
    EXPECT_EQ(Saved("Burger"), 2);
}

} // namespace
} // namespace wobo::test
