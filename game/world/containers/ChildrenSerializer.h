#pragma once

#include "game/world/objects/IEntity.h"

namespace wobo {

// A plain grouping node: the room saves the objects under it in its own item list, as if they lay
// directly under the room.
class ChildrenSerializer : public IEntity {
public:
    // Known before the room initialises it, so a save that runs first still looks inside.
    ChildrenSerializer() { id = ID::CHILDREN_SERIALIZER; }
    void Init() override { id = ID::CHILDREN_SERIALIZER; }
};

} // namespace wobo
