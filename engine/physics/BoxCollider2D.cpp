/*
 * Turns a box's size and offset into one world-space polygon. Collider2D::Refresh calls BuildShape
 * when the transform or a field differs, and the recorded builtSize_ is what ShapeFieldsChanged
 * compares with next time.
 */
#include "engine/physics/BoxCollider2D.h"

#include <array>
#include <cmath>

namespace engine {

void BoxCollider2D::FitToBounds(const Bounds& localBounds) {
    size = localBounds.size().xy();
    offset = localBounds.center.xy();
}

bool BoxCollider2D::CopyShapeFrom(const Collider2D& other) {
    const auto* box = dynamic_cast<const BoxCollider2D*>(&other);
    if (!box)
        return false;
    size = box->size;
    offset = box->offset;
    return true;
}

void BoxCollider2D::BuildShape(const ShapeTransform& xf, ColliderShape& out) const {
    builtSize_ = size;
    out.Clear();
    // Without fabs, one negative component would turn the corners clockwise and AddPolygon would
    // drop the piece.
    const float hx = std::fabs(size.x) * 0.5f;
    const float hy = std::fabs(size.y) * 0.5f;
    const std::array<Vector2, 4> corners{Vector2{-hx, -hy}, Vector2{hx, -hy}, Vector2{hx, hy}, Vector2{-hx, hy}};
    out.AddPolygon(corners, offset, xf);
}

} // namespace engine
