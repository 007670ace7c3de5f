// The world re-syncs only the colliders it was told changed; every way a collider can change
// must reach it before the next query.
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/anim/AnimTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Builds on the animation fixture, so that tweens and animators can move colliders over real
// frames, and adds a physics world for the queries. The object world the tests destroy things in
// comes from the base, which is built before physics and outlives it.
class ChangeTrackingTest : public AnimTest {
public:
    ChangeTrackingTest() {
        // Types must be registered before a case looks one up by name, as the case that reads
        // offset through TypeRegistry does.
        RegisterEngineTypes();
        RegisterAnimTypes();
        RegisterPhysicsTypes();
    }

    // What each kind of query finds of the collider near a point: "point", "overlap", "ray".
    std::vector<std::string> FoundAt(const Collider2D* collider, Vector2 p) {
        std::vector<std::string> kinds;
        // Compares pointers, so another collider lying at the same place never counts as a find.
        auto has = [&](const std::vector<Collider2D*>& found) {
            for (const Collider2D* c : found)
                if (c == collider)
                    return true;
            return false;
        };
        if (has(Physics2D::OverlapPointAll(p)))
            kinds.push_back("point");
        // The circle is kept tiny so that this query answers for almost the same spot as the point
        // query.
        if (has(Physics2D::OverlapCircleAll(p, 0.05f)))
            kinds.push_back("overlap");
        // A ray from well above, straight down, stopping just past the point.
        bool ray = false;
        // For p = (5, 0) the ray runs from (5, 20) to (5, -0.05). It meets whatever crosses that
        // line on the way, so all hits are searched, not just the first.
        for (const RaycastHit2D& hit :
             Physics2D::RaycastAll(p + Vector2{0, 20}, {0, -1}, 20.05f, Physics2D::kAllLayers, 100))
            ray = ray || hit.collider == collider;
        if (ray)
            kinds.push_back("ray");
        return kinds;
    }

    // Listed in the order FoundAt adds them, because the vectors are compared element by element.
    static std::vector<std::string> All() { return {"point", "overlap", "ray"}; }
    using AnimTest::Frame;
    using AnimTest::FramesUntilDone;

    Json Parse(const char* text) { return Json::parse(text); }

    PhysicsWorld physics;
};

