/*
 * Gives a circle collider its world shape: BuildShape hands offset and radius to SetCircle and
 * records the radius so that Refresh notices a later change.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

bool CircleCollider2D::CopyShapeFrom(const Collider2D& other) {
    const auto* circle = dynamic_cast<const CircleCollider2D*>(&other);
    if (!circle)
        return false;
    radius = circle->radius;
    offset = circle->offset;
    return true;
}

void CircleCollider2D::BuildShape(const ShapeTransform& xf, ColliderShape& out) const {
    builtRadius_ = radius;
    out.SetCircle(offset, radius, xf);
}

} // namespace engine
