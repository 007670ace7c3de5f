#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle round the offset. Its world radius scales by the larger of |sx| and |sy|.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    bool CopyShapeFrom(const Collider2D& other) override;

protected:
    bool ShapeFieldsChanged() const override { return radius != builtRadius_; }
    void BuildShape(const ShapeTransform& xf, ColliderShape& out) const override;

private:
    mutable float builtRadius_ = 0.0f;
};

} // namespace engine
