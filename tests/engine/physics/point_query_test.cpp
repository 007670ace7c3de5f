/*
 * Asks which colliders contain a point, and uses that question to check that the physics world
 * keeps up with its objects. The first group varies layers, triggers, enabled state and
 * destruction on a small fixed layout. The later tests build their own shapes and change
 * transforms or shape fields between queries, with no explicit sync call, so each query has to see
 * the latest state. Removal is different: a destroyed collider stays findable until
 * EndOfFramePhase() runs. The last test builds its worlds by hand to cover either one being torn
 * down first.
 */
#include "tests/engine/physics/PhysicsTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PointQueryTest : public PhysicsTest {
protected:
    // A and T cover the same square, -1 to 1, and differ only in the trigger flag. B is shifted to
    // span x -0.5 to 1.5, so the origin lies in all three, while C stands apart around x 5.
    PointQueryTest() {
        Box("A", {0, 0, 0}, {2, 2}, touchable);
        Box("B", {0.5f, 0, 0}, {2, 2}, interactable);
        Box("T", {0, 0, 0}, {2, 2}, touchable)->isTrigger = true;
        Circle("C", {5, 0, 0}, 1.0f, interactable);
    }
};

TEST_F(PointQueryTest, LayerMasksAndTriggersSelect) {
    struct Case {
        const char* what;
        Vector2 point;
        uint32_t mask;
        std::vector<std::string> expected;
    };
    // The two circle cases differ by distance from its centre at (5, 0): (5.5, 0.5) is 0.71 away
    // and inside, (5.9, 0.9) is 1.27 away and outside radius 1, though still within the square
    // around it.
    const std::vector<Case> cases = {
        {"touchable only", {0, 0}, Mask(touchable), {"A", "T"}},
        {"interactable only", {0, 0}, Mask(interactable), {"B"}},
        {"both layers", {0, 0}, Mask(touchable) | Mask(interactable), {"A", "B", "T"}},
        {"a layer nobody is on", {0, 0}, Mask(0), {}},
        {"past A's edge, inside B", {1.25f, 0}, Physics2D::kAllLayers, {"B"}},
        {"edges count as inside", {1.0f, 1.0f}, Physics2D::kAllLayers, {"A", "B", "T"}},
        {"the circle", {5.5f, 0.5f}, Physics2D::kAllLayers, {"C"}},
        {"outside the circle, inside its box", {5.9f, 0.9f}, Physics2D::kAllLayers, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(c.point, c.mask), c.expected) << c.what;

    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, Mask(interactable))->gameObject()->name(), "B");
    EXPECT_EQ(Physics2D::OverlapPoint({9, 9}), nullptr);

    // A world-wide switch, not part of the query: T drops out although its layer still matches the
    // mask.
    physics.queriesHitTriggers = false;
    EXPECT_THAT(At({0, 0}, Mask(touchable)), ElementsAre("A"));
}

TEST_F(PointQueryTest, LayerIsReadAtQueryTime) {
    // Both A and T qualify; the single-result query gives the one with the lower instance id, A.
    Collider2D* a = Physics2D::OverlapPoint({0, 0}, Mask(touchable));
    a->gameObject()->SetLayer(interactable);
    // A comes before B because order follows instance id, not the time of joining the layer.
    EXPECT_THAT(At({0, 0}, Mask(interactable)), ElementsAre("A", "B"));
    EXPECT_THAT(At({0, 0}, Mask(touchable)), ElementsAre("T")) << "gone from the layer it left";
    EXPECT_EQ(a->layer(), interactable);
    a->gameObject()->SetLayer(touchable);
    EXPECT_THAT(At({0, 0}, Mask(touchable)), ElementsAre("A", "T")) << "and back";
}

