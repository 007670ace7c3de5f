/*
 * Checks collider shapes: copying and fitting them, cloning objects that carry them, reading their
 * fields from JSON, and splitting polygon outlines into convex pieces. InsideOutline and Area work
 * out their answers apart from the engine, and the pieces are held against them by total area and
 * point by point. Star and Comb supply concave outlines for that. The fixture tests share its two
 * worlds, the field test makes its own after registering the types, and the decomposition tests
 * call DecomposeConvex with no world at all.
 */
#include "engine/object/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PolygonDecomposition.h"
#include "tests/engine/physics/PhysicsTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(PhysicsTest, CopyShapeFromTakesShapeAndOffsetOfTheSameKind) {
    BoxCollider2D* mainBox = Box("Main", {0, 0, 0}, {3, 1});
    mainBox->offset = {0, 2};
    BoxCollider2D* touch = Box("Touch", {10, 0, 0}, {1, 1});
    touch->isTrigger = true;
    // Asks while the old 1 by 1 shape is in place, so the hit further down can only come from the
    // copied shape.
    ASSERT_THAT(At({10, 2}), IsEmpty());
    EXPECT_TRUE(touch->CopyShapeFrom(*mainBox));
    EXPECT_EQ(touch->size, Vector2(3, 1));
    EXPECT_EQ(touch->offset, Vector2(0, 2));
    EXPECT_TRUE(touch->isTrigger) << "only the shape is copied";
    // Touch stands at x = 10 and is now 3 wide and raised by 2, so it covers x from 8.5 to 11.5
    // and y from 1.5 to 2.5. Its old place at (10, 0) falls outside.
    EXPECT_THAT(At({11.4f, 2}), ElementsAre("Touch"));
    EXPECT_THAT(At({10, 0}), IsEmpty());

    PolygonCollider2D* polygon = Polygon("Poly", {0, 0, 0}, {{0, 0}, {1, 0}, {0, 1}});
    polygon->offset = {-5, 0};
    // Starts with no points at all, so its whole outline has to come from the copy.
    PolygonCollider2D* polygonCopy = Polygon("PolyCopy", {0, 20, 0}, {});
    EXPECT_TRUE(polygonCopy->CopyShapeFrom(*polygon));
    EXPECT_EQ(polygonCopy->points, polygon->points);
    // The copy's object is at (0, 20) and the offset is -5, so the triangle's corner lies at (-5,
    // 20) and this point is just inside it.
    EXPECT_THAT(At({-4.8f, 20.2f}), ElementsAre("PolyCopy"));

    CircleCollider2D* circle = Circle("Circle", {0, 0, 0}, 2.5f);
    circle->offset = {1, 1};
    CircleCollider2D* circleCopy = Circle("CircleCopy", {0, 0, 0}, 1);
    EXPECT_TRUE(circleCopy->CopyShapeFrom(*circle));
    EXPECT_EQ(circleCopy->radius, 2.5f);
    EXPECT_EQ(circleCopy->offset, Vector2(1, 1));

    // Another kind changes nothing.
    EXPECT_FALSE(touch->CopyShapeFrom(*circle));
    EXPECT_FALSE(circle->CopyShapeFrom(*polygon));
    EXPECT_FALSE(polygon->CopyShapeFrom(*touch));
    EXPECT_EQ(touch->size, Vector2(3, 1));
    EXPECT_EQ(touch->offset, Vector2(0, 2));
    EXPECT_EQ(circle->radius, 2.5f);
    EXPECT_EQ(polygon->offset, Vector2(-5, 0));
}

TEST_F(PhysicsTest, FitToBoundsTakesASpritesLocalBox) {
    BoxCollider2D* box = Box("Box", {10, 0, 4}, {1, 1});
    box->transform()->SetLocalScale({2, 2, 1});
    // Bounds takes a centre and a full size. The x and y of both become the offset and size; the z
    // values 7 and 9 have no place in a 2D box.
    box->FitToBounds(Bounds({0.5f, 1.0f, 7.0f}, {3.0f, 2.0f, 9.0f}));
    EXPECT_EQ(box->size, Vector2(3, 2));
    EXPECT_EQ(box->offset, Vector2(0.5f, 1.0f));
    // Local values scale with the object; depth is the object's, not the sprite's.
    const Bounds b = box->bounds();
    // With the object at (10, 0, 4) and a scale of 2, the centre is 10 + 2 * 0.5 = 11 and 2 * 1 =
    // 2. Extents are half sizes, so 3 * 2 / 2 = 3 and 2 * 2 / 2 = 2.
    EXPECT_EQ(b.center, Vector3(11, 2, 4));
    EXPECT_EQ(b.extents, Vector3(3, 2, 0));
}

