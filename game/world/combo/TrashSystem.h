#pragma once

#include "engine/object/Ref.h"
#include "game/world/objects/IEntity.h"

#include <vector>

namespace wobo {

class IObject;

// The room's hidden trash: what a recipe used up is kept here, switched off, until the room goes.
// It stands outside the room's saved objects, so nothing in it is written.
class TrashSystem : public IEntity {
public:
    std::vector<engine::Ref<IObject>> list;

    void Init() override;
    void Dump(IObject* object);
    // Dumps into the trash; without one the object is only switched off.
    static void DumpInto(TrashSystem* trash, IObject* object);
};

} // namespace wobo