// A unit box on a child of a parent at the origin; each change carries it (or the collider the
// change gives) from (0, 0) to another place, or makes it unfindable.
TEST_F(ChangeTrackingTest, EveryKindOfChangeReachesTheNextQuery) {
    using Change =
        std::function<Collider2D*(ChangeTrackingTest&, GameObject & parent, GameObject & child, BoxCollider2D & box)>;
    struct Case {
        const char* what;
        // Returns the collider to look for afterwards, which is the copy, not the box, when the
        // change makes one.
        Change change;
        Vector2 found;                       // where it is looked for afterwards
        std::vector<std::string> foundKinds; // the queries that find it there
    };
    const std::vector<Case> cases = {
        {"moved itself",
         [](auto&, auto&, GameObject& child, auto& box) -> Collider2D* {
             child.transform()->SetPosition({5, 0, 0});
             return &box;
         },
         {5, 0},
         All()},
        {"moved by its parent",
         [](auto&, GameObject& parent, auto&, auto& box) -> Collider2D* {
             // The child's own local position is not written, so the move has to reach the box
             // through the hierarchy.
             parent.transform()->SetPosition({5, 0, 0});
             return &box;
         },
         {5, 0},
         All()},
        {"moved by a grandparent it was put under",
         [](auto&, GameObject& parent, auto&, auto& box) -> Collider2D* {
             GameObject* grandparent = GameObject::Create("Grandparent");
             grandparent->transform()->SetPosition({5, 0, 0});
             // False keeps the parent's local position, so local (0, 0) now means the
             // grandparent's (5, 0). The box moves by the change of parent alone, as the
             // grandparent was placed beforehand.
             parent.transform()->SetParent(grandparent->transform(), false);
             return &box;
         },
         {5, 0},
         All()},
        {"moved by a tween",
         [](ChangeTrackingTest& t, GameObject& parent, auto&, auto& box) -> Collider2D* {
             // The tween has to finish first, since only its end value puts the box at (5, 0).
             t.FramesUntilDone(Tweens::Move(parent.transform(), Vector3{5, 0, 0}, 0.25f));
             return &box;
         },
         {5, 0},
         All()},
        {"moved by an animator",
         [](ChangeTrackingTest& t, GameObject& parent, auto&, auto& box) -> Collider2D* {
             auto* animator = parent.AddComponent<Animator>();
             // The curve takes the parent's x from 0 to 5 over 0.25 seconds, so the frames run
             // below must reach its end for the box to stand at (5, 0).
             EXPECT_TRUE(animator->LoadController(t.Parse(R"({"layers": [{"states": [{"name": "Slide", "clip": {
                 "duration": 0.25, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [0.25, 5]]}]}}]}]})")));
             t.Frame(30);
             return &box;
         },
         {5, 0},
         All()},
        {"turned by its parent",
         [](auto&, GameObject& parent, GameObject& child, auto& box) -> Collider2D* {
             child.transform()->SetLocalPosition({5, 0, 0});
             // Half a turn about the parent's origin carries the child from (5, 0) to (-5, 0),
             // though its local position stays (5, 0).
             parent.transform()->SetRotation(Quaternion::EulerZ(180));
             return &box;
         },
         {-5, 0},
         All()},
        {"resized by its size field",
         [](auto&, auto&, auto&, BoxCollider2D& box) -> Collider2D* {
             // A width of 11 centred on 0 reaches from -5.5 to 5.5, so the box now covers (5, 0)
             // and still covers (0, 0).
             box.size = {11, 1};
             return &box;
         },
         {5, 0},
         All()},
        {"resized by its parent's scale",
         [](auto&, GameObject& parent, auto&, auto& box) -> Collider2D* {
             // Scaling the unit box by 11 gives the same reach of 5.5 to each side, this time
             // without touching the collider's fields.
             parent.transform()->SetLocalScale({11, 1, 1});
             return &box;
         },
         {5, 0},
         All()},
        {"shifted by its offset",
         [](auto&, auto&, auto&, BoxCollider2D& box) -> Collider2D* {
             box.offset = {5, 0};
             return &box;
         },
         {5, 0},
         All()},
        {"shifted by an offset read as scene files and curves write fields",
         [](auto&, auto&, auto&, BoxCollider2D& box) -> Collider2D* {
             std::string error;
             // Writes the field through its type description instead of assigning it in code; this
             // route must mark the collider as changed too.
             EXPECT_TRUE(TypeRegistry::Instance()
                             .Find("BoxCollider2D")
                             ->FindField("offset")
                             ->read(box, Json::array({5, 0}), nullptr, error));
             return &box;
         },
         {5, 0},
         All()},
        {"restored: a copy made where the original is, then placed",
         [](ChangeTrackingTest& t, GameObject& parent, auto&, auto&) -> Collider2D* {
             GameObject* copy = Instantiate(parent);
             auto* copied = copy->GetComponentInChildren<BoxCollider2D>();
             // Querying before the move makes the world take in the copy at the origin, so the
             // placement below is a change to a collider it already holds.
             EXPECT_EQ(t.FoundAt(copied, {0, 0}), All());
             copy->transform()->SetLocalPosition({5, 0, 0});
             return copied;
         },
         {5, 0},
         All()},
        {"disabled",
         [](auto&, auto&, auto&, BoxCollider2D& box) -> Collider2D* {
             box.SetEnabled(false);
             return &box;
         },
         {0, 0},
         {}},
        {"its object deactivated",
         [](auto&, GameObject& parent, auto&, auto& box) -> Collider2D* {
             // Deactivating the parent must hide the box even though the child's own active state
             // is not written.
             parent.SetActive(false);
             return &box;
         },
         {0, 0},
         {}},
        {"re-enabled after moving while disabled",
         [](ChangeTrackingTest& t, GameObject& parent, auto&, BoxCollider2D& box) -> Collider2D* {
             box.SetEnabled(false);
             // This query lets the world deal with the disabling before the move, so the move
             // happens while the box is out of reach. Enabling it again must then use the new
             // position, not the one last synced.
             EXPECT_TRUE(t.FoundAt(&box, {0, 0}).empty());
             parent.transform()->SetPosition({5, 0, 0});
             box.SetEnabled(true);
             return &box;
         },
         {5, 0},
         All()},
        {"reactivated after being resized while inactive",
         [](ChangeTrackingTest& t, GameObject& parent, auto&, BoxCollider2D& box) -> Collider2D* {
             parent.SetActive(false);
             // As above, the query separates the deactivation from the field writes, which are
             // made while the object is inactive. The offset is what brings the box to (5, 0) once
             // it is active again.
             EXPECT_TRUE(t.FoundAt(&box, {0, 0}).empty());
             box.size = {1, 1};
             box.offset = {5, 0};
             parent.SetActive(true);
             return &box;
         },
         {5, 0},
         All()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = GameObject::CreateChild("Child", parent->transform());
        auto* box = child->AddComponent<BoxCollider2D>();
        // Found where it starts first, so the world has synced it before the change.
        ASSERT_EQ(FoundAt(box, {0, 0}), All());
        // Rules out a box that was already at (5, 0), which would let a case pass without its
        // change being noticed.
        ASSERT_TRUE(FoundAt(box, {5, 0}).empty());

        Collider2D* changed = c.change(*this, *parent, *child, *box);
        EXPECT_EQ(FoundAt(changed, c.found), c.foundKinds);
        // Gone from where it was unless its new shape still covers it.
        if (c.found != Vector2{0, 0}) {
            // The collider's own shape decides what to expect, so the queries are checked against
            // it. The box widened to 11 still covers the origin and must be found there; one moved
            // to (5, 0) must not be.
            const bool stillCovers = changed->worldShape().ContainsPoint(b2Vec2(0, 0));
            EXPECT_EQ(FoundAt(changed, {0, 0}), stillCovers ? All() : std::vector<std::string>{});
        }
        // Roots are looked up after the change, because the parent may now hang under a
        // grandparent and a copy has a root of its own. Both are read before anything is
        // destroyed, since changed may go along with the first root, and the comparison below
        // avoids destroying one root twice.
        GameObject* first = parent->transform()->root()->gameObject();
        GameObject* second = changed->transform()->root()->gameObject();
        world.DestroyImmediate(first);
        if (second != first)
            world.DestroyImmediate(second);
    }
}

