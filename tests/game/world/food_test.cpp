/*
 * Follows food through cooking, cutting, stacking, merging and eating, and checks that its state
 * survives being saved and loaded. SetUp writes small pictures and object templates, fills in the
 * GUIDs the templates could not know beforehand and installs a merger table with one pair before
 * the room is made. The tests then create food from those templates, let time pass in engine
 * frames and inspect the food itself, the room's exported JSON or an object rebuilt from it.
 */
#include "tests/game/world/WorldTemplateTest.h"

#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/behaviour/CharacterHand.h"
#include "game/characters/behaviour/CharacterMouth.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/world/merger/MergerScriptable.h"
#include "game/world/merger/MergerSystem.h"
#include "game/world/objects/IOEatable.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

class FoodTest : public WorldTemplateTest {
protected:
    std::vector<std::pair<std::string, std::string>> ExtraFiles() override {
        // 64 x 32 pixels: half a unit by a quarter at the default density.
        const std::vector<uint8_t> png = engine::Image(128, 64, engine::Color{0.9f, 0.7f, 0.4f, 1}).EncodePng();
        // Used by the mouth test as the closed look; the slice picture doubles as the open one.
        const std::vector<uint8_t> lips = engine::Image(32, 16, engine::Color{0.8f, 0.2f, 0.3f, 1}).EncodePng();
        return {{"slice.png", std::string(png.begin(), png.end())},
                {"lips.png", std::string(lips.begin(), lips.end())}};
    }

    std::vector<TemplateDef> Templates() override {
        // Cooking tints this renderer and cutting swaps its sprite, so each food template needs
        // one.
        const engine::Json renderer = engine::Json::array({{{"type", "SpriteRenderer"}}});
        // The cut picture is named in SetUp, once its GUID is known; a placeholder keeps the slot.
        return {{"Bread", "IOEatable", {1, 0.6f}, {{"cuttingSprite", "slice"}}, renderer},
                {"Cheese", "IOEatable", {1, 0.4f}, {{"cuttingSprite", "slice"}, {"mergerID", "CHEESE"}}, renderer},
                {"Tomato", "IOEatable", {1, 0.6f}, {{"cuttingSprite", "slice"}, {"mergerID", "TOMATO"}}, renderer},
                {"Apple", "IOEatable", {0.6f, 0.6f}, {}, renderer},
                {"Ball", "IOSimple"},
                {"Pizza", "IOSimple", {1.4f, 0.4f}}};
    }

    void SetUp() override {
        WorldTemplateTest::SetUp();
        auto table = std::make_shared<MergerScriptable>();
        // One recipe: cheese and tomato give a pizza. Bread carries no merger ID, so it is free to
        // stack.
        table->mergerItems = {{MergeID::CHEESE, MergeID::TOMATO, "Pizza.template.json"}};
        AssetLoader::instance->mergerScriptable = DataAssetRef<MergerScriptable>(table);
        // The templates name the cut picture once its GUID is known.
        for (const char* name : {"Bread", "Cheese", "Tomato"})
            AssetLoader::LoadAssetByGUID<IOEatable>(guids.at(name))->cuttingSprite.guid = guids.at("slice.png");
        MakeRoom();
        LoadRoom();
        Step();
    }

    IOEatable* Food(const std::string& name, engine::Vector3 at) { return Make<IOEatable>(name, at); }

    // Cooking darkens the tint, so the red channel is enough to read how far it has gone.
    static float Shade(IOEatable* food) { return food->gameObject()->GetComponent<engine::SpriteRenderer>()->color.r; }

    // Steps frames of dt seconds.
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            engine().Step(dt, dt);
    }

    IOEatable* Restored(IOEatable* food) {
        const engine::Json node = food->ToJSON(nullptr);
        // Loading takes two steps: the node first decides which object is made, then FromJSON
        // reads the saved state into it. Skipping the second would leave a fresh object.
        auto* made = dynamic_cast<IOEatable*>(IObject::GenerateIObject(room, node));
        EXPECT_NE(made, nullptr);
        if (made)
            made->FromJSON(&node);
        return made;
    }
};

