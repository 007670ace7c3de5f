#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle round the offset. Its world radius scales by the larger of |sx| and |sy|.
class CircleCollider2D : public Collider2D {
public:
    ShapeField<float> radius{this, 0.5f};

    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D& other) : Collider2D(other), radius(this, other.radius) {}

    bool CopyShapeFrom(const Collider2D& other) override;

protected:
    bool ShapeFieldsChanged() const override { return radius != builtRadius_; }
    void BuildShape(const ShapeTransform& xf, ColliderShape& out) const override;

private:
    mutable float builtRadius_ = 0.0f;
};

} // namespace engine
