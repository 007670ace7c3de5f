/*
 * Keeps a collider's cached world shape current and ties the collider to a PhysicsWorld. Readers
 * go through worldShape, which calls Refresh and rebuilds only on a difference, while field
 * assignments queue the collider through NoteShapeFieldChange. Enabling registers it; disabling,
 * destroying or deleting it unregisters it.
 */
#include "engine/physics/Collider2D.h"

#include "engine/base/Precondition.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D() {
    Unregister();
}

int Collider2D::layer() const {
    return gameObject() ? gameObject()->layer() : 0;
}

void NoteShapeFieldChange(Collider2D* owner) {
    if (owner && owner->world_)
        owner->world_->MarkDirty(owner);
}

bool Collider2D::Refresh() const {
    // A component never changes objects, so its transform can be kept.
    if (!transform_)
        transform_ = transform();
    const Transform* t = transform_;
    if (!t)
        return false;
    const uint64_t version = t->version();
    // built_ covers the first call, when a version of 0 and a zero offset would match the cache's
    // initial values. The virtual call comes last, so it is skipped once a cheaper test has
    // failed.
    if (built_ && version == builtVersion_ && offset == builtOffset_ && !ShapeFieldsChanged())
        return false;
    BuildShape(ShapeTransform::Of(*t), shape_);
    builtVersion_ = version;
    builtOffset_ = offset;
    built_ = true;
    // Any reader may trigger the rebuild, not just the world, so SyncProxy compares this counter
    // instead of relying on the result of Refresh.
    ++shapeRevision_;
    return true;
}

const ColliderShape& Collider2D::worldShape() const {
    Refresh();
    return shape_;
}

Bounds Collider2D::bounds() const {
    const ColliderShape& shape = worldShape();
    const Transform* t = transform();
    const float z = t ? t->position().z : 0.0f;
    Bounds b;
    if (shape.empty()) {
        // An empty shape's box lies at the world origin, so the centre is worked out from the
        // offset instead.
        b.center = t ? Vector3(ShapeTransform::Of(*t).Apply(offset)) : Vector3(offset);
        b.center.z = z;
        return b;
    }
    const b2AABB& box = shape.aabb();
    b.SetMinMax({box.lowerBound.x, box.lowerBound.y, z}, {box.upperBound.x, box.upperBound.y, z});
    return b;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    return isActiveAndEnabled() && worldShape().ContainsPoint(b2Vec2(worldPoint.x, worldPoint.y));
}

size_t Collider2D::Overlap(const ContactFilter2D& filter, std::vector<Collider2D*>& results, size_t max) const {
    PhysicsWorld* world = world_ ? world_ : PhysicsWorld::Current();
    if (!Expect(world != nullptr, "a physics world (an engine) for the overlap"))
        return 0;
    return world->OverlapCollider(*this, filter, results, max);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current();
        Expect(world != nullptr, "a physics world (an engine) for the collider"))
        world->Register(this);
}

void Collider2D::OnDisable() {
    Unregister();
}

void Collider2D::OnDestroy() {
    Unregister();
}

void Collider2D::Unregister() {
    if (world_)
        world_->Unregister(this);
}

} // namespace engine
