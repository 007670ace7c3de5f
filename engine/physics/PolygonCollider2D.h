#pragma once

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

// A closed outline in local space, shifted by the offset. Either winding; concave outlines
// are split into convex pieces when the points change. An outline with fewer than three
// distinct corners is empty.
class PolygonCollider2D : public Collider2D {
public:
    ShapeField<std::vector<Vector2>> points{this, {}};

    PolygonCollider2D() = default;
    // Takes the outline and its split, which is as good for the copy.
    PolygonCollider2D(const PolygonCollider2D& other)
        : Collider2D(other), points(this, other.points), decomposedPoints_(other.decomposedPoints_),
          pieces_(other.pieces_), decomposedRevision_(other.decomposedRevision_) {}

    bool CopyShapeFrom(const Collider2D& other) override;
    // The convex pieces of the current points (local space, without the offset).
    const std::vector<std::vector<Vector2>>& convexPieces() const;

protected:
    bool ShapeFieldsChanged() const override {
        return points != decomposedPoints_ || builtRevision_ != decomposedRevision_;
    }
    void BuildShape(const ShapeTransform& xf, ColliderShape& out) const override;

private:
    void Decompose() const;

    mutable std::vector<Vector2> decomposedPoints_;
    mutable std::vector<std::vector<Vector2>> pieces_;
    // convexPieces() may decompose without a rebuild; the revisions tell the two apart.
    mutable uint64_t decomposedRevision_ = 0;
    mutable uint64_t builtRevision_ = 0;
};

} // namespace engine
