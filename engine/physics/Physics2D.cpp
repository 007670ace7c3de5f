/*
 * Forwards each static query to the current PhysicsWorld, which does the syncing, testing and
 * sorting. Mask queries first become a ContactFilter2D through MaskFilter. The single-result forms
 * run the same world query with a limit of 1, and without a current world every query comes back
 * empty, null or 0.
 */
#include "engine/physics/Physics2D.h"

#include "engine/base/Precondition.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// The world takes the smaller of this and the number found, so the largest size_t cuts nothing
// off.
constexpr size_t kUnlimited = static_cast<size_t>(-1);

PhysicsWorld* World() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // The null is still returned after the check, so each caller tests the pointer before using
    // it.
    Expect(world != nullptr, "a physics world (an engine) for the query");
    return world;
}

ContactFilter2D MaskFilter(const PhysicsWorld& world, uint32_t layerMask) {
    // queriesHitTriggers is read for each query, so a change applies from the next one on.
    return ContactFilter2D::ForMask(layerMask, world.queriesHitTriggers);
}

Collider2D* First(const std::vector<Collider2D*>& found) {
    return found.empty() ? nullptr : found.front();
}

} // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld* world = World())
        world->OverlapPoint(point, MaskFilter(*world, layerMask), out, kUnlimited);
    return out;
}

// The limit is applied after the world has sorted all matches, so this gives the lowest instance
// id, not whichever collider the tree happened to reach first.
Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld* world = World())
        world->OverlapPoint(point, MaskFilter(*world, layerMask), out, 1);
    return First(out);
}

// When more than maxHits colliders are struck, the nearest ones are kept, because the cut follows
// the sort by distance.
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                                                size_t maxHits) {
    std::vector<RaycastHit2D> out;
    if (PhysicsWorld* world = World())
        world->Raycast(origin, direction, distance, MaskFilter(*world, layerMask), out, maxHits);
    return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    std::vector<RaycastHit2D> out;
    if (PhysicsWorld* world = World())
        world->Raycast(origin, direction, distance, MaskFilter(*world, layerMask), out, 1);
    return out.empty() ? RaycastHit2D{} : out.front();
}

// The caller's filter is used as it is, so here useTriggers decides about triggers and
// queriesHitTriggers has no say.
size_t Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                                  std::vector<Collider2D*>& results, size_t max) {
    PhysicsWorld* world = World();
    return world ? world->OverlapCollider(collider, filter, results, max) : 0;
}

// The angle is in degrees, counter-clockwise. A size with a zero component has no area and finds
// nothing.
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld* world = World())
        world->OverlapBox(center, size, angle, MaskFilter(*world, layerMask), out, kUnlimited);
    return out;
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld* world = World())
        world->OverlapBox(center, size, angle, MaskFilter(*world, layerMask), out, 1);
    return First(out);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld* world = World())
        world->OverlapCircle(center, radius, MaskFilter(*world, layerMask), out, kUnlimited);
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld* world = World())
        world->OverlapCircle(center, radius, MaskFilter(*world, layerMask), out, 1);
    return First(out);
}

} // namespace engine