TEST_F(PhysicsTest, CopiesOfObjectsCarryTheirShapesAndRegisterThemselves) {
    RegisterPhysicsTypes();
    BoxCollider2D* box = Box("Crate", {0, 0, 0}, {2, 1});
    box->offset = {1, 0};
    box->isTrigger = true;
    GameObject* copy = Instantiate(*box->gameObject(), {10, 0, 0}, Quaternion::identity());
    auto* copied = copy->GetComponent<BoxCollider2D>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->isTrigger);
    EXPECT_EQ(copied->size, Vector2(2, 1));
    // With offset 1 and width 2 the copy covers x from 10 to 12 and the original 0 to 2. A single
    // name at each point shows that neither is found in the other's place.
    EXPECT_THAT(At({11.9f, 0}), ElementsAre("Crate(Clone)"));
    EXPECT_THAT(At({1.9f, 0}), ElementsAre("Crate"));
    EXPECT_EQ(physics.colliderCount(), 2);
}

TEST(PhysicsTypes, FieldsAreDescribedForSceneFiles) {
    RegisterPhysicsTypes();
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    // The order counts as well as the names, since the lists are compared as vectors: the two
    // shared fields come first, then the shape's own.
    const std::vector<Case> cases = {
        {"BoxCollider2D", {"isTrigger", "offset", "size"}},
        {"CircleCollider2D", {"isTrigger", "offset", "radius"}},
        {"PolygonCollider2D", {"isTrigger", "offset", "points"}},
    };
    for (const Case& c : cases) {
        const TypeInfo* info = TypeRegistry::Instance().Find(c.type);
        ASSERT_NE(info, nullptr) << c.type;
        std::vector<std::string> names;
        for (const FieldInfo& f : info->fields)
            names.push_back(f.name);
        EXPECT_EQ(names, c.fields) << c.type;
    }

    ObjectWorld world;
    PhysicsWorld physics;
    GameObject* go = GameObject::Create("Loaded");
    // Adding by name gives back a pointer to a base type, so the cast relies on the name matching
    // the class.
    auto* polygon = static_cast<PolygonCollider2D*>(go->AddComponent("PolygonCollider2D"));
    ASSERT_NE(polygon, nullptr);
    const TypeInfo* info = TypeRegistry::Instance().Find("PolygonCollider2D");
    std::string error;
    ASSERT_TRUE(info->FindField("points")->read(*polygon, Json::parse("[[0, 0], [4, 0], [0, 4]]"), nullptr, error));
    ASSERT_TRUE(info->FindField("offset")->read(*polygon, Json::parse("[1, 1]"), nullptr, error));
    ASSERT_TRUE(info->FindField("isTrigger")->read(*polygon, Json(true), nullptr, error));
    EXPECT_TRUE(polygon->isTrigger);
    // The offset moves the slanted edge from x + y = 4 to x + y = 6. Without it (2, 2) would lie
    // right on that edge instead of well inside.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 2}), polygon);
    // The points come back as they were read, without the offset added in.
    EXPECT_EQ(info->FindField("points")->write(*polygon), Json::parse("[[0.0, 0.0], [4.0, 0.0], [0.0, 4.0]]"));
}

