#pragma once

#include "engine/base/Vector2.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider2D;

// The queries game code uses, on PhysicsWorld::Current(). Mask-only queries find trigger
// colliders when the world's queriesHitTriggers says so. Orders as PhysicsWorld documents:
// ascending instance id for point and overlap queries, nearest first for rays.
class Physics2D {
public:
    static constexpr uint32_t kAllLayers = ContactFilter2D::kAllLayers;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = kAllLayers);
    // The first of OverlapPointAll's order, or nullptr.
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kAllLayers);

    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                uint32_t layerMask = kAllLayers, size_t maxHits = 25);
    // The nearest hit; empty (false) when there is none.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                uint32_t layerMask = kAllLayers);

    static size_t OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                                  std::vector<Collider2D*>& results, size_t max);

    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                  uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius, uint32_t layerMask = kAllLayers);
};

} // namespace engine
