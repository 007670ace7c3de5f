#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Vector2.h"
#include "engine/object/Component.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/ShapeField.h"

#include <cstdint>
#include <vector>

namespace engine {

class PhysicsWorld;

// Base of the 2D colliders. While enabled on an active object it is registered with the
// physics world that was current when it was enabled, and queries can find it. The shape
// follows the object's world position, z rotation and x/y scale; z is not a physics value.
// Fields may be changed at any time: the world shape is rebuilt lazily when read. The world
// learns of changes as they happen (a transform or one above it moved, a shape field was
// assigned), so a query re-syncs only what changed.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger = false;
    ShapeField<Vector2> offset{this, Vector2{}}; // shifts the shape in local space, before scale and rotation

    int layer() const; // the game object's layer, read at query time

    // The world-space box round the shape, centred at the object's depth, extents z 0. An empty
    // shape gives a zero-size box at its offset.
    Bounds bounds() const;
    // False while the collider is disabled or its object is inactive.
    bool OverlapPoint(Vector2 worldPoint) const;
    // The other registered colliders overlapping this one that pass the filter, at most max of
    // them, in ascending instance id; results is cleared first. Nothing while disabled.
    size_t Overlap(const ContactFilter2D& filter, std::vector<Collider2D*>& results, size_t max) const;
    // Takes the shape and offset of a collider of the same kind; false, changing nothing, otherwise.
    virtual bool CopyShapeFrom(const Collider2D& other) = 0;

    // The world-space shape, brought up to date with the transform and the fields.
    const ColliderShape& worldShape() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D() : Component(ComponentKind::Collider) {}
    // Copies the settings; the copy registers itself once it is enabled.
    Collider2D(const Collider2D& other) : Component(other), isTrigger(other.isTrigger), offset(this, other.offset) {}

    // Whether the subclass's shape fields differ from those of the last BuildShape.
    virtual bool ShapeFieldsChanged() const = 0;
    // Rebuilds out from the fields (offset included) and records them for ShapeFieldsChanged.
    virtual void BuildShape(const ShapeTransform& xf, ColliderShape& out) const = 0;

private:
    friend class PhysicsWorld;
    friend void NoteShapeFieldChange(Collider2D* owner);
    // True when the world shape was rebuilt.
    bool Refresh() const;
    void Unregister();

    // Cache of the world shape, rebuilt when the transform's version or a field differs. The
    // members every query reads sit together.
    mutable const Transform* transform_ = nullptr;
    mutable uint64_t builtVersion_ = 0;
    mutable Vector2 builtOffset_;
    mutable bool built_ = false;
    mutable uint64_t shapeRevision_ = 0;
    mutable ColliderShape shape_;

    // Owned by the PhysicsWorld while registered.
    PhysicsWorld* world_ = nullptr;
    size_t worldIndex_ = 0;
    int32_t proxyId_ = -1;
    int32_t proxyTree_ = -1; // which of the world's layer trees holds the proxy
    int32_t dirtyIndex_ = -1; // place in the world's list of colliders to re-sync, -1 when not in it
    uint64_t proxyRevision_ = 0;
};

} // namespace engine
