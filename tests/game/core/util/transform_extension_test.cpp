/*
 * Runs the transform, component and child helpers against one small tree of named objects. Names
 * repeat at different depths and one marked object is inactive, so the results show the search
 * order and whether inactive objects are included. The later tests change the tree by fetching
 * missing components or setting poses, which is harmless because SetUp builds it anew for each
 * test. Poses are written to JSON and read back into another transform.
 */
#include "game/core/util/TransformExtension.h"

#include "engine/object/TypeRegistry.h"
#include "game/core/util/ComponentExtension.h"
#include "game/core/util/CustomExtensions.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wobo {
namespace {

struct Marker : engine::Component {};
// Derives from Marker so that it fits a Marker pointer and can still be told apart by a
// dynamic_cast.
struct SpecialMarker : Marker {};

// Room
// ├── Shelf
// │   ├── Box
// │   │   └── Lid          (Marker)
// │   └── Lid              (Marker, inactive)
// └── Table                (Marker)
//     └── Box
class TransformExtensionTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        room = engine::GameObject::Create("Room")->transform();
        // The order of creation is the child order, and the searches depend on it: Shelf has to
        // come before Table, and its Box before its Lid.
        shelf = Child("Shelf", room);
        shelfBox = Child("Box", shelf);
        boxLid = Child("Lid", shelfBox);
        shelfLid = Child("Lid", shelf);
        table = Child("Table", room);
        tableBox = Child("Box", table);
        for (engine::Transform* t : {boxLid, shelfLid, table})
            t->gameObject()->AddComponent<Marker>();
        // Only this Lid is inactive, so a result that contains it proves that the lookup does not
        // skip inactive objects.
        shelfLid->gameObject()->SetActive(false);
    }
    static engine::Transform* Child(const char* name, engine::Transform* parent) {
        return engine::GameObject::CreateChild(name, parent)->transform();
    }

    engine::Transform* room = nullptr;
    engine::Transform* shelf = nullptr;
    engine::Transform* shelfBox = nullptr;
    engine::Transform* boxLid = nullptr;
    engine::Transform* shelfLid = nullptr;
    engine::Transform* table = nullptr;
    engine::Transform* tableBox = nullptr;
};

// Each level asks its own lookup before going deeper: Shelf's direct Lid wins over the Lid
// inside Shelf's Box, although the latter comes first depth first.
TEST_F(TransformExtensionTest, FindDeepChildPrefersEachLevelsOwnLookup) {
    // Room has no direct Lid, so the search enters Shelf, whose own lookup finds one before
    // Shelf's Box is entered.
    EXPECT_EQ(TransformExtension::FindDeepChild(*room, "Lid"), shelfLid);
    EXPECT_EQ(TransformExtension::FindDeepChild(*room, "Box"), shelfBox);
    // The lookup at each level takes a path as well as a single name.
    EXPECT_EQ(TransformExtension::FindDeepChild(*room, "Table/Box"), tableBox);
    EXPECT_EQ(TransformExtension::FindDeepChild(*room, "Chair"), nullptr);
}

TEST_F(TransformExtensionTest, FindAllDeepChildrenListsOnePerNodeThenEachSubtree) {
    // Room finds nothing itself; Shelf finds its Lid, then Shelf/Box finds the inner Lid.
    EXPECT_EQ(TransformExtension::FindAllDeepChildren(*room, "Lid"),
              (std::vector<engine::Transform*>{shelfLid, boxLid}));
    // Room has no Box of its own, so the list gets Shelf's first and then Table's.
    EXPECT_EQ(TransformExtension::FindAllDeepChildren(*room, "Box"),
              (std::vector<engine::Transform*>{shelfBox, tableBox}));
}

TEST_F(TransformExtensionTest, FindByHierarchyDescendsByExactNamesThroughInactiveChildren) {
    // With no names to follow, the descent ends where it started.
    EXPECT_EQ(TransformExtension::FindByHierarchy(*room, {}), room);
    EXPECT_EQ(TransformExtension::FindByHierarchy(*room, {"Shelf", "Box", "Lid"}), boxLid);
    EXPECT_EQ(TransformExtension::FindByHierarchy(*room, {"Shelf", "Lid"}), shelfLid);
    // Shelf has no Chair, so the descent stops with null even though a Lid exists further along.
    EXPECT_EQ(TransformExtension::FindByHierarchy(*room, {"Shelf", "Chair", "Lid"}), nullptr);
    // The text is compared as one whole name, so a slash does not lead into a child as it does for
    // FindDeepChild.
    EXPECT_EQ(TransformExtension::FindChildIncludingInactive(*room, "Shelf/Box"), nullptr);
}

TEST_F(TransformExtensionTest, GetComponentsInChildrenSkipsExcludedSubtrees) {
    std::vector<Marker*> all;
    TransformExtension::GetComponentsInChildren<Marker>(*room, {}, all);
    // The order is depth first, which puts the Lid inside the Box ahead of Shelf's own inactive
    // Lid.
    EXPECT_EQ(all, (std::vector<Marker*>{boxLid->gameObject()->GetComponent<Marker>(),
                                         shelfLid->gameObject()->GetComponent<Marker>(),
                                         table->gameObject()->GetComponent<Marker>()}));

    std::vector<Marker*> some;
    // Excluding Shelf's Box also drops the Lid below it, leaving Shelf's own Lid and Table.
    TransformExtension::GetComponentsInChildren<Marker>(*room, {shelfBox}, some);
    EXPECT_EQ(some.size(), 2u);
    EXPECT_EQ(some.front(), shelfLid->gameObject()->GetComponent<Marker>());

    // The Box has no Marker itself, so the search climbs one level to Table.
    EXPECT_EQ(TransformExtension::GetComponentInParentRecursivly<Marker>(*tableBox),
              table->gameObject()->GetComponent<Marker>());
    // Neither this Box nor Shelf nor Room has a Marker, so the climb runs out at the root.
    EXPECT_EQ(TransformExtension::GetComponentInParentRecursivly<Marker>(*shelfBox), nullptr);
}

