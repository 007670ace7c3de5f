#pragma once

namespace engine {
class Collider2D;
class Sprite;
struct Vector3;
} // namespace engine

namespace wobo {

class Collider2DExtension {
public:
    // Shape by the kind of source (box size, polygon points, circle radius), then the offset.
    // A dest of another kind gets only the offset, and the mismatch is logged.
    static void CopyFrom(engine::Collider2D& dest, const engine::Collider2D& source);
    // A box takes the sprite's bounds as size and offset; other kinds are left alone.
    static void ClampToSprite(engine::Collider2D& collider, const engine::Sprite* sprite, engine::Vector3 position);
    // The bounds of a, stretched in depth to -999..999, meet those of b; touching edges count.
    static bool IsOverlapping(const engine::Collider2D& a, const engine::Collider2D& b);
};

} // namespace wobo