TEST_F(ChangeTrackingTest, OtherShapeFieldsAndCopiesAreTracked) {
    auto* circle = GameObject::Create("Circle")->AddComponent<CircleCollider2D>();
    auto* polygon = GameObject::Create("Polygon")->AddComponent<PolygonCollider2D>();
    polygon->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // Ten units above the circle, so the two shapes stay apart and each can be looked for at its
    // own place.
    polygon->transform()->SetPosition({0, 10, 0});
    ASSERT_EQ(FoundAt(circle, {0, 0}), All());
    ASSERT_EQ(FoundAt(polygon, {0, 10}), All());

    circle->radius = 6.0f;
    // Shifts the outline 5 to the right while the transform stays at (0, 10), so only the write to
    // points can tell the world. The radius of 6 likewise brings (5.5, 0) inside the circle.
    polygon->points = {{4.5f, -0.5f}, {5.5f, -0.5f}, {5.5f, 0.5f}, {4.5f, 0.5f}};
    EXPECT_EQ(FoundAt(circle, {5.5f, 0}), All());
    EXPECT_EQ(FoundAt(polygon, {5, 10}), All());
    EXPECT_TRUE(FoundAt(polygon, {0, 10}).empty());

    // A copy answers for itself: changing it leaves the original where it was, and the other way round.
    GameObject* copy = Instantiate(*circle->gameObject());
    auto* copyCircle = copy->GetComponent<CircleCollider2D>();
    ASSERT_EQ(FoundAt(copyCircle, {5.5f, 0}), All());
    // The copy started with radius 6. Shrunk to 1 it loses (5.5, 0) but keeps (0.5, 0), while the
    // original, shifted down by 20, still reaches (5.5, -20) with its radius of 6. A shape shared
    // between them would fail one of these checks.
    copyCircle->radius = 1.0f;
    circle->offset = {0, -20};
    EXPECT_TRUE(FoundAt(copyCircle, {5.5f, 0}).empty());
    EXPECT_EQ(FoundAt(copyCircle, {0.5f, 0}), All());
    EXPECT_EQ(FoundAt(circle, {5.5f, -20}), All());
    EXPECT_TRUE(FoundAt(circle, {0.5f, 0}).empty());
}

// Moves a box while a second physics world is current, then checks that the box's own world still
// learns of it.
TEST_F(ChangeTrackingTest, ChangesReachTheWorldTheColliderBelongsTo) {
    auto* box = GameObject::Create("Box")->AddComponent<BoxCollider2D>();
    ASSERT_EQ(FoundAt(box, {0, 0}), All());
    {
        // A second world asks first and takes the list of moved transforms; the first must still hear.
        PhysicsWorld other;
        box->transform()->SetPosition({5, 0, 0});
        // The query goes to the newer world, which does not hold the box, so it finds nothing even
        // at the box's new place.
        EXPECT_TRUE(Physics2D::OverlapPointAll({5, 0}).empty());
    }
    // With the second world gone the first is current again, and must find the box at (5, 0)
    // although it did not ask in between.
    EXPECT_EQ(FoundAt(box, {5, 0}), All());
    EXPECT_TRUE(FoundAt(box, {0, 0}).empty());
}

} // namespace
} // namespace engine