TEST_F(PointQueryTest, DisabledCollidersAndInactiveObjectsAreNeverFound) {
    Collider2D* a = Physics2D::OverlapPoint({0, 0}, Mask(touchable));
    ASSERT_NE(a, nullptr);
    a->SetEnabled(false);
    EXPECT_THAT(At({0, 0}, Mask(touchable)), ElementsAre("T"));
    // The collider's own test obeys the enabled flag too, even though the point is still within
    // its outline.
    EXPECT_FALSE(a->OverlapPoint({0, 0}));
    a->SetEnabled(true);
    EXPECT_THAT(At({0, 0}, Mask(touchable)), ElementsAre("A", "T"));

    a->gameObject()->SetActive(false);
    EXPECT_THAT(At({0, 0}, Mask(touchable)), ElementsAre("T"));
    a->gameObject()->SetActive(true);
    EXPECT_TRUE(a->OverlapPoint({0, 0}));

    // A child under an inactive parent is inactive in the hierarchy.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::CreateChild("Child", parent->transform());
    child->transform()->SetPosition({20, 0, 0});
    child->AddComponent<BoxCollider2D>();
    EXPECT_THAT(At({20, 0}), ElementsAre("Child"));
    // The child's own active flag is not touched here, so switching the parent back on is enough
    // to bring it back.
    parent->SetActive(false);
    EXPECT_THAT(At({20, 0}), IsEmpty());
    parent->SetActive(true);
    EXPECT_THAT(At({20, 0}), ElementsAre("Child"));
}

TEST_F(PointQueryTest, DestroyedCollidersGoAtTheEndOfTheFrame) {
    const int before = physics.colliderCount();
    // The first call destroys A's whole object, the second only B's collider component. Both stay
    // findable until the frame ends, which is why the query for B and the check after it still see
    // everything.
    Destroy(Physics2D::OverlapPoint({0, 0}, Mask(touchable))->gameObject());
    Destroy(Physics2D::OverlapPoint({0, 0}, Mask(interactable)));
    EXPECT_THAT(At({0, 0}), ElementsAre("A", "B", "T"));
    world.EndOfFramePhase();
    EXPECT_THAT(At({0, 0}), ElementsAre("T"));
    EXPECT_EQ(physics.colliderCount(), before - 2);
    // B's object survives without its collider.
    EXPECT_EQ(world.activeScene()->FindRoot("B")->GetComponent<Collider2D>(), nullptr);
}

TEST_F(PhysicsTest, ResultsComeInAscendingInstanceIdWhateverTheRegistrationOrder) {
    // Box i is centred at x 0.01 * i and is 1 wide, so all forty contain x 0.2: the first spans
    // -0.5 to 0.5, the last -0.11 to 0.89.
    std::vector<BoxCollider2D*> boxes;
    for (int i = 0; i < 40; ++i)
        boxes.push_back(Box("Box" + std::to_string(i), {0.01f * static_cast<float>(i), 0, 0}, {1, 1}));
    // Re-registering reshuffles the world's own lists; the order must not follow them.
    for (int i : {0, 17, 3, 39, 20})
        boxes[static_cast<size_t>(i)]->SetEnabled(false);
    for (int i : {20, 3, 0, 39, 17})
        boxes[static_cast<size_t>(i)]->SetEnabled(true);
    // A small move that still covers the queried point, so the count stays at 40 while one more
    // collider has changed since creation.
    boxes[5]->transform()->SetPosition({0, 0.1f, 0});

    const std::vector<Collider2D*> found = Physics2D::OverlapPointAll({0.2f, 0});
    ASSERT_EQ(found.size(), 40u);
    for (size_t i = 1; i < found.size(); ++i)
        EXPECT_LT(found[i - 1]->GetInstanceID(), found[i]->GetInstanceID());
    // Box0 was disabled and enabled again after others, yet its lowest instance id still makes it
    // the single result.
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}), boxes[0]);
}