// Crossing-number test, the reference for the split outlines.
bool InsideOutline(const std::vector<Vector2>& poly, Vector2 p) {
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is counted too. For an
    // empty outline j wraps round, but the body never runs.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 a = poly[i], b = poly[j];
        // Only edges with ends on different sides of p.y count, so a level edge is skipped and the
        // division never meets a zero. Using the same strict comparison for both ends counts a
        // corner at p.y for just one of two edges passing through it.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. A unit
// square gives a sum of 2 or -2, so an area of 1 or -1.
double Area(const std::vector<Vector2>& p) {
    double sum = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return sum * 0.5;
}

std::vector<Vector2> Star(int tips, float outer, float inner) {
    std::vector<Vector2> p;
    for (int i = 0; i < tips * 2; ++i) {
        // Even points are tips and odd ones notches, half a tip's spacing apart: 36 degrees for
        // five tips. Angles grow, so the outline runs counter-clockwise.
        const float r = i % 2 == 0 ? outer : inner;
        const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(tips);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

std::vector<Vector2> Comb(int teeth) {
    // A spine along the bottom with teeth up, traced clockwise to test the other winding.
    std::vector<Vector2> p{{0, 0}, {0, 1}};
    for (int i = 0; i < teeth; ++i) {
        const float x = static_cast<float>(i) * 2.0f;
        p.insert(p.end(), {{x, 3}, {x + 1, 3}, {x + 1, 1}, {x + 2, 1}});
    }
    // The last tooth ends at (2 * teeth, 1), and that point is replaced by the spine's bottom
    // right corner: for six teeth (12, 1) becomes (12, 0). The closing edge then forms the bottom.
    p.back() = {static_cast<float>(teeth) * 2.0f, 0};
    return p;
}

TEST_F(PhysicsTest, SplitOutlinesMatchTheOutlinePointForPoint) {
    std::vector<Vector2> circle12;
    for (int i = 0; i < 12; ++i)
        circle12.push_back(
            {2 * std::cos(0.5236f * static_cast<float>(i)), 2 * std::sin(0.5236f * static_cast<float>(i))});
    struct Case {
        const char* what;
        std::vector<Vector2> outline;
    };
    const std::vector<Case> cases = {
        {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"L with a collinear point", {{0, 0}, {2, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}},
        {"five-pointed star", Star(5, 3, 1.2f)},
        {"comb, clockwise", Comb(6)},
        {"convex 12-gon", circle12},
    };
    for (const Case& c : cases) {
        PolygonCollider2D* polygon = Polygon("P", {0, 0, 0}, c.outline);
        const auto& pieces = polygon->convexPieces();
        ASSERT_FALSE(pieces.empty()) << c.what;
        double total = 0.0;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u) << c.what;
            // Box2D's usual limit is eight corners to a polygon, so even the convex 12-gon has to
            // be split.
            EXPECT_LE(piece.size(), 8u) << c.what;
            EXPECT_GT(Area(piece), 0.0) << c.what << ": pieces run counter-clockwise";
            total += Area(piece);
        }
        // Overlapping pieces would make the sum too large and gaps too small. The outline's area
        // is taken without its sign because the comb runs clockwise. Errors could still cancel
        // out, which the point samples below would show.
        EXPECT_NEAR(total, std::fabs(Area(c.outline)), 1e-4) << c.what;

        int mismatches = 0;
        // An odd grid offset keeps samples off the edges, where either answer is right.
        for (int i = 0; i < 180; ++i) {
            for (int j = 0; j < 80; ++j) {
                // Samples run from -4.0137 to 13.8863 in x and to 3.8863 in y, wide enough to go
                // past the comb's right end at 12.
                const Vector2 p{-4.0137f + 0.1f * static_cast<float>(i), -4.0137f + 0.1f * static_cast<float>(j)};
                mismatches += InsideOutline(c.outline, p) != polygon->OverlapPoint(p);
            }
        }
        EXPECT_EQ(mismatches, 0) << c.what;
        polygon->SetEnabled(false);
    }
}

TEST(PolygonDecomposition, DegenerateOutlinesGiveNoPieces) {
    const std::vector<std::vector<Vector2>> cases = {
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
        {{0, 0}, {1, 0}, {1, 0}, {0, 0}},
        {{0, 0}, {std::nanf(""), 0}, {1, 1}},
    };
    for (const auto& outline : cases)
        EXPECT_THAT(DecomposeConvex(outline), IsEmpty()) << outline.size() << " points";
    // A closing point equal to the first, and a spike of zero width, are dropped.
    EXPECT_EQ(DecomposeConvex({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}).front().size(), 4u);
    // The outline runs out to (3, 0) and back. Once that spike and the repeated (1, 0) are gone,
    // the unit square's four corners remain.
    EXPECT_EQ(DecomposeConvex({{0, 0}, {1, 0}, {3, 0}, {1, 0}, {1, 1}, {0, 1}}).front().size(), 4u);
}

TEST(PolygonDecomposition, SelfCrossingOutlinesStillFinish) {
    // A square whose last edge doubles back across its right side.
    const auto pieces = DecomposeConvex({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {6, 2}});
    ASSERT_FALSE(pieces.empty());
    for (const auto& piece : pieces) {
        EXPECT_GT(Area(piece), 0.0);
        EXPECT_LE(piece.size(), 8u);
    }
}

} // namespace
} // namespace engine
