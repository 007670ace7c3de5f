/*
 * Checks how liquids pass from a source into a container. A dispenser takes one glass, settles it
 * on its rest point, pours after a short pause and stops once the glass is full or gone. It also
 * owns the glass when saving: the glass is written inside the dispenser's node and not among the
 * room's items. The last test covers a carrier, which takes on the source's colour through a child
 * picture.
 */
#include "tests/game/world/WorldTemplateTest.h"

#include "game/world/liquids/IELiquidDispenser.h"
#include "game/world/liquids/IOLiquidCarrier.h"
#include "game/world/liquids/IOLiquidFiller.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

class LiquidsTest : public WorldTemplateTest {
protected:
    // The bottle and the cup are there to be refused: one handles liquid but is no glass, the
    // other is an ordinary object.
    std::vector<TemplateDef> Templates() override {
        return {{"Glass", "IOGlass", {0.5f, 0.8f}, {{"fillSpeed", 0.5f}}},
                {"Bottle", "IOLiquidFiller", {0.5f, 1.2f}},
                {"Cup", "IOSimple", {0.6f, 0.6f}}};
    }

    void SetUp() override {
        WorldTemplateTest::SetUp();
        MakeRoom();
        LoadRoom();
        Step();
        dispenser = MakeDispenser({4, -2, 5});
    }

    // The rest point and colour are set before the dispenser joins the room. Tests make several of
    // these, always with the same object name, which the log message in the broken save test
    // includes.
    IELiquidDispenser* MakeDispenser(engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::CreateChild("Dispenser", root->transform());
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider2D>()->size = {1.5f, 2.0f};
        auto* made = go->AddComponent<IELiquidDispenser>();
        made->restPoint = {0.1f, -0.8f, -0.1f};
        made->liquidColor = engine::Color{1.0f, 0.6f, 0.1f, 1.0f};
        made->SetISystem(room);
        return made;
    }

    // Counts only the top level of the save, so a glass held by a dispenser must give 0. Nodes
    // without a guid read as an empty string and do not match.
    int SavedAtRoot(const std::string& name) {
        int count = 0;
        const engine::Json saved = room->ExportJSON();
        for (const engine::Json& node : saved["items"])
            count += node.value("guid", "") == guids.at(name);
        return count;
    }

    IELiquidDispenser* dispenser = nullptr;
};

TEST_F(LiquidsTest, AGlassSettlesAtTheRestPointAndIsFilledAQuarterSecondLaterUntilFull) {
    IOGlass* glass = Make<IOGlass>("Glass", {0, -3.5f, 5});
    EXPECT_EQ(glass->id, ID::GLASS);
    EXPECT_TRUE(glass->onReleaseFilter.IsMatch(ID::LIQUIDFILLER));
    ASSERT_TRUE(dispenser->OnHandleInteractee(glass));
    EXPECT_EQ(glass->Parent(), dispenser);
    Step(40);
    const engine::Vector3 local = glass->LocalPosition();
    // The rest point is relative to the dispenser. For the height it is the glass's bottom that
    // lands on it, not its centre: -2 - 0.8 = -2.8.
    EXPECT_NEAR(local.x, 0.1f, 1e-4f);
    EXPECT_NEAR(glass->Bottom(), dispenser->transform()->position().y - 0.8f, 1e-3f) << "its bottom on the rest point";
    // Frame 70 in all: the glass has settled, the quarter second has passed and the pour is under
    // way but not finished.
    Step(30);
    EXPECT_GT(glass->fillLevel, 0.0f);
    EXPECT_TRUE(dispenser->IsPouring());
    Step(150);
    EXPECT_TRUE(glass->IsFull());
    EXPECT_FALSE(dispenser->IsPouring());
    EXPECT_EQ(glass->fillColor, dispenser->liquidColor);
    EXPECT_EQ(dispenser->childEntity.Get(), glass) << "a full glass stays";
}

TEST_F(LiquidsTest, OnlyOneGlassAndNothingButAGlassIsTaken) {
    IOGlass* first = Make<IOGlass>("Glass", {0, -3.5f, 5});
    IObject* bottle = Make<IObject>("Bottle", {1, -3.5f, 5});
    IObject* cup = Make<IObject>("Cup", {2, -3.5f, 5});
    // The bottle shows that handling liquid is not enough, and the cup that an ordinary object is
    // refused as well. Neither may take up the place that the first glass needs.
    EXPECT_FALSE(dispenser->OnHandleInteractee(bottle)) << "a liquid container of another kind";
    EXPECT_FALSE(dispenser->OnHandleInteractee(cup));
    ASSERT_TRUE(dispenser->OnHandleInteractee(first));
    EXPECT_FALSE(dispenser->OnHandleInteractee(Make<IOGlass>("Glass", {-1, -3.5f, 5})));
    EXPECT_EQ(dispenser->childEntity.Get(), first);
}

