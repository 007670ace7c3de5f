/*
 * Checks the 2D collider helpers: copying shape and offset from one collider to another, fitting a
 * box to a sprite, and an overlap test that stretches across depth. Each test makes its colliders
 * on separate objects through one factory method and compares the fields afterwards. The log
 * matters too, since a copy between different kinds still succeeds in part and reports the rest as
 * a warning.
 */
#include "game/core/util/Collider2DExtension.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace wobo {
namespace {

class Collider2DExtensionTest : public engine::test::HeadlessEngine {
protected:
    // Gives each collider an object of its own, so position and offset can be set without
    // affecting another one.
    template <typename C> C* Make(const char* name, engine::Vector3 position = {}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<C>();
    }
};

TEST_F(Collider2DExtensionTest, CopyFromTakesShapeAndOffsetOfTheSameKind) {
    auto* source = Make<engine::CircleCollider2D>("Source");
    source->radius = 2.5f;
    source->offset = {1.0f, -1.0f};
    auto* dest = Make<engine::CircleCollider2D>("Dest");
    Collider2DExtension::CopyFrom(*dest, *source);
    EXPECT_EQ(dest->radius, 2.5f);
    EXPECT_EQ(dest->offset, engine::Vector2(1.0f, -1.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(Collider2DExtensionTest, CopyFromAnotherKindTakesOnlyTheOffset) {
    auto* source = Make<engine::PolygonCollider2D>("Source");
    source->points = {{0, 0}, {2, 0}, {0, 2}};
    source->offset = {0.5f, 0.5f};
    auto* dest = Make<engine::BoxCollider2D>("Dest");
    dest->size = {3.0f, 4.0f};
    // A polygon's points have no counterpart in a box, so the size stays 3 x 4 while the offset is
    // still taken.
    Collider2DExtension::CopyFrom(*dest, *source);
    EXPECT_EQ(dest->size, engine::Vector2(3.0f, 4.0f));
    EXPECT_EQ(dest->offset, engine::Vector2(0.5f, 0.5f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot take the shape"));
}

TEST_F(Collider2DExtensionTest, ClampToSpriteFitsOnlyBoxes) {
    // 256 x 128 pixels at 256 per unit, pivot at the bottom-left: 1 x 0.5 units, centred at (0.5, 0.25).
    auto sprite = engine::Sprite::Create(engine::Texture::Solid(256, 128, engine::Color::white()), {}, {0.0f, 0.0f});
    auto* box = Make<engine::BoxCollider2D>("Box");
    // The third argument leaves no trace in the result: with a sprite given, both size and offset
    // come from the sprite.
    Collider2DExtension::ClampToSprite(*box, sprite.get(), {9.0f, 9.0f, 0.0f});
    EXPECT_EQ(box->size, engine::Vector2(1.0f, 0.5f));
    EXPECT_EQ(box->offset, engine::Vector2(0.5f, 0.25f));

    auto* circle = Make<engine::CircleCollider2D>("Circle");
    Collider2DExtension::ClampToSprite(*circle, sprite.get(), {});
    EXPECT_EQ(circle->radius, 0.5f);
    // The offset is the telling check, because half the sprite's width is 0.5 as well. A fitted
    // circle would have moved to (0.5, 0.25).
    EXPECT_EQ(circle->offset, engine::Vector2(0.0f, 0.0f));
}

// Depth never keeps two things apart; touching edges count as overlap.
TEST_F(Collider2DExtensionTest, IsOverlappingIgnoresDepthAndCountsTouchingEdges) {
    // A and Far lie 540 apart in depth, A and Beyond 1040. Sideways, centres 1.0 apart just touch
    // and 1.01 apart do not.
    auto* a = Make<engine::BoxCollider2D>("A", {0.0f, 0.0f, -40.0f});
    auto* far = Make<engine::BoxCollider2D>("Far", {0.5f, 0.0f, 500.0f});
    auto* touching = Make<engine::BoxCollider2D>("Touching", {1.0f, 0.0f, 0.0f});
    auto* apart = Make<engine::BoxCollider2D>("Apart", {1.01f, 0.0f, 0.0f});
    auto* beyond = Make<engine::BoxCollider2D>("Beyond", {0.0f, 0.0f, 1000.0f});
    EXPECT_TRUE(Collider2DExtension::IsOverlapping(*a, *far));
    EXPECT_TRUE(Collider2DExtension::IsOverlapping(*a, *touching));
    EXPECT_FALSE(Collider2DExtension::IsOverlapping(*a, *apart));
    // Only the first is stretched, so the test is not symmetric.
    EXPECT_FALSE(Collider2DExtension::IsOverlapping(*a, *beyond));
    EXPECT_TRUE(Collider2DExtension::IsOverlapping(*beyond, *a));
}

} // namespace
} // namespace wobo
