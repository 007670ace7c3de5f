#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr size_t kUnlimited = static_cast<size_t>(-1);

ContactFilter2D MaskFilter(uint32_t layerMask) {
    return ContactFilter2D::ForMask(layerMask, PhysicsWorld::Current().queriesHitTriggers);
}

Collider2D* First(const std::vector<Collider2D*>& found) {
    return found.empty() ? nullptr : found.front();
}

} // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    PhysicsWorld::Current().OverlapPoint(point, MaskFilter(layerMask), out, kUnlimited);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    PhysicsWorld::Current().OverlapPoint(point, MaskFilter(layerMask), out, 1);
    return First(out);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                                                size_t maxHits) {
    std::vector<RaycastHit2D> out;
    PhysicsWorld::Current().Raycast(origin, direction, distance, MaskFilter(layerMask), out, maxHits);
    return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    std::vector<RaycastHit2D> out;
    PhysicsWorld::Current().Raycast(origin, direction, distance, MaskFilter(layerMask), out, 1);
    return out.empty() ? RaycastHit2D{} : out.front();
}

size_t Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                                  std::vector<Collider2D*>& results, size_t max) {
    return PhysicsWorld::Current().OverlapCollider(collider, filter, results, max);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    PhysicsWorld::Current().OverlapBox(center, size, angle, MaskFilter(layerMask), out, kUnlimited);
    return out;
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    PhysicsWorld::Current().OverlapBox(center, size, angle, MaskFilter(layerMask), out, 1);
    return First(out);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    PhysicsWorld::Current().OverlapCircle(center, radius, MaskFilter(layerMask), out, kUnlimited);
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    PhysicsWorld::Current().OverlapCircle(center, radius, MaskFilter(layerMask), out, 1);
    return First(out);
}

} // namespace engine
