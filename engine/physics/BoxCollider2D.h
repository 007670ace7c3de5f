#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// An axis-aligned box in local space, centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    ShapeField<Vector2> size{this, Vector2{1.0f, 1.0f}}; // the sign is ignored

    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D& other) : Collider2D(other), size(this, other.size) {}

    // Takes size and offset from a sprite's local bounds.
    void FitToBounds(const Bounds& localBounds);
    bool CopyShapeFrom(const Collider2D& other) override;

protected:
    bool ShapeFieldsChanged() const override { return size != builtSize_; }
    void BuildShape(const ShapeTransform& xf, ColliderShape& out) const override;

private:
    mutable Vector2 builtSize_;
};

} // namespace engine