TEST_F(FoodTest, CookingDarkensOneStepEveryOnePointFourSecondsUntilBurned) {
    struct Case {
        int start;
        double seconds;
        int expected;
        const char* why;
    };
    // Steps fall at 1.4, 2.8 and 4.2 seconds. Three seconds therefore gives two steps from raw,
    // and ten seconds would leave room for more than the three there are.
    const Case cases[] = {
        {EatableState::Raw, 1.3, EatableState::Raw, "not yet"},
        {EatableState::Raw, 1.5, EatableState::Cooking, "one step"},
        {EatableState::Raw, 3.0, EatableState::Cooked, "two steps"},
        {EatableState::Raw, 10.0, EatableState::Burned, "burned is final"},
        {EatableState::Cooked, 10.0, EatableState::Burned, "one step from cooked"},
        {EatableState::Burned, 10.0, EatableState::Burned, "burned food ignores the oven"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        IOEatable* food = Food("Bread", {0, -3.5f, 5});
        food->eatableState = c.start;
        food->StartPreparing();
        // The extra frame makes up for the fraction lost in the cast; 1.3 seconds becomes 79
        // frames, about 1.32 seconds, still short of the first step.
        Frames(static_cast<int>(c.seconds * 60.0) + 1);
        EXPECT_EQ(food->eatableState, c.expected);
        // Despite its name the flag is set on reaching Burned, not Cooked, and only when cooking
        // led there: food that starts out burned keeps it false.
        EXPECT_EQ(food->isCooked, c.expected == EatableState::Burned && c.start != EatableState::Burned);
        // The starting state was written straight to the field, so the tint is compared only in
        // rows where cooking moved the state on.
        if (c.expected != c.start) {
            EXPECT_FLOAT_EQ(Shade(food), 1.0f - 0.55f * 0.25f * static_cast<float>(c.expected));
        }
        food->DestroyObject();
        Step();
    }
}

TEST_F(FoodTest, ALongFrameAdvancesOneStepAndStoppingFreezesTheStateReached) {
    IOEatable* food = Food("Bread", {0, -3.5f, 5});
    food->StartPreparing();
    Frames(1);
    // Five seconds would hold three intervals, but a single frame moves the food by one step at
    // most, so a stall cannot burn it at once.
    Frames(1, 5.0);
    EXPECT_EQ(food->eatableState, EatableState::Cooking);
    food->StopPreparing();
    // Ten seconds without preparing: neither the state nor any leftover time may run on.
    Frames(600);
    EXPECT_EQ(food->eatableState, EatableState::Cooking);
    food->StartPreparing();
    // 90 frames are 1.5 seconds, just over one interval, so exactly one more step is due.
    Frames(90);
    EXPECT_EQ(food->eatableState, EatableState::Cooked) << "a fresh interval from the state reached";
}

TEST_F(FoodTest, CookedFoodComesBackCookedAndRawFoodKeepsItsAuthoredLook) {
    IOEatable* cooked = Food("Bread", {0, -3.5f, 5});
    cooked->StartPreparing();
    // 200 frames are about 3.3 seconds, after the second step at 2.8 and before the third at 4.2,
    // so the food is cooked but not burned.
    Frames(200);
    cooked->StopPreparing();
    ASSERT_EQ(cooked->eatableState, EatableState::Cooked);
    IOEatable* again = Restored(cooked);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->eatableState, EatableState::Cooked);
    // Cooked has the value 3, so the tint is 1 - 0.55 * 0.25 * 3 = 0.5875. Loading has to apply it
    // again, as the state alone would not darken the sprite.
    EXPECT_FLOAT_EQ(Shade(again), 0.5875f);
    EXPECT_FALSE(again->isCooked);

    IOEatable* raw = Food("Apple", {3, -3.5f, 5});
    // Raw is the default and is left out of the save, so loading has nothing to apply and the
    // authored colour stays.
    EXPECT_FALSE(raw->ToJSON(nullptr).contains("eatableState"));
    IOEatable* rawAgain = Restored(raw);
    EXPECT_FLOAT_EQ(Shade(rawAgain), 1.0f);

    // A number too high, a wrong type and a number too low: each is refused and leaves the food
    // raw and untinted rather than failing the load.
    for (const engine::Json& bad : {engine::Json(99), engine::Json("cooked"), engine::Json(0)}) {
        engine::Json node = raw->ToJSON(nullptr);
        node["eatableState"] = bad;
        auto* made = dynamic_cast<IOEatable*>(IObject::GenerateIObject(room, node));
        ASSERT_NE(made, nullptr);
        made->FromJSON(&node);
        EXPECT_EQ(made->eatableState, EatableState::Raw);
        EXPECT_FLOAT_EQ(Shade(made), 1.0f);
    }
    EXPECT_TRUE(log.Contains("IOEatable: \"eatableState\" of Apple is no cooking state; it stays as it is"));
}