TEST_F(LiquidsTest, AGlassTakenAwayOrDestroyedMidPourStopsThePourWhereItWas) {
    // Both rounds use the same dispenser, so the second also shows that it accepts a new glass
    // after the first was lost.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "picked up");
        IOGlass* glass = Make<IOGlass>("Glass", {0, -3.5f, 5});
        ASSERT_TRUE(dispenser->OnHandleInteractee(glass));
        Step(70);
        ASSERT_TRUE(dispenser->IsPouring());
        const float level = glass->fillLevel;
        // These two bounds make sure the glass is caught in the middle of the pour. An empty or
        // full one would prove nothing about stopping.
        ASSERT_GT(level, 0.0f);
        ASSERT_LT(level, 1.0f);
        if (destroy) {
            // The pointer must not be used after this, so only the dispenser is checked in this
            // branch.
            engine::Destroy(glass->gameObject());
            Step(3);
        } else {
            // Clearing the parent stands for picking the glass up. A second of frames follows, in
            // which a pour still running would have raised the level.
            glass->SetParent(nullptr, nullptr);
            Step(60);
            EXPECT_FLOAT_EQ(glass->fillLevel, level) << "the glass keeps the level reached";
            glass->DestroyObject();
            Step();
        }
        EXPECT_FALSE(dispenser->IsPouring());
        EXPECT_EQ(dispenser->childEntity.Get(), nullptr);
    }
}

TEST_F(LiquidsTest, TheDispenserKeepsItsGlassAcrossASaveAndAHalfFullOneGoesOnFilling) {
    IOGlass* glass = Make<IOGlass>("Glass", {0, -3.5f, 5});
    ASSERT_TRUE(dispenser->OnHandleInteractee(glass));
    Step(200);
    ASSERT_TRUE(glass->IsFull());
    EXPECT_EQ(SavedAtRoot("Glass"), 0) << "the holder writes what it holds";
    // The save is taken from the dispenser alone and loaded into others, so what they hold can
    // only come from this node.
    const engine::Json node = dispenser->ToJSON(nullptr);
    ASSERT_TRUE(node.contains("child"));
    EXPECT_EQ(node["child"]["guid"], guids["Glass"]);

    IELiquidDispenser* again = MakeDispenser({-4, -2, 5});
    again->FromJSON(&node);
    auto* restored = dynamic_cast<IOGlass*>(again->childEntity.Get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Parent(), again);
    EXPECT_FLOAT_EQ(restored->fillLevel, glass->fillLevel);
    // The tolerance is one step of an 8-bit colour channel, because a blue of 0.1 is 25.5 of 255
    // and cannot be stored exactly in such a channel.
    EXPECT_NEAR(restored->fillColor.b, dispenser->liquidColor.b, 1.0f / 255.0f) << "the poured colour is kept";
    EXPECT_NEAR(restored->LocalPosition().x, glass->LocalPosition().x, 1e-4f);
    // Two dispensers hold a glass by now, and still none is written at the top level.
    EXPECT_EQ(SavedAtRoot("Glass"), 0);

    engine::Json half = node;
    // Changed in a copy, with the rest of the node kept. Loading a glass that is not full has to
    // start the pour again without anyone placing it.
    half["child"]["fillLevel"] = 0.5f;
    IELiquidDispenser* third = MakeDispenser({8, -2, 5});
    third->FromJSON(&half);
    Step(20);
    EXPECT_TRUE(third->IsPouring());
    Step(80);
    EXPECT_TRUE(dynamic_cast<IOGlass*>(third->childEntity.Get())->IsFull());
}

TEST_F(LiquidsTest, ASavedGlassThatCannotBeMadeLeavesTheDispenserEmptyAndIsWrittenBackUnchanged) {
    const engine::Json node = {{"child", {{"guid", "ffffffffffffffffffffffffffffffff"}, {"fillLevel", 1}}}};
    dispenser->FromJSON(&node);
    EXPECT_EQ(dispenser->childEntity.Get(), nullptr);
    // The node is kept and written out as it was read, so saving a room does not lose a glass
    // whose template is unavailable.
    EXPECT_EQ(dispenser->ToJSON(nullptr)["child"], node["child"]);
    // Wrong in two ways: there is no guid, and the level is text. Loading must end in an empty
    // dispenser and a log message, not in an exception.
    const engine::Json broken = {{"child", {{"fillLevel", "full"}}}};
    IELiquidDispenser* other = MakeDispenser({-4, -2, 5});
    other->FromJSON(&broken);
    EXPECT_EQ(other->childEntity.Get(), nullptr);
    EXPECT_TRUE(
        log.Contains("IELiquidDispenser: the saved glass of Dispenser cannot be made; the dispenser stands empty"));
}

TEST_F(LiquidsTest, ACarrierStartsClearAndTakesTheSourcesColourOverASecond) {
    engine::GameObject* go = engine::GameObject::CreateChild("Jug", root->transform());
    go->AddComponent<engine::BoxCollider2D>();
    // The picture sits on a child that is built before the carrier is added. The carrier turns it
    // fully transparent when it joins the room.
    engine::GameObject* fillerObject = engine::GameObject::CreateChild("filler", go->transform());
    auto* picture = fillerObject->AddComponent<engine::SpriteRenderer>();
    auto* jug = go->AddComponent<IOLiquidCarrier>();
    jug->SetISystem(room);
    EXPECT_EQ(picture->color, (engine::Color{0, 0, 0, 0}));
    // Without a source there is no colour to take, so the call must not leave the jug marked as
    // filling.
    jug->FillLiquid(nullptr, 0.0f);
    EXPECT_FALSE(jug->IsFilling());
    jug->FillLiquid(dispenser, 0.2f);
    EXPECT_TRUE(jug->IsFilling());
    // A second and a half, enough for the colour change to finish. The filling flag is checked
    // only after the longer wait below.
    Step(90);
    EXPECT_NEAR(picture->color.r, dispenser->liquidColor.r, 1e-3f);
    EXPECT_NEAR(picture->color.a, 1.0f, 1e-3f);
    Step(200);
    EXPECT_FALSE(jug->IsFilling()) << "it can be filled again";
}

} // namespace
} // namespace wobo::test
