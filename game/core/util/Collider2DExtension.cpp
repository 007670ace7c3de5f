/*
 * Helpers for 2D colliders: copying a shape from one to another, fitting a box to a sprite, and
 * testing two bounding boxes for overlap in the plane.
 */
#include "game/core/util/Collider2DExtension.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"

namespace wobo {

namespace {
std::string Describe(const engine::Collider2D& c) {
    return c.TypeName() + " of \"" + (c.gameObject() ? c.gameObject()->name() : std::string("?")) + "\"";
}
} // namespace

void Collider2DExtension::CopyFrom(engine::Collider2D& dest, const engine::Collider2D& source) {
    // Success returns at once, so the offset is set here only when the shapes don't match.
    if (dest.CopyShapeFrom(source))
        return;
    engine::Log::Warning("Collider2DExtension.CopyFrom: " + Describe(dest) + " cannot take the shape of " +
                         Describe(source) + "; copying only the offset");
    dest.offset = source.offset;
}

void Collider2DExtension::ClampToSprite(engine::Collider2D& collider, const engine::Sprite* sprite,
                                        engine::Vector3 /*position*/) {
    // The kind is tested before the sprite, so a collider that is no box returns without a warning
    // even when the sprite is null.
    auto* box = dynamic_cast<engine::BoxCollider2D*>(&collider);
    if (!box)
        return;
    if (!sprite) {
        engine::Log::Warning("Collider2DExtension.ClampToSprite: no sprite for " + Describe(collider));
        return;
    }
    box->FitToBounds(sprite->bounds());
}

bool Collider2DExtension::IsOverlapping(const engine::Collider2D& a, const engine::Collider2D& b) {
    engine::Bounds stretched = a.bounds();
    engine::Vector3 mn = stretched.min();
    engine::Vector3 mx = stretched.max();
    mn.z = -999.0f;
    mx.z = 999.0f;
    const engine::Bounds other = b.bounds();
    const engine::Vector3 omn = other.min();
    const engine::Vector3 omx = other.max();
    // On each axis, neither range may start after the other ends: a ending at x = 2 meets b
    // starting at x = 2.
    return mn.x <= omx.x && mx.x >= omn.x && mn.y <= omx.y && mx.y >= omn.y && mn.z <= omx.z && mx.z >= omn.z;
}

} // namespace wobo