TEST_F(FoodTest, FoodOnFoodIsCutAndStackedAndTheStackComesBackCutOnce) {
    IOEatable* bottom = Food("Bread", {-2, -3.7f, 5});
    IOEatable* top = Food("Bread", {-2, -3.2f, 5});
    // Goes through the whole release, whereas the third piece below is offered to the bottom one
    // directly.
    top->OnReleased();
    Step(30);
    ASSERT_EQ(bottom->stackedChild.Get(), top);
    EXPECT_TRUE(top->IsStacked);
    for (IOEatable* piece : {bottom, top}) {
        EXPECT_TRUE(piece->IsCut());
        // The picture is 128 by 64 pixels, which at 256 pixels per unit is 0.5 by 0.25. The box
        // shrinks with it from the template's 1 by 0.6.
        EXPECT_EQ(piece->MainCollider()->size, (engine::Vector2{0.5f, 0.25f})) << "the box fits the cut picture";
        EXPECT_EQ(piece->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite()->pixelsPerUnit, 256.0f);
    }
    IOEatable* third = Food("Bread", {-2, -2.8f, 5});
    // A piece holds one child, so the bottom one passes the newcomer on to the piece it already
    // carries.
    ASSERT_TRUE(bottom->OnHandleInteractee(third)) << "the bottom piece hands it up";
    EXPECT_EQ(top->stackedChild.Get(), third);

    const engine::Json saved = room->ExportJSON();
    // Counts bread at the top level of the save. Three pieces exist but only the bottom one may
    // appear there; the others are nested inside it, and listing them twice would duplicate them
    // on loading.
    int roots = 0;
    for (const engine::Json& node : saved["items"])
        roots += node.value("guid", "") == guids["Bread"];
    EXPECT_EQ(roots, 1);
    ASSERT_TRUE(saved["items"][0]["cut"].get<bool>());
    ASSERT_TRUE(saved["items"][0]["stacked child"]["cut"].get<bool>());

    auto* again = dynamic_cast<IOEatable*>(IObject::GenerateIObject(room, saved["items"][0]));
    ASSERT_NE(again, nullptr);
    // Loading the bottom piece rebuilds the whole stack from the nested nodes, so the checks below
    // walk up all three levels.
    again->FromJSON(&saved["items"][0]);
    ASSERT_NE(again->stackedChild.Get(), nullptr);
    EXPECT_TRUE(again->IsCut());
    auto* second = dynamic_cast<IOEatable*>(again->stackedChild.Get());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsCut());
    EXPECT_NE(second->stackedChild.Get(), nullptr);
}

