/*
 * Builds world-space Box2D shapes from local points and tests them against points, other shapes
 * and rays. ShapeTransform::Of reduces a transform to two axes, AddPolygon and SetCircle store the
 * transformed pieces, and Grow keeps one box round them that the point and overlap tests use for
 * early rejection.
 */
#include "engine/physics/ColliderShape.h"

#include "engine/object/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The stored pieces are already in world coordinates, so Box2D gets a transform that changes
// nothing.
const b2Transform& Identity() {
    static const b2Transform identity = [] {
        b2Transform xf;
        xf.SetIdentity();
        return xf;
    }();
    return identity;
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

ShapeTransform ShapeTransform::Of(const Transform& transform) {
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    const Vector3 scale = transform.lossyScale();
    ShapeTransform xf;
    xf.origin = position.xy();
    // Scale is applied before rotation: with scale x 2 and a 90 degree turn, axisX is (0, 2), so
    // local (1, 0) lands 2 above the origin.
    xf.axisX = (rotation * Vector3(scale.x, 0.0f, 0.0f)).xy();
    xf.axisY = (rotation * Vector3(0.0f, scale.y, 0.0f)).xy();
    xf.radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    return xf;
}

void ColliderShape::Clear() {
    polygons_.clear();
    hasCircle_ = false;
    aabb_ = b2AABB{b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f)};
}

void ColliderShape::Grow(b2Vec2 lower, b2Vec2 upper) {
    // The first piece replaces the box, since merging with the cleared one would stretch it to the
    // world origin. Callers must therefore grow before they store the piece.
    if (empty()) {
        aabb_.lowerBound = lower;
        aabb_.upperBound = upper;
        return;
    }
    aabb_.lowerBound = b2Min(aabb_.lowerBound, lower);
    aabb_.upperBound = b2Max(aabb_.upperBound, upper);
}

void ColliderShape::AddPolygon(std::span<const Vector2> localPoints, Vector2 offset, const ShapeTransform& xf) {
    const size_t count = std::min<size_t>(localPoints.size(), b2_maxPolygonVertices);
    b2Vec2 v[b2_maxPolygonVertices];
    int n = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vector2 w = xf.Apply(localPoints[i] + offset);
        if (!Finite(w))
            return;
        const b2Vec2 p(w.x, w.y);
        // Corners that coincide after the transform are merged, because a zero-length edge has no
        // normal.
        if (n == 0 || p != v[n - 1])
            v[n++] = p;
    }
    if (n > 1 && v[0] == v[n - 1])
        --n;
    if (n < 3)
        return;
    // A mirror turns the winding; Box2D wants its interior on the left of every edge.
    if (xf.Mirrors())
        std::reverse(v, v + n);
    // Shoelace sum, positive for counter-clockwise corners: a 2 by 1 box gives 4. The negated test
    // below also rejects NaN.
    double twiceArea = 0.0;
    for (int i = 0; i < n; ++i) {
        const b2Vec2& a = v[i];
        const b2Vec2& b = v[(i + 1) % n];
        twiceArea += double(a.x) * b.y - double(b.x) * a.y;
    }
    if (!(twiceArea > 0.0))
        return;

    b2PolygonShape shape;
    shape.m_radius = 0.0f; // no skin: touching is the limit, as the shapes are drawn
    shape.m_count = n;
    b2Vec2 lower = v[0], upper = v[0], sum(0.0f, 0.0f);
    for (int i = 0; i < n; ++i) {
        const b2Vec2 edge = v[(i + 1) % n] - v[i];
        // Normalised in double: tiny (but real) edges would round to a zero normal in float.
        const double length = std::sqrt(double(edge.x) * edge.x + double(edge.y) * edge.y);
        shape.m_vertices[i] = v[i];
        // With the interior on the left, (y, -x) points outward: a bottom edge of (2, 0) gives the
        // normal (0, -1).
        shape.m_normals[i].Set(static_cast<float>(edge.y / length), static_cast<float>(-edge.x / length));
        lower = b2Min(lower, v[i]);
        upper = b2Max(upper, v[i]);
        sum += v[i];
    }
    shape.m_centroid = (1.0f / static_cast<float>(n)) * sum;
    Grow(lower, upper);
    polygons_.push_back(shape);
}

void ColliderShape::SetCircle(Vector2 localCenter, float radius, const ShapeTransform& xf) {
    // Clearing first means that a rejected circle leaves the shape empty rather than keeping the
    // old one.
    Clear();
    const Vector2 c = xf.Apply(localCenter);
    // A radius of 0.5 under scale (2, -3) becomes 1.5, so the circle stays round under uneven
    // scale.
    const float r = radius * xf.radiusScale;
    if (!Finite(c) || !std::isfinite(r) || !(r > 0.0f))
        return;
    circle_.m_p.Set(c.x, c.y);
    circle_.m_radius = r;
    Grow(b2Vec2(c.x - r, c.y - r), b2Vec2(c.x + r, c.y + r));
    hasCircle_ = true;
}

bool ColliderShape::ContainsPoint(b2Vec2 point) const {
    if (empty() || point.x < aabb_.lowerBound.x || point.y < aabb_.lowerBound.y || point.x > aabb_.upperBound.x ||
        point.y > aabb_.upperBound.y)
        return false;
    return AnyPiece([&](const b2Shape& s) { return s.TestPoint(Identity(), point); });
}

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    if (empty() || other.empty() || !b2TestOverlap(aabb_, other.aabb_))
        return false;
    return AnyPiece([&](const b2Shape& a) {
        return other.AnyPiece([&](const b2Shape& b) { return b2TestOverlap(&a, 0, &b, 0, Identity(), Identity()); });
    });
}

bool ColliderShape::RayCast(const b2RayCastInput& input, float& fraction, b2Vec2& normal) const {
    bool hit = false;
    fraction = input.maxFraction;
    // Returning false makes AnyPiece visit every piece, which is needed to find the nearest hit:
    // fractions 0.6 and then 0.4 leave 0.4. On a miss, fraction stays at input.maxFraction and
    // normal is not written.
    AnyPiece([&](const b2Shape& s) {
        b2RayCastOutput out;
        if (s.RayCast(&out, input, Identity(), 0) && (!hit || out.fraction < fraction)) {
            hit = true;
            fraction = out.fraction;
            normal = out.normal;
        }
        return false;
    });
    return hit;
}

} // namespace engine
