/*
 * Casts rays and checks what they meet, in which order, and with which distance, point and normal.
 * The fixture lines up three boxes on the x axis and a circle above the origin, so expected values
 * can be read from the box faces. Hits are sorted by distance and, where distances tie, by
 * instance id. Later tests cover rays that do not move, and outlines that are turned or concave,
 * where a bounding box or hull would give a wrong distance.
 */
#include "tests/engine/physics/PhysicsTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RaycastTest : public PhysicsTest {
protected:
    // Seen from the origin, the box faces stand at x 1.5, 4.5 and 7.5, and the circle's lowest
    // point is at y 4.
    RaycastTest() {
        Box("Near", {2, 0, 0}, {1, 1}, touchable);
        Box("Mid", {5, 0, 0}, {1, 1}, interactable);
        Box("Far", {8, 0, 0}, {1, 1}, touchable);
        Circle("Ball", {0, 5, 0}, 1.0f, interactable);
    }

    struct Hit {
        std::string name;
        float distance;
        Vector2 point;
        Vector2 normal;
    };
    static void ExpectHits(const std::vector<RaycastHit2D>& hits, const std::vector<Hit>& expected,
                           const std::string& what) {
        // This ends only the helper, not the calling test, so later cases still run. It also keeps
        // the loop from indexing past expected.
        ASSERT_EQ(hits.size(), expected.size()) << what;
        for (size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].collider->gameObject()->name(), expected[i].name) << what << " #" << i;
            EXPECT_NEAR(hits[i].distance, expected[i].distance, 1e-4f) << what << " #" << i;
            EXPECT_NEAR(hits[i].point.x, expected[i].point.x, 1e-4f) << what << " #" << i;
            EXPECT_NEAR(hits[i].point.y, expected[i].point.y, 1e-4f) << what << " #" << i;
            EXPECT_NEAR(hits[i].normal.x, expected[i].normal.x, 1e-4f) << what << " #" << i;
            EXPECT_NEAR(hits[i].normal.y, expected[i].normal.y, 1e-4f) << what << " #" << i;
        }
    }
};

TEST_F(RaycastTest, HitsComeNearestFirstWithTheirPointsAndNormals) {
    const uint32_t all = Physics2D::kAllLayers;
    const Hit near{"Near", 1.5f, {1.5f, 0}, {-1, 0}};
    const Hit mid{"Mid", 4.5f, {4.5f, 0}, {-1, 0}};
    const Hit far{"Far", 7.5f, {7.5f, 0}, {-1, 0}};
    struct Case {
        const char* what;
        Vector2 origin;
        Vector2 direction;
        float distance;
        uint32_t mask;
        size_t maxHits;
        std::vector<Hit> expected;
    };
    // Distance is in world units whatever the direction's length: {3, 0} with 10 still reaches Far
    // at 7.5. The limit keeps the nearest hits. A ray that starts inside Mid reports it at
    // distance 0, with the origin as its point and a normal facing back along the ray.
    const std::vector<Case> cases = {
        {"along x", {0, 0}, {1, 0}, 10, all, 25, {near, mid, far}},
        {"direction need not be unit", {0, 0}, {3, 0}, 10, all, 25, {near, mid, far}},
        {"too short for the last", {0, 0}, {1, 0}, 6, all, 25, {near, mid}},
        {"endless", {0, 0}, {1, 0}, Physics2D::kInfinity, all, 25, {near, mid, far}},
        {"masked", {0, 0}, {1, 0}, 10, Mask(touchable), 25, {near, far}},
        {"capped", {0, 0}, {1, 0}, 10, all, 2, {near, mid}},
        {"backwards",
         {10, 0},
         {-1, 0},
         100,
         all,
         25,
         {{"Far", 1.5f, {8.5f, 0}, {1, 0}}, {"Mid", 4.5f, {5.5f, 0}, {1, 0}}, {"Near", 7.5f, {2.5f, 0}, {1, 0}}}},
        {"up into the circle", {0, 0}, {0, 1}, 500, all, 25, {{"Ball", 4, {0, 4}, {0, -1}}}},
        {"misses everything", {0, -3}, {1, 0}, Physics2D::kInfinity, all, 25, {}},
        {"starting inside",
         {5, 0},
         {1, 0},
         10,
         all,
         25,
         {{"Mid", 0, {5, 0}, {-1, 0}}, {"Far", 2.5f, {7.5f, 0}, {-1, 0}}}},
    };
    for (const Case& c : cases)
        ExpectHits(Physics2D::RaycastAll(c.origin, c.direction, c.distance, c.mask, c.maxHits), c.expected, c.what);

    // Near lies in front but is masked out, so the first hit is Mid.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, Mask(interactable)).collider->gameObject()->name(), "Mid");
    // A result without a hit converts to false; nothing stands to the left of the origin.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
}

