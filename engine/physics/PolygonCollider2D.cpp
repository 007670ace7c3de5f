/*
 * Keeps a cached convex split of the outline, redone only when the points differ from those last
 * split, and passes its pieces with the offset and transform to the shape being built.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/PolygonDecomposition.h"

namespace engine {

bool PolygonCollider2D::CopyShapeFrom(const Collider2D& other) {
    const auto* polygon = dynamic_cast<const PolygonCollider2D*>(&other);
    if (!polygon)
        return false;
    points = polygon->points;
    offset = polygon->offset;
    return true;
}

void PolygonCollider2D::Decompose() const {
    if (points == decomposedPoints_)
        return;
    pieces_ = DecomposeConvex(points, b2_maxPolygonVertices);
    decomposedPoints_ = points;
    ++decomposedRevision_;
}

const std::vector<std::vector<Vector2>>& PolygonCollider2D::convexPieces() const {
    Decompose();
    return pieces_;
}

void PolygonCollider2D::BuildShape(const ShapeTransform& xf, ColliderShape& out) const {
    Decompose();
    // Marks this split as built, so ShapeFieldsChanged() goes quiet until the points change or are
    // split again.
    builtRevision_ = decomposedRevision_;
    out.Clear();
    for (const auto& piece : pieces_)
        out.AddPolygon(piece, offset, xf);
}

} // namespace engine
