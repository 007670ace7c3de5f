#pragma once

#include "engine/base/Vector2.h"
#include "engine/physics/RaycastHit2D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wobo {

class IEntity;
class IObject;
class InteractiveSystem;

// A registered entity a straight downward ray met, and where it met it.
struct EntityBelow {
    IEntity* entity = nullptr;
    engine::RaycastHit2D hit;
};

// The registered entities straight below `from`, nearest first, from at most maxHits colliders on the
// layers of layerMask; what `dropped` carries, and `dropped` itself, are left out. At an equal distance
// a part comes before the whole it belongs to (a counter's top before the counter whose box is flush
// with it): the physics world breaks such ties by instance id, which is no order a child can see.
std::vector<EntityBelow> EntitiesBelow(const InteractiveSystem& room, engine::Vector2 from, uint32_t layerMask,
                                       std::size_t maxHits, const IObject* dropped);

} // namespace wobo