TEST_F(RaycastTest, AStillRayIsAPointQuery) {
    // Overlapping colliders all lie at distance 0, so instance id orders them.
    Box("Over1", {5, 0, 0}, {2, 2}, touchable);
    Box("Over2", {5.2f, 0, 0}, {2, 2}, touchable)->isTrigger = true;
    // A ray can be still in two ways, with no direction or with no length, and both must act
    // alike. The point (5.1, 0.1) is inside Mid, Over1 and Over2.
    for (auto [direction, distance] : {std::pair{Vector2{0, 0}, 500.0f}, std::pair{Vector2{1, 0}, 0.0f}}) {
        const std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({5.1f, 0.1f}, direction, distance);
        std::vector<Collider2D*> colliders;
        for (const RaycastHit2D& h : hits) {
            colliders.push_back(h.collider);
            EXPECT_EQ(h.distance, 0.0f);
            EXPECT_EQ(h.point, Vector2(5.1f, 0.1f));
        }
        EXPECT_THAT(Names(colliders), ElementsAre("Mid", "Over1", "Over2"));
    }
    physics.queriesHitTriggers = false;
    // Over2 is a trigger, so the world-wide switch removes it and leaves two hits.
    EXPECT_EQ(Physics2D::RaycastAll({5.1f, 0.1f}, {0, 0}, 500).size(), 2u);
}

TEST_F(PhysicsTest, EqualDistancesGoByInstanceId) {
    BoxCollider2D* first = Box("First", {3, 0, 0}, {1, 1});
    BoxCollider2D* second = Box("Second", {3, 0, 0}, {1, 1});
    // Re-enabling registers First after Second, so a sort that left ties in registration order
    // would swap them. Both faces stand at x 2.5.
    first->SetEnabled(false);
    first->SetEnabled(true);
    const std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, first);
    EXPECT_EQ(hits[1].collider, second);
}

TEST_F(PhysicsTest, RaysMeetTurnedAndConcaveOutlines) {
    // A diamond: a √2 square turned 45° about (0, 10).
    BoxCollider2D* diamond = Box("Diamond", {0, 10, 0}, {std::sqrt(2.0f), std::sqrt(2.0f)});
    diamond->transform()->SetRotation(Quaternion::EulerZ(45));
    // The diamond's corners are 1 from its centre. At y 9.5, half a unit below it, the lower left
    // face lies at x -0.5, which is 4.5 from the start, and its normal points down and left.
    const RaycastHit2D face = Physics2D::Raycast({-5, 9.5f}, {1, 0});
    // The checks below read the hit's fields, so a miss must stop the test here.
    ASSERT_TRUE(face);
    EXPECT_NEAR(face.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(face.normal.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(face.normal.y, -std::sqrt(0.5f), 1e-4f);

    // Down through the notch of a U: the first wall is the base, not the hull's top.
    Polygon("U", {20, 0, 0}, {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    // The notch spans x 21 to 22, so the ray passes between the arms and lands on the base at y 1,
    // a distance of 9. Stopping at the hull's top, y 3, would give 7.
    const RaycastHit2D base = Physics2D::Raycast({21.5f, 10}, {0, -1});
    ASSERT_TRUE(base);
    EXPECT_EQ(base.collider->gameObject()->name(), "U");
    EXPECT_NEAR(base.distance, 9, 1e-4f);
    EXPECT_NEAR(base.normal.y, 1, 1e-4f);
}

} // namespace
} // namespace engine