TEST_F(PhysicsTest, MovedCollidersAreFoundAtTheirNewPlace) {
    // The z of 3 shows that bounds carry the transform's depth in their centre, while their z
    // extent stays 0 for a flat shape.
    BoxCollider2D* box = Box("Box", {0, 0, 3}, {2, 1});
    EXPECT_EQ(box->bounds().center, Vector3(0, 0, 3));

    box->transform()->SetPosition({10, 5, 3});
    EXPECT_THAT(At({0, 0}), IsEmpty());
    EXPECT_THAT(At({10.9f, 5.4f}), ElementsAre("Box"));
    EXPECT_EQ(box->bounds().center, Vector3(10, 5, 3));
    EXPECT_EQ(box->bounds().extents, Vector3(1, 0.5f, 0));

    // Bounds read first must not leave the broad phase behind.
    box->transform()->SetPosition({-10, 0, 0});
    // This read may bring the collider's cached shape up to date; the query after it must still
    // notice the move.
    EXPECT_EQ(box->bounds().center, Vector3(-10, 0, 0));
    EXPECT_THAT(At({-10, 0}), ElementsAre("Box"));
    EXPECT_THAT(At({10, 5}), IsEmpty());

    // Moving an ancestor moves the shape.
    GameObject* parent = GameObject::Create("Parent");
    box->transform()->SetParent(parent->transform());
    parent->transform()->SetPosition({0, -30, 0});
    // The box keeps its place at (-10, 0) when parented, then the parent's move carries it down by
    // 30.
    EXPECT_THAT(At({-10, -30}), ElementsAre("Box"));

    // Assigning a shape field reshapes too.
    box->offset = {0, 2};
    // The offset lifts the centre from y -30 to -28. The box is 1 high and now spans -28.5 to
    // -27.5, which leaves its old centre empty.
    EXPECT_THAT(At({-10, -28}), ElementsAre("Box"));
    EXPECT_THAT(At({-10, -30}), IsEmpty());
    box->size = {6, 1};
    // Width 6 about x -10 reaches from -13 to -7; at the former width of 2 this point was outside.
    EXPECT_THAT(At({-12.5f, -28}), ElementsAre("Box"));
}

TEST_F(PhysicsTest, RotatedScaledAndMirroredShapes) {
    struct Case {
        const char* what;
        float angle;
        Vector3 scale;
        Vector2 offset;
        std::vector<Vector2> inside;
        std::vector<Vector2> outside;
    };
    // A 4 × 1 box (or, scaled, its image) about the origin.
    const std::vector<Case> cases = {
        {"quarter turn", 90, {1, 1, 1}, {0, 0}, {{0, 1.9f}, {0.4f, -1.9f}}, {{1.5f, 0}, {0.6f, 0}}},
        {"eighth turn", 45, {1, 1, 1}, {0, 0}, {{1.2f, 1.2f}, {-1.3f, -1.3f}}, {{1.2f, 0}, {0, -1.2f}}},
        {"stretched", 0, {2, 3, 1}, {0, 0}, {{3.9f, 1.4f}}, {{4.1f, 0}, {0, 1.6f}}},
        {"mirrored offset", 0, {-1, 1, 1}, {3, 0}, {{-3, 0}, {-4.9f, 0.4f}}, {{3, 0}, {0.9f, 0}}},
        {"mirrored and turned", 90, {-1, 1, 1}, {3, 0}, {{0, -3}}, {{0, 3}, {-3, 0}, {3, 0}}},
    };
    // Scale applies before rotation, whatever order the setters are called in. In the last case
    // the mirror sends the offset (3, 0) to (-3, 0), and the quarter turn then brings it to (0,
    // -3). In the eighth turn, (1.2, 1.2) lies 1.7 along the long axis, within its half length of
    // 2, while (1.2, 0) lies 0.85 to the side, beyond the half width of 0.5.
    for (const Case& c : cases) {
        BoxCollider2D* box = Box("Box", {0, 0, 0}, {4, 1});
        box->offset = c.offset;
        box->transform()->SetRotation(Quaternion::EulerZ(c.angle));
        box->transform()->SetLocalScale(c.scale);
        for (Vector2 p : c.inside)
            EXPECT_THAT(At(p), ElementsAre("Box")) << c.what << " (" << p.x << ", " << p.y << ")";
        for (Vector2 p : c.outside)
            EXPECT_THAT(At(p), IsEmpty()) << c.what << " (" << p.x << ", " << p.y << ")";
        // Takes this box out of later queries; otherwise the next case would find two shapes named
        // Box.
        box->SetEnabled(false);
    }
}

