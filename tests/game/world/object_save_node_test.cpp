/*
 * Checks the JSON node that a single world object writes with ToJSON, and the object
 * GenerateIObject builds from such a node. The fixture publishes one Cup template and has a loaded
 * room ready, so a test makes an object, takes its node and hands that node, or one written by
 * hand, back to the same room. The rest covers when no node is written, what unusable positions
 * lead to, and how a holder picks the local place of a child.
 */
#include "tests/game/world/WorldTemplateTest.h"

#include "engine/data/JsonHelpers.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

class ObjectSaveNodeTest : public WorldTemplateTest {
protected:
    std::vector<TemplateDef> Templates() override { return {{"Cup", "IObject"}}; }

    void SetUp() override {
        WorldTemplateTest::SetUp();
        MakeRoom();
        // The room must exist before it is loaded, and the frame after it lets loading move on
        // before a test makes its first object.
        LoadRoom();
        Step();
    }
};

TEST_F(ObjectSaveNodeTest, ATemplateObjectAtTheRootWritesItsSixKeysAndComesBackWhereItWas) {
    IObject* cup = Make<IObject>("Cup", {1.5f, -2, 3});
    cup->transform()->SetRotation(engine::Quaternion::Euler({0, 0, 30}));
    engine::Json node = cup->ToJSON(nullptr);
    for (const char* key : {"name", "guid", "path", "pos", "localPos", "rot"})
        EXPECT_TRUE(node.contains(key)) << key;
    EXPECT_EQ(node["name"], "Cup");
    EXPECT_EQ(node["guid"], guids["Cup"]);
    EXPECT_EQ(node["path"], "Cup.template.json");

    // The node goes through text and back, as it would through a room file, so a value that holds
    // only in memory fails here.
    IObject* back = IObject::GenerateIObject(room, engine::ParseJson(engine::DumpJson(node)).value());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->gameObject()->name(), "Cup");
    EXPECT_EQ(back->transform()->parent(), room->transform());
    EXPECT_EQ(back->OwnSystem(), room);
    EXPECT_NEAR((back->Position() - cup->Position()).magnitude(), 0.0f, 1e-5f);
    // A quaternion and its negative are the same turn, so the size of their dot product is
    // compared with 1 rather than the four parts. For 30 degrees about z both are near (0, 0,
    // 0.259, 0.966), and 0.067 + 0.933 gives 1.
    const engine::Quaternion a = back->transform()->rotation(), b = cup->transform()->rotation();
    EXPECT_NEAR(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f, 1e-5f);
}

TEST_F(ObjectSaveNodeTest, NoNodeIsWrittenForAnObjectTheSceneRestoresOrOneWithoutARoom) {
    CountingObject* built = MakeObject("Lamp", {0, 0, 0});
    EXPECT_TRUE(built->ToJSON(nullptr).is_null()) << "built into the scene at the room root";

    // Held by something, the same object writes a node, with an empty guid that restores to nothing.
    CountingObject* holder = MakeObject("Shelf", {0, 0, 0});
    built->transform()->SetParent(holder->transform(), true);
    engine::Json held = built->ToJSON(nullptr);
    ASSERT_TRUE(held.is_object());
    EXPECT_EQ(held["guid"], "");
    EXPECT_EQ(IObject::GenerateIObject(room, held), nullptr);
    // The guid is printed right after the colour tag, so an empty one leaves the tag followed
    // directly by the space.
    EXPECT_TRUE(log.Contains("<color=#00ffff> Not found \n JSON : "));

    engine::GameObject* loose = engine::GameObject::Create("Loose");
    loose->AddComponent<engine::BoxCollider2D>();
    IObject* stray = loose->AddComponent<CountingObject>();
    // With a guid set, a missing guid cannot be the reason for the null node.
    stray->prefabGuid = "abc";
    EXPECT_TRUE(stray->ToJSON(nullptr).is_null()) << "no system of its own and none in the scene";
}

TEST_F(ObjectSaveNodeTest, APreFilledSceneItemNodeGetsTheWorldPlaceOnlyWhenTheObjectWritesOne) {
    // The place differs from those of both objects below, so an overwritten one shows, and the
    // extra key shows that the rest of the node is kept.
    const engine::Json prefilled = {
        {"pos", engine::Json::array({9, 9, 9})}, {"rot", engine::Json::array({0, 0, 0, 1})}, {"extra", 1}};
    IObject* cup = Make<IObject>("Cup", {1, 2, 3});
    engine::Json written = cup->ToJSON(prefilled);
    EXPECT_EQ(engine::Vector3FromJson(written["pos"]), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(written["extra"], 1);

    CountingObject* built = MakeObject("Lamp", {4, 4, 4});
    // The lamp stands at (4, 4, 4), yet the node keeps its nines: an object that writes no node
    // leaves the given one alone.
    EXPECT_EQ(built->ToJSON(prefilled), prefilled);
}

TEST_F(ObjectSaveNodeTest, UnusablePlacesInANodeGiveTheTemplatesPlaceWithALogLine) {
    // Too few numbers, a wrong type among them, text instead of a list, and null.
    const engine::Json bad[] = {engine::Json::array({1, 2}), engine::Json::array({1, "x", 3}), engine::Json("1,2,3"),
                                engine::Json(nullptr)};
    for (const engine::Json& pos : bad) {
        SCOPED_TRACE(pos.dump());
        log.Clear();
        engine::Json node = {{"guid", guids["Cup"]}, {"pos", pos}, {"rot", pos}};
        IObject* made = IObject::GenerateIObject(room, node);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Position(), (engine::Vector3{0, 0, 0}));
        EXPECT_EQ(made->transform()->rotation(), engine::Quaternion::identity());
        EXPECT_TRUE(log.Contains("no usable \"pos\""));
    }
    EXPECT_EQ(IObject::GenerateIObject(room, engine::Json::array({1, 2})), nullptr) << "not even an object";
}

TEST_F(ObjectSaveNodeTest, AHolderPlacesAChildFromLocalPosElseFromPosSeenFromTheCarrier) {
    engine::GameObject* carrier = engine::GameObject::CreateChild("Tray", root->transform());
    carrier->transform()->SetPosition({10, 0, 0});
    struct Case {
        engine::Json node;
        engine::Vector3 expected;
    };
    // Seen from the carrier at (10, 0, 0), the world place (12, 3, 4) is (2, 3, 4). A good
    // localPos wins over pos, one with two numbers falls through to pos, and with neither usable
    // the fallback (7, 7, 7) is returned.
    const Case cases[] = {
        {{{"localPos", {1, 1, 1}}, {"pos", {5, 5, 5}}}, {1, 1, 1}},
        {{{"pos", {12, 3, 4}}}, {2, 3, 4}},
        {{{"localPos", {1, 1}}, {"pos", {12, 3, 4}}}, {2, 3, 4}},
        {{{"localPos", "here"}}, {7, 7, 7}},
        {engine::Json::object(), {7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node.dump());
        const engine::Vector3 got = IObject::LocalPositionFromNode(c.node, carrier->transform(), {7, 7, 7});
        EXPECT_NEAR((got - c.expected).magnitude(), 0.0f, 1e-5f);
    }
}

} // namespace
} // namespace wobo::test
