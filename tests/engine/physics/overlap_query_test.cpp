/*
 * Checks which colliders an overlap query reports, whether it asks with a collider's own shape, a
 * free box or circle, or a limit on the number of hits. The fixture lays shapes around a 2 × 2
 * probe at the origin, and the tests vary layers, triggers, rotation and limits against that
 * layout. Hits are compared in creation order, which here is ascending instance id, so reordering
 * the constructor's calls changes the expected lists.
 */
#include "tests/engine/physics/PhysicsTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class OverlapQueryTest : public PhysicsTest {
protected:
    // The probe spans -1 to 1 on both axes. Touch starts at x 0.9 and Ball reaches down to y 0.9,
    // so both overlap it by 0.1. Edge has its top exactly at y -1, and Gap ends at x -1.01.
    OverlapQueryTest() {
        probe = Box("Probe", {0, 0, 0}, {2, 2}, interactable);
        Box("Touch", {1.5f, 0, 0}, {1.2f, 1}, touchable);
        Circle("Ball", {0, 1.9f, 0}, 1.0f, interactable);
        Box("Trigger", {-1, -1, 0}, {1, 1}, interactable)->isTrigger = true;
        Box("Far", {10, 0, 0}, {1, 1}, touchable);
        // Touching edge to edge counts; a sliver of a gap does not.
        Box("Edge", {0, -1.5f, 0}, {1, 1}, touchable);
        Box("Gap", {-1.51f, 0, 0}, {1, 1}, touchable);
    }
    std::vector<std::string> Overlapping(const ContactFilter2D& filter) {
        std::vector<Collider2D*> hits;
        const size_t count = probe->Overlap(filter, hits, 100);
        EXPECT_EQ(count, hits.size());
        return Names(hits);
    }

    BoxCollider2D* probe = nullptr;
};

TEST_F(OverlapQueryTest, FilterSelectsLayersAndTriggers) {
    struct Case {
        const char* what;
        ContactFilter2D filter;
        std::vector<std::string> expected;
    };
    // The braces fill the filter in order: whether the mask applies, the mask, whether triggers
    // count.
    const std::vector<Case> cases = {
        {"default: no triggers, any layer", {}, {"Touch", "Ball", "Edge"}},
        {"triggers included", {false, 0, true}, {"Touch", "Ball", "Trigger", "Edge"}},
        {"touchable only", ContactFilter2D::ForMask(Mask(touchable), true), {"Touch", "Edge"}},
        {"interactable, no triggers", ContactFilter2D::ForMask(Mask(interactable), false), {"Ball"}},
        {"mask unused", {false, Mask(0), false}, {"Touch", "Ball", "Edge"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Overlapping(c.filter), c.expected) << c.what;
}

TEST_F(OverlapQueryTest, TheQueryingColliderMustBeEnabled) {
    // Starts non-empty to show that a query which finds nothing still clears the caller's vector.
    std::vector<Collider2D*> hits{probe};
    probe->SetEnabled(false);
    EXPECT_EQ(probe->Overlap(ContactFilter2D::NoFilter(), hits, 100), 0u);
    EXPECT_THAT(hits, IsEmpty());
    probe->SetEnabled(true);
    // The probe now spans y -0.1 to 1.9 around x 10, so it meets Far, whose top is at 0.5, and has
    // left the others behind.
    probe->transform()->SetPosition({10, 0.9f, 0});
    EXPECT_THAT(Overlapping({}), ElementsAre("Far"));
}

TEST_F(OverlapQueryTest, ShapeQueriesMatchTheSameColliders) {
    EXPECT_THAT(Names(Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 0, Mask(touchable))), ElementsAre("Touch", "Edge"));
    // Turned 45°, its corner reaches across the gap.
    EXPECT_THAT(Names(Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 45, Mask(touchable))),
                ElementsAre("Touch", "Edge", "Gap"));
    // The corners reach only 0.14 from the centre, while the nearest touchable shape starts at x
    // 0.9.
    EXPECT_THAT(Names(Physics2D::OverlapBoxAll({0, 0}, {0.2f, 0.2f}, 45, Mask(touchable))), IsEmpty());
    EXPECT_THAT(Names(Physics2D::OverlapCircleAll({10, 0.9f}, 0.5f)), ElementsAre("Far"));
    // Inside the corner's bounding box, outside the corner.
    EXPECT_THAT(Names(Physics2D::OverlapCircleAll({10.9f, 0.9f}, 0.5f)), IsEmpty());
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, Mask(interactable)), probe);

    std::vector<Collider2D*> hits;
    // More than two shapes qualify; the limit keeps the first two by instance id, and the probe
    // does not report itself.
    EXPECT_EQ(Physics2D::OverlapCollider(*probe, ContactFilter2D::NoFilter(), hits, 2), 2u);
    EXPECT_THAT(Names(hits), ElementsAre("Touch", "Ball"));
}

TEST_F(PhysicsTest, AFullBufferKeepsTheLowestInstanceIds) {
    BoxCollider2D* dragged = Box("Dragged", {0, 0, 0}, {10, 10});
    std::vector<Collider2D*> expected;
    for (int i = 0; i < 130; ++i) {
        // Spread over the box so the broad phase returns them in its own order.
        const float x = static_cast<float>((i * 37) % 90) * 0.1f - 4.5f;
        // Positions repeat after 90 steps, so Hit0 and Hit90 coincide at (-4.5, -4.5) and must
        // still count as two.
        const float y = static_cast<float>((i * 53) % 90) * 0.1f - 4.5f;
        expected.push_back(Box("Hit" + std::to_string(i), {x, y, 0}, {0.5f, 0.5f}));
    }
    Box("Outside", {20, 0, 0}, {1, 1});

    for (size_t max : {size_t{100}, size_t{75}, size_t{130}, size_t{500}, size_t{0}}) {
        // The three null entries play old results, which the query must replace even when max is
        // 0.
        std::vector<Collider2D*> hits(3, nullptr);
        const size_t count = dragged->Overlap(ContactFilter2D{}, hits, max);
        const size_t want = std::min<size_t>(max, 130);
        EXPECT_EQ(count, want) << max;
        // Stops the test on a wrong size, since std::equal walks expected by the length of hits.
        ASSERT_EQ(hits.size(), want) << max;
        EXPECT_TRUE(std::equal(hits.begin(), hits.end(), expected.begin())) << max;
    }
}

} // namespace
} // namespace engine
