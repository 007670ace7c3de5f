/*
 * Tests how transforms combine along a hierarchy and how they keep their order, parents and pose
 * when changed. Most pose tests build a chain of links from Pose values and compare points worked
 * out by hand, many of them under mirrored parents, where rotation and scale cannot be treated
 * separately. Others cover reparenting, sibling and root order, lookup by path, version numbers
 * and swapping in a derived transform. Positions are compared with a small tolerance, names and
 * pointers exactly.
 */
#include "engine/object/ObjectWorld.h"
#include "engine/object/TypeRegistry.h"
#include "tests/engine/object/WorldTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// The label tells apart several checks made in one test, since a failure is reported from inside
// this helper.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Signed angle in (-180, 180], so 359.99 and 0 compare equal.
float AngleZ(Quaternion q) {
    // A reading of 260 becomes -100, which is the form the rotation test below passes in.
    float a = q.eulerAngles().z;
    return a > 180.0f ? a - 360.0f : a;
}

// Fields left out keep their defaults, so empty braces describe a link with no turn and a scale of
// one.
struct Pose {
    Vector3 position;
    float angle = 0.0f;
    Vector3 scale = Vector3::one();
};

class TransformTest : public WorldTest {
protected:
    // A chain root → ... → leaf with the given local poses; returns the leaf.
    Transform* Chain(const std::vector<Pose>& poses) {
        // Stays null for an empty list; otherwise it moves down to each new link, so the next one
        // becomes its child and the last is returned.
        Transform* t = nullptr;
        for (const Pose& p : poses) {
            GameObject* go = t ? GameObject::CreateChild("Link", t) : GameObject::Create("Link");
            t = go->transform();
            t->SetLocalPosition(p.position);
            t->SetLocalRotation(Quaternion::EulerZ(p.angle));
            t->SetLocalScale(p.scale);
        }
        return t;
    }

    // Gives the active scene's roots in stored order, which is what root sibling indices refer to.
    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (GameObject* go : world.activeScene()->rootObjects())
            names.push_back(go->name());
        return names;
    }
    std::vector<std::string> ChildNames(const Transform* t) const {
        std::vector<std::string> names;
        for (Transform* c : t->children())
            names.push_back(c->gameObject()->name());
        return names;
    }
};