TEST_F(PhysicsTest, RotatedBoxBoundsEncloseTheTurnedCorners) {
    BoxCollider2D* box = Box("Box", {1, 2, 0}, {4, 2});
    box->transform()->SetRotation(Quaternion::EulerZ(90));
    const Bounds b = box->bounds();
    // A tolerance is needed because the turn goes through floating-point rotation. The 4 × 2 box
    // becomes 2 wide and 4 high, hence extents of 1 and 2.
    EXPECT_NEAR(b.center.x, 1, 1e-5f);
    EXPECT_NEAR(b.center.y, 2, 1e-5f);
    EXPECT_NEAR(b.extents.x, 1, 1e-5f);
    EXPECT_NEAR(b.extents.y, 2, 1e-5f);
}

TEST_F(PhysicsTest, MirroredPolygonKeepsItsInside) {
    // A right triangle whose winding a mirror reverses.
    PolygonCollider2D* triangle = Polygon("Tri", {0, 0, 0}, {{0, 0}, {2, 0}, {0, 2}});
    triangle->transform()->SetLocalScale({-1, 1, 1});
    // The mirrored corners are (0, 0), (-2, 0) and (0, 2). This point is inside, the next is on
    // the side the triangle left, and (-1.5, 1.5) lies beyond the slanted edge.
    EXPECT_THAT(At({-0.5f, 0.5f}), ElementsAre("Tri"));
    EXPECT_THAT(At({0.5f, 0.5f}), IsEmpty());
    EXPECT_THAT(At({-1.5f, 1.5f}), IsEmpty());
}

TEST_F(PhysicsTest, ConcavePolygonLeavesItsNotchEmpty) {
    // A U: arms at x 0..1 and 2..3, base y 0..1, notch x 1..2 above y 1.
    const std::vector<Vector2> u = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    // Both windings must give the same solid; the listed points run counter-clockwise and
    // reversing them gives the other case.
    for (bool clockwise : {false, true}) {
        std::vector<Vector2> points = u;
        if (clockwise)
            std::reverse(points.begin(), points.end());
        PolygonCollider2D* polygon = Polygon("U", {10, 0, 0}, points);
        const char* what = clockwise ? "clockwise" : "counter-clockwise";
        EXPECT_THAT(At({11.5f, 2}), IsEmpty()) << what;
        EXPECT_THAT(At({11.5f, 1.1f}), IsEmpty()) << what;
        EXPECT_THAT(At({10.5f, 2.5f}), ElementsAre("U")) << what;
        EXPECT_THAT(At({12.5f, 2.5f}), ElementsAre("U")) << what;
        EXPECT_THAT(At({11.5f, 0.5f}), ElementsAre("U")) << what;
        // A box sitting in the notch is inside the outline's hull but touches nothing.
        BoxCollider2D* probe = Box("Probe", {11.5f, 2, 0}, {0.8f, 0.8f});
        // In the notch, x 11 to 12, the probe spans 11.1 to 11.9 and clears both arms by 0.1.
        // Lowered to y 1.2, its bottom at 0.8 dips into the base, whose top is at 1. The polygon
        // then counts once, however many convex pieces it is split into.
        std::vector<Collider2D*> hits;
        EXPECT_EQ(probe->Overlap(ContactFilter2D{}, hits, 10), 0u) << what;
        probe->transform()->SetPosition({11.5f, 1.2f, 0});
        EXPECT_EQ(probe->Overlap(ContactFilter2D{}, hits, 10), 1u) << what;
        Destroy(probe->gameObject());
        Destroy(polygon->gameObject());
        // Destruction waits for the end of the frame, so without this the first U would still be
        // there for the clockwise round.
        world.EndOfFramePhase();
    }
}