TEST_F(TransformExtensionTest, FetchComponentInChildMakesWhatIsMissingOnce) {
    // The wanted type is given by name, so it has to be registered before the fetch.
    engine::TypeRegistry::Instance().Register<SpecialMarker>("SpecialMarker");
    Marker* marker = nullptr;
    // True means that something had to be made, here both the Lamp child and its component.
    EXPECT_TRUE(TransformExtension::FetchComponentInChild(*room, "Lamp", marker, "SpecialMarker"));
    ASSERT_NE(marker, nullptr);
    EXPECT_NE(dynamic_cast<SpecialMarker*>(marker), nullptr);
    engine::Transform* lamp = marker->transform();
    EXPECT_EQ(lamp->parent(), room);
    EXPECT_EQ(lamp->localPosition(), engine::Vector3::zero());

    Marker* again = nullptr;
    EXPECT_FALSE(TransformExtension::FetchComponentInChild(*room, "Lamp", again));
    EXPECT_EQ(again, marker);
    // Shelf, Table and one Lamp: the second fetch added no further child.
    EXPECT_EQ(room->childCount(), 3);

    // An existing child without one gets the plain kind.
    Marker* onShelf = nullptr;
    EXPECT_TRUE(TransformExtension::FetchComponentInChild(*room, "Shelf", onShelf));
    EXPECT_EQ(onShelf->transform(), shelf);
}

TEST_F(TransformExtensionTest, FetchComponentInChildFallsBackFromAnUnknownType) {
    Marker* marker = nullptr;
    // A name that cannot be resolved still yields a plain Marker, with a warning instead of a null
    // result.
    EXPECT_TRUE(TransformExtension::FetchComponentInChild(*room, "Lamp", marker, "NoSuchType"));
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"NoSuchType\" is no usable type"));
}

TEST_F(TransformExtensionTest, PoseJsonRoundTripsInItsKeyOrder) {
    table->SetLocalPosition({1.5f, -2.0f, 3.0f});
    table->SetLocalScale({2.0f, 2.0f, 1.0f});
    table->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // The entry already present must keep its place in front, with the pose keys added after it.
    // Sorted keys would put "name" last.
    engine::Json node{{"name", "Table"}};
    TransformExtension::ToJSON(*table, node);
    std::vector<std::string> keys;
    for (const auto& [key, value] : node.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "localPosition", "localScale", "localRotation"}));
    // These numbers have exact binary forms, so comparing them as floats and doubles is reliable.
    EXPECT_EQ(node["localPosition"], engine::Json::array({1.5, -2.0, 3.0}));

    TransformExtension::FromJSON(*tableBox, node);
    EXPECT_EQ(tableBox->localPosition(), table->localPosition());
    EXPECT_EQ(tableBox->localScale(), table->localScale());
    // Only the angle needs a tolerance; position and scale have to come back exactly.
    EXPECT_NEAR(tableBox->localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TransformExtensionTest, FromJsonKeepsWhatItCannotRead) {
    tableBox->SetLocalPosition({1.0f, 2.0f, 3.0f});
    // The position has the wrong type and the rotation is missing, so only the scale is applied
    // and a single warning names the other two.
    engine::Json node{{"localPosition", "here"}, {"localScale", engine::Json::array({3.0, 3.0, 3.0})}};
    TransformExtension::FromJSON(*tableBox, node);
    EXPECT_EQ(tableBox->localPosition(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(tableBox->localScale(), (engine::Vector3{3.0f, 3.0f, 3.0f}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no usable localPosition, localRotation for \"Box\""));
}

TEST_F(TransformExtensionTest, ChildHelpersKeepChildOrderAndGaps) {
    EXPECT_EQ(CustomExtensions::GetChildObjects(*room->gameObject()),
              (std::vector<engine::GameObject*>{shelf->gameObject(), table->gameObject()}));
    std::vector<Marker*> markers = CustomExtensions::GetChildComponents<Marker>(*shelf);
    // There is one entry per direct child, null for the Box without a Marker, so indices match the
    // child order. The Marker on the Lid inside the Box is not picked up.
    EXPECT_EQ(markers, (std::vector<Marker*>{nullptr, shelfLid->gameObject()->GetComponent<Marker>()}));

    int initialised = 0;
    Marker* added = CustomExtensions::GetOrAddComponent<Marker>(*shelf->gameObject(), [&](Marker*) { ++initialised; });
    EXPECT_EQ(CustomExtensions::GetOrAddComponent<Marker>(*shelf->gameObject(), [&](Marker*) { ++initialised; }),
              added);
    // The callback runs only when the component is added, so the second call returns the first
    // one's result and leaves the count at 1.
    EXPECT_EQ(initialised, 1);

    // The name is the path from the root down to the component's object, joined with dots.
    EXPECT_EQ(ComponentExtension::GetAnalyticsName(*boxLid->gameObject()->GetComponent<Marker>()),
              "Room.Shelf.Box.Lid");
}

} // namespace
} // namespace wobo
