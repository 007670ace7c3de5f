#include "game/world/objects/EntitiesBelow.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/objects/IObject.h"

#include <cmath>
#include <utility>

namespace wobo {

namespace {
// Box tops at one height come out of the ray a rounding apart.
constexpr float kSameDistance = 1e-4f;
} // namespace

std::vector<EntityBelow> EntitiesBelow(const InteractiveSystem& room, engine::Vector2 from, uint32_t layerMask,
                                       std::size_t maxHits, const IObject* dropped) {
    std::vector<EntityBelow> below;
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::RaycastAll(from, {0.0f, -1.0f}, engine::Physics2D::kInfinity, layerMask, maxHits)) {
        if (!hit.collider)
            continue;
        IEntity* entity = room.GetIEntityByInstanceId(hit.collider->GetInstanceID());
        if (!entity || entity == dropped || (dropped && entity->transform()->IsChildOf(dropped->transform())))
            continue;
        below.push_back({entity, hit});
    }
    // Hits come nearest first: a part met level with its whole moves up in front of it.
    for (std::size_t i = 1; i < below.size(); ++i)
        for (std::size_t j = i; j > 0; --j) {
            const EntityBelow& whole = below[j - 1];
            const EntityBelow& part = below[j];
            if (std::fabs(part.hit.distance - whole.hit.distance) > kSameDistance || part.entity == whole.entity ||
                !part.entity->transform()->IsChildOf(whole.entity->transform()))
                break;
            std::swap(below[j - 1], below[j]);
        }
    return below;
}

} // namespace wobo