TEST_F(PhysicsTest, PolygonPointsCanChangeAtRunTime) {
    PolygonCollider2D* polygon = Polygon("P", {0, 0, 0}, {{0, 0}, {1, 0}, {0, 1}});
    EXPECT_THAT(At({0.2f, 0.2f}), ElementsAre("P"));
    polygon->points = {{5, 5}, {6, 5}, {6, 6}, {5, 6}};
    EXPECT_THAT(At({0.2f, 0.2f}), IsEmpty());
    EXPECT_THAT(At({5.5f, 5.5f}), ElementsAre("P"));
    // Reading the pieces alone must not hide a later change from the world shape.
    polygon->points = {{0, 0}, {2, 0}, {2, 2}};
    EXPECT_EQ(polygon->convexPieces().size(), 1u);
    EXPECT_THAT(At({1.5f, 0.5f}), ElementsAre("P"));
    // Two points enclose no area, so nothing is found, not even on the line between them.
    polygon->points = {{0, 0}, {1, 1}};
    EXPECT_THAT(At({0.5f, 0.5f}), IsEmpty());
}

TEST_F(PhysicsTest, CircleRadiusScalesByTheLargerAxis) {
    CircleCollider2D* circle = Circle("C", {0, 0, 0}, 1.0f);
    circle->offset = {1, 0};
    // The radius uses the larger absolute scale, max(2, 0.5) = 2, and ignores the mirror's sign.
    // The offset does follow each axis: 1 * -2 puts the centre at x -2.
    circle->transform()->SetLocalScale({-2, 0.5f, 1});
    // Centre at (-2, 0), radius 2 in every direction.
    EXPECT_THAT(At({-2, 1.9f}), ElementsAre("C"));
    EXPECT_THAT(At({-3.9f, 0}), ElementsAre("C"));
    EXPECT_THAT(At({-2, 2.1f}), IsEmpty());
    EXPECT_THAT(At({0.5f, 0}), IsEmpty());
    EXPECT_EQ(circle->bounds().center, Vector3(-2, 0, 0));
    EXPECT_EQ(circle->bounds().extents, Vector3(2, 2, 0));
}

TEST_F(PhysicsTest, CollapsedShapesAreFoundByNothing) {
    BoxCollider2D* box = Box("Box", {3, 3, 0}, {1, 1});
    // With zero scale the shape is out of reach even at its own centre, but its bounds still
    // report the position. Restoring the scale brings it back without re-enabling it.
    box->transform()->SetLocalScale({0, 0, 1});
    EXPECT_THAT(At({3, 3}), IsEmpty());
    EXPECT_EQ(box->bounds().center, Vector3(3, 3, 0));
    EXPECT_EQ(box->bounds().extents, Vector3::zero());
    box->transform()->SetLocalScale({1, 1, 1});
    EXPECT_THAT(At({3, 3}), ElementsAre("Box"));
    // A position that is not a number must drop the shape from queries, including at the place it
    // held before.
    box->transform()->SetPosition({std::nanf(""), 0, 0});
    EXPECT_THAT(At({3, 3}), IsEmpty());
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Colliders and the physics world refer to each other, so each side has to cope with the other
// being destroyed first. Here the objects go first, then a nested physics world goes while its
// collider lives on.
TEST(PhysicsWorldLifetime, EitherWorldMayGoFirst) {
    PhysicsWorld physics;
    {
        ObjectWorld objects;
        GameObject::Create("Box")->AddComponent<BoxCollider2D>();
        EXPECT_EQ(physics.colliderCount(), 1);
    }
    // Tearing down the object world unregistered its collider, so the query has nothing stale to
    // return.
    EXPECT_EQ(physics.colliderCount(), 0);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);

    ObjectWorld objects;
    BoxCollider2D* orphan = nullptr;
    {
        PhysicsWorld inner;
        // The newest physics world is the current one, so the collider registers with inner and
        // not with physics.
        orphan = GameObject::Create("Orphan")->AddComponent<BoxCollider2D>();
        EXPECT_EQ(inner.colliderCount(), 1);
    }
    // Its world is gone; it is found again once enabled under the current one.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // Switching off and on registers the collider afresh, this time with physics, which became
    // current again when inner was destroyed.
    orphan->SetEnabled(false);
    orphan->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), orphan);
    Destroy(orphan->gameObject());
    objects.EndOfFramePhase();
    EXPECT_EQ(physics.colliderCount(), 0);
}

} // namespace
} // namespace engine
