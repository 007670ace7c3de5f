#pragma once

#include "engine/base/Vector2.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <span>
#include <vector>

namespace engine {

class Transform;

// The 2D part of a transform: origin plus the scaled, rotated x and y axes. Built from the
// transform's own composition so shapes land where TransformPoint puts their corners.
struct ShapeTransform {
    Vector2 origin;
    Vector2 axisX{1.0f, 0.0f};
    Vector2 axisY{0.0f, 1.0f};
    float radiusScale = 1.0f; // max(|sx|, |sy|)

    static ShapeTransform Of(const Transform& transform);
    Vector2 Apply(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
    bool Mirrors() const { return double(axisX.x) * axisY.y - double(axisX.y) * axisY.x < 0.0; }
};

// A collider's shape in world space: convex polygons (concave outlines come split) or one
// circle, with its bounding box. Degenerate pieces (no area, zero radius, non-finite
// coordinates) are dropped, so a collapsed shape is empty and found by nothing.
class ColliderShape {
public:
    void Clear();
    // A convex, counter-clockwise piece of at most b2_maxPolygonVertices local points.
    void AddPolygon(std::span<const Vector2> localPoints, Vector2 offset, const ShapeTransform& xf);
    void SetCircle(Vector2 localCenter, float radius, const ShapeTransform& xf);

    bool empty() const { return polygons_.empty() && !hasCircle_; }
    const b2AABB& aabb() const { return aabb_; }
    size_t pieceCount() const { return polygons_.size() + (hasCircle_ ? 1 : 0); }

    bool ContainsPoint(b2Vec2 point) const;
    bool Overlaps(const ColliderShape& other) const;
    // The nearest crossing of the segment input.p1 → p2 from outside; false when there is none.
    bool RayCast(const b2RayCastInput& input, float& fraction, b2Vec2& normal) const;

private:
    void Grow(b2Vec2 lower, b2Vec2 upper);
    template <typename F> bool AnyPiece(F&& f) const {
        if (hasCircle_ && f(static_cast<const b2Shape&>(circle_)))
            return true;
        for (const b2PolygonShape& p : polygons_)
            if (f(static_cast<const b2Shape&>(p)))
                return true;
        return false;
    }

    std::vector<b2PolygonShape> polygons_;
    b2CircleShape circle_;
    bool hasCircle_ = false;
    b2AABB aabb_{b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f)};
};

} // namespace engine