TEST_F(FoodTest, FoodRefusesWhatItCannotStackAndLeavesMergingPairsToTheMerger) {
    engine::GameObject* handObject = engine::GameObject::CreateChild("Hand", root->transform());
    handObject->transform()->SetPosition({6, -2, 5});
    handObject->AddComponent<engine::BoxCollider2D>();
    CharacterHand* hand = handObject->AddComponent<CharacterHand>();
    hand->SetISystem(room);
    IOEatable* held = Food("Bread", {6, -2, 5});
    // Puts the bread in the hand through the normal take, so the refusal tested later comes from
    // real holding.
    ASSERT_TRUE(hand->OnHandleInteractee(held));

    IOEatable* bread = Food("Bread", {0, -3.7f, 5});
    IOEatable* tomato = Food("Tomato", {-4, -3.7f, 5});
    struct Case {
        IOEatable* under;
        IObject* dropped;
        const char* why;
    };
    // Each row breaks one condition for stacking. Bread would accept bread from above, so in the
    // third row only the height differs: -4.5 lies under the piece at -3.7.
    const Case cases[] = {
        {bread, Food("Apple", {0, -3.2f, 5}), "food without a cut look"},
        {bread, Make<IObject>("Ball", {0, -3.2f, 5}), "not food"},
        {bread, Food("Bread", {0, -4.5f, 5}), "from below"},
        {held, Food("Bread", {6, -1.8f, 5}), "held in a hand"},
        {tomato, Food("Cheese", {-4, -3.3f, 5}), "a pair the merger takes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(c.under->OnHandleInteractee(c.dropped));
        // A refusal must leave no trace: food cut before the answer was known would keep its cut
        // look for nothing.
        EXPECT_EQ(c.under->stackedChild.Get(), nullptr);
        EXPECT_FALSE(c.under->IsCut());
    }
    IObject* cheese = cases[4].dropped;
    // The tomato refused the cheese when asked directly; a full release carries on to the merger,
    // which knows the pair.
    cheese->OnReleased();
    bool merged = false;
    // The result is a new object, so it is looked up by its prefab GUID among the room's objects.
    // Entries can be null and are skipped.
    for (const auto& [key, object] : room->IObjects())
        merged = merged || (object && object->PrefabGuid() == guids["Pizza"]);
    EXPECT_TRUE(merged);
    EXPECT_FALSE(tomato->gameObject()->activeSelf());
}

TEST_F(FoodTest, AMouthEatsTheTopPieceOfAStackAndTheRestStaysSaved) {
    engine::GameObject* mouthObject = engine::GameObject::CreateChild("Mouth", root->transform());
    mouthObject->transform()->SetPosition({5, -1, 5});
    mouthObject->AddComponent<engine::BoxCollider2D>();
    CharacterMouth* mouth = mouthObject->AddComponent<CharacterMouth>();
    mouth->SetISystem(room);
    engine::GameObject* personObject = engine::GameObject::CreateChild("Person", root->transform());
    personObject->SetActive(false);
    mouth->character = personObject->AddComponent<PaletteObject>();
    IOEatable* bottom = Food("Bread", {-2, -3.7f, 5});
    IOEatable* top = Food("Bread", {-2, -3.2f, 5});
    ASSERT_TRUE(bottom->OnHandleInteractee(top));
    Step(30);
    // Lifts the top piece off first, as picking it up would; the bottom piece must let go of it,
    // or the save would still include the eaten food.
    top->SetParent(nullptr, nullptr);
    EXPECT_EQ(bottom->stackedChild.Get(), nullptr);
    // The food is destroyed while being eaten, so a reference that can report this is needed; the
    // plain pointer could not be asked.
    engine::Ref<IOEatable> eaten(top);
    ASSERT_TRUE(mouth->OnHandleInteractee(top));
    Step(60);
    EXPECT_FALSE(eaten.IsAlive());
    const engine::Json saved = room->ExportJSON();
    ASSERT_EQ(saved["items"].size(), 1u);
    EXPECT_FALSE(saved["items"][0].contains("stacked child"));
    // The bottom piece stays cut even though nothing lies on it any more.
    EXPECT_TRUE(saved["items"][0]["cut"].get<bool>());
}

TEST_F(FoodTest, FoodHeldOverAMouthOpensItAndTakenAwayClosesItAgain) {
    engine::GameObject* mouthObject = engine::GameObject::CreateChild("Mouth", root->transform());
    mouthObject->AddComponent<engine::BoxCollider2D>();
    CharacterMouth* mouth = mouthObject->AddComponent<CharacterMouth>();
    mouth->SetISystem(room);
    engine::SpriteRenderer* lips =
        engine::GameObject::CreateChild("Lips", mouthObject->transform())->AddComponent<engine::SpriteRenderer>();
    const std::shared_ptr<engine::Sprite> closed = AssetLoader::LoadAssetByGUID<engine::Sprite>(guids.at("lips.png"));
    const std::shared_ptr<engine::Sprite> open = AssetLoader::LoadAssetByGUID<engine::Sprite>(guids.at("slice.png"));
    ASSERT_TRUE(closed && open);
    lips->SetSprite(closed);
    mouth->characterMouth = lips;
    // Only the open look is configured. The closed one is whatever the renderer showed before, and
    // the mouth has to remember it in order to return to it.
    mouth->openMouth.guid = guids.at("slice.png");
    IOEatable* apple = Food("Apple", {0, 0, 5});

    EXPECT_TRUE(apple->OnHoverEnter(mouth));
    // Sprites are compared by pointer, which works because the loader gives the same sprite for
    // the same GUID.
    EXPECT_EQ(lips->sprite(), open);
    apple->OnHoverExit(mouth);
    EXPECT_EQ(lips->sprite(), closed);
}

} // namespace
} // namespace wobo::test