// Expected points are worked by hand through each local transform in turn
// (scale, then rotate, then translate, from the leaf up to the root).
TEST_F(TransformTest, PointsMapThroughTheWholeHierarchy) {
    // The local point belongs to the leaf's space, and the world point is where the whole chain
    // puts it. Chains are listed root first.
    struct Case {
        const char* name;
        std::vector<Pose> chain;
        Vector3 local;
        Vector3 world;
    };
    // First case: (1, 1) is scaled by the child to (1, 3) and moved to (2, 3). The parent scales
    // that to (4, 3), turns it by 90 degrees to (-3, 4) and moves it to (7, 4). In the fourth
    // case, (1, 0) turns to (0, 1) and moves to (1, 1); the mirror makes it (-2, 2), the turn (-2,
    // -2) and the offset (3, 3). Scaling after turning would give other results in both.
    const std::vector<Case> cases = {
        {"rotated, non-uniformly scaled parent",
         {{{10, 0, 0}, 90, {2, 1, 1}}, {{1, 0, 0}, 0, {1, 3, 1}}},
         {1, 1, 0},
         {7, 4, 0}},
        {"depth passes through", {{{0, 0, 5}, 0, {1, 1, 1}}, {{1, 0, -2}, 0, {1, 1, 1}}}, {1, 0, 0.5f}, {2, 0, 3.5f}},
        {"mirrored parent, rotated child",
         {{{0, 0, 0}, 0, {-1, 1, 1}}, {{3, 0, 0}, 90, {1, 1, 1}}},
         {1, 0, 0},
         {-3, 1, 0}},
        {"mirrored rotated parent, rotated child",
         {{{5, 5, 0}, 90, {-2, 2, 1}}, {{1, 0, 0}, 90, {1, 1, 1}}},
         {1, 0, 0},
         {3, 3, 0}},
        {"child mirrors itself under a rotated parent",
         {{{0, 0, 0}, 90, {1, 1, 1}}, {{0, 2, 0}, 0, {-1, 1, 1}}},
         {2, 1, 0},
         {-3, -2, 0}},
        {"mirrored grandparent",
         {{{0, 0, 0}, 0, {-1, 1, 1}}, {{2, 0, 0}, 90, {1, 1, 1}}, {{1, 0, 0}, 90, {1, 1, 1}}},
         {1, 0, 0},
         {-1, 1, 0}},
        {"mirrored twice is not mirrored",
         {{{0, 0, 0}, 0, {-1, 1, 1}}, {{0, 0, 0}, 0, {-1, 1, 1}}, {{1, 0, 0}, 90, {1, 1, 1}}},
         {1, 0, 0},
         {1, 1, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Transform* leaf = Chain(k.chain);
        ExpectNear(leaf->TransformPoint(k.local), k.world, "TransformPoint");
        // The way back must undo the same steps in reverse order, starting at the root.
        ExpectNear(leaf->InverseTransformPoint(k.world), k.local, "InverseTransformPoint");

        // A child placed at the local point must land on the same world point, so position() is
        // held to the same rule as TransformPoint.
        Transform* probe = GameObject::CreateChild("Probe", leaf)->transform();
        probe->SetLocalPosition(k.local);
        ExpectNear(probe->position(), k.world, "child position");
        // Moves the probe away first. Its local position is already the expected one, so otherwise
        // the last check would hold even if SetPosition did nothing.
        probe->SetPosition({0, 0, 0});
        probe->SetPosition(k.world);
        ExpectNear(probe->localPosition(), k.local, "SetPosition");
    }
}

TEST_F(TransformTest, WorldRotationRoundTripsUnderAMirroredParent) {
    // A mirror in x reverses the sense of a child's turn, so setter and getter have to account for
    // it in the same way to give back the angle that was set.
    Transform* parent = Chain({{{1, 2, 0}, 40, {-1, 1, 1}}});
    Transform* child = GameObject::CreateChild("Child", parent)->transform();
    for (float angle : {0.0f, 30.0f, 135.0f, -100.0f}) {
        SCOPED_TRACE(angle);
        child->SetRotation(Quaternion::EulerZ(angle));
        EXPECT_NEAR(AngleZ(child->rotation()), angle, 1e-3f);
    }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    // Turn and scale both differ from the default, so keeping the world pose needs new local
    // values for position, rotation and scale.
    Transform* parent = Chain({{{10, 0, 0}, 90, {2, 2, 1}}});

    Transform* kept = Chain({{{10, 5, 0}, 30, {1, 1, 1}}});
    // A second point away from the origin; it stays put only if position, rotation and scale are
    // all right together.
    const Vector3 tip = kept->TransformPoint({1, 0, 0});
    kept->SetParent(parent, true);
    EXPECT_EQ(kept->parent(), parent);
    ExpectNear(kept->position(), {10, 5, 0}, "position");
    EXPECT_NEAR(AngleZ(kept->rotation()), 30.0f, 1e-3f);
    ExpectNear(kept->lossyScale(), {1, 1, 1}, "lossyScale");
    // Undoing the parent: (10, 5) less (10, 0) is (0, 5), turned back by 90 degrees it is (5, 0),
    // and halved it is (2.5, 0). The scale likewise drops to 0.5.
    ExpectNear(kept->localPosition(), {2.5f, 0, 0}, "localPosition");
    ExpectNear(kept->localScale(), {0.5f, 0.5f, 1}, "localScale");
    ExpectNear(kept->TransformPoint({1, 0, 0}), tip, "pose");

    Transform* local = Chain({{{1, 2, 0}, 0, {1, 1, 1}}});
    local->SetParent(parent, false);
    ExpectNear(local->localPosition(), {1, 2, 0}, "kept local");
    // The local (1, 2) doubles to (2, 4), turns to (-4, 2) and moves by 10 to (6, 2).
    ExpectNear(local->position(), {6, 2, 0}, "moved with the parent");

    // Leaving the parent must turn the adjusted local values back into the original pose.
    kept->SetParent(nullptr, true);
    ExpectNear(kept->position(), {10, 5, 0}, "back at the root");
    ExpectNear(kept->TransformPoint({1, 0, 0}), tip, "root pose");
}

TEST_F(TransformTest, SetParentUnderAMirroredParentKeepsTheWorldPose) {
    Transform* parent = Chain({{{-4, 1, 0}, 20, {-1, 1, 1}}});
    Transform* child = Chain({{{2, 1, 0}, 30, {1, 2, 1}}});
    // Compares mapped points instead of local values, because with a mirror more than one pair of
    // rotation and scale describes the same pose. Two axes are needed, as one point would not show
    // a flip of the other axis.
    const Vector3 a = child->TransformPoint({1, 0, 0});
    const Vector3 b = child->TransformPoint({0, 1, 0});
    child->SetParent(parent, true);
    ExpectNear(child->TransformPoint({1, 0, 0}), a, "x axis");
    ExpectNear(child->TransformPoint({0, 1, 0}), b, "y axis");
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    Transform* a = Chain({{}});
    Transform* b = GameObject::CreateChild("B", a)->transform();
    // Both calls would make a its own ancestor, by way of b or directly. They are ignored and
    // leave the existing links as they were, since a loop would make any walk up to the root
    // endless.
    a->SetParent(b);
    a->SetParent(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST_F(TransformTest, SiblingIndexReordersChildren) {
    Transform* p = GameObject::Create("P")->transform();
    Transform* a = GameObject::CreateChild("a", p)->transform();
    Transform* b = GameObject::CreateChild("b", p)->transform();
    Transform* c = GameObject::CreateChild("c", p)->transform();
    EXPECT_EQ(c->GetSiblingIndex(), 2);

    c->SetSiblingIndex(0);
    EXPECT_THAT(ChildNames(p), ElementsAre("c", "a", "b"));
    a->SetAsLastSibling();
    EXPECT_THAT(ChildNames(p), ElementsAre("c", "b", "a"));
    b->SetAsFirstSibling();
    EXPECT_THAT(ChildNames(p), ElementsAre("b", "c", "a"));
    // An index past the end is limited to the last place, so b moves from first to last.
    b->SetSiblingIndex(99);
    EXPECT_THAT(ChildNames(p), ElementsAre("c", "a", "b"));
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    EXPECT_EQ(p->GetChild(0), c);
    // Reading is strict where moving is lenient: an index outside 0 to 2 gives null and is not
    // brought into range.
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_EQ(p->GetChild(-1), nullptr);
}

TEST_F(TransformTest, SceneKeepsItsRootsInOrder) {
    GameObject* r1 = GameObject::Create("r1");
    GameObject* r2 = GameObject::Create("r2");
    GameObject* r3 = GameObject::Create("r3");
    GameObject* kid = GameObject::CreateChild("kid", r1->transform());
    EXPECT_THAT(RootNames(), ElementsAre("r1", "r2", "r3"));
    EXPECT_EQ(r3->transform()->GetSiblingIndex(), 2);

    // Roots have no parent to hold their order, so the scene's list plays that part and the
    // indices of the others shift with it.
    r3->transform()->SetSiblingIndex(0);
    EXPECT_THAT(RootNames(), ElementsAre("r3", "r1", "r2"));
    EXPECT_EQ(r1->transform()->GetSiblingIndex(), 1);
    // A transform that becomes a root joins at the end, and one that gets a parent drops out
    // without disturbing the rest.
    kid->transform()->SetParent(nullptr);
    EXPECT_THAT(RootNames(), ElementsAre("r3", "r1", "r2", "kid"));
    r1->transform()->SetParent(r2->transform());
    EXPECT_THAT(RootNames(), ElementsAre("r3", "r2", "kid"));

    Destroy(r3);
    Step();
    EXPECT_THAT(RootNames(), ElementsAre("r2", "kid"));
}

TEST_F(TransformTest, FindWalksAPathThroughInactiveChildren) {
    Transform* root = GameObject::Create("Root")->transform();
    GameObject* panel = GameObject::CreateChild("Panel", root);
    panel->SetActive(false);
    Transform* button = GameObject::CreateChild("Button", panel->transform())->transform();
    Transform* label = GameObject::CreateChild("Label", button)->transform();

    EXPECT_EQ(root->Find("Panel"), panel->transform());
    EXPECT_EQ(root->Find("Panel/Button"), button);
    EXPECT_EQ(root->Find("Panel/Button/Label"), label);
    // Button is a grandchild of Root, so its bare name does not match; the path has to name each
    // level.
    EXPECT_EQ(root->Find("Button"), nullptr) << "only direct children by a single name";
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(button->Find("Label"), label);

    Destroy(label->gameObject());
    // No Step is needed: a destroyed object drops out of lookups as soon as it is marked.
    EXPECT_EQ(root->Find("Panel/Button/Label"), nullptr);
}

TEST_F(TransformTest, VersionChangesWithAnyAncestor) {
    Transform* parent = Chain({{}});
    Transform* child = GameObject::CreateChild("Child", parent)->transform();
    const uint64_t before = child->version();
    parent->SetLocalPosition({1, 0, 0});
    // The child itself was not touched, so its version has to reflect its ancestors. Code that
    // caches a world pose can then compare this one number.
    const uint64_t moved = child->version();
    EXPECT_NE(moved, before);
    EXPECT_EQ(child->version(), moved) << "reading does not change it";
}


// A transform with one extra field, used to see whether a derived kind survives replacement and
// copying.
class WideTransform : public Transform {
public:
    float width = 0.0f;
};

TEST_F(TransformTest, AReplacedTransformKeepsPoseHierarchyAndSurvivesACopy) {
    // Registered with its field so that a copy can recreate the derived type and carry the width
    // over.
    TypeRegistry::Instance().Register<WideTransform>("WideTransform").Field("width", &WideTransform::width);
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::CreateChild("Middle", root->transform());
    GameObject::CreateChild("Before", root->transform());
    root->transform()->GetChild(0)->SetAsLastSibling(); // Middle now second
    GameObject* leaf = GameObject::CreateChild("Leaf", middle->transform());
    middle->transform()->SetLocalPosition({1, 2, 3});
    leaf->transform()->SetLocalPosition({1, 0, 0});

    // From here on wide is Middle's transform, so a pointer taken from middle->transform() earlier
    // no longer stands for it. Leaf's parent link has to move over to the new one.
    auto* wide = middle->ReplaceTransform<WideTransform>();
    wide->width = 7.0f;
    EXPECT_EQ(middle->transform(), wide);
    EXPECT_EQ(wide->parent(), root->transform());
    EXPECT_EQ(wide->GetSiblingIndex(), 1);
    EXPECT_EQ(leaf->transform()->parent(), wide);
    // Middle's (1, 2, 3) plus Leaf's (1, 0, 0) gives (2, 2, 3), so the pose came across with the
    // links.
    ExpectNear(leaf->transform()->position(), {2, 2, 3}, "leaf follows the new transform");

    GameObject* copy = world.Instantiate(*root);
    // The cast gives null if the copy was built with a plain Transform.
    auto* copied = dynamic_cast<WideTransform*>(copy->transform()->Find("Middle"));
    ASSERT_NE(copied, nullptr) << "the copy keeps the derived transform kind";
    EXPECT_EQ(copied->width, 7.0f);
    ExpectNear(copied->localPosition(), {1, 2, 3});
    ASSERT_EQ(copied->childCount(), 1);
    // The copied child must point to the copied derived transform, not to the original or to one
    // that was replaced while copying.
    EXPECT_EQ(copied->GetChild(0)->parent(), copied);
}

} // namespace
} // namespace engine
