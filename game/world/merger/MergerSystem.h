#pragma once

#include "engine/object/Component.h"

namespace wobo {

class IEntity;
class IObject;

// The room's merges of two objects by their merge kinds. This form merges nothing; the merge table
// replaces it by overriding OnMergerSystem.
class MergerSystem : public engine::Component {
public:
    // The merged result, or null when the two do not merge.
    virtual IEntity* OnMergerSystem(IObject* /*interactee*/, IEntity* /*interactor*/) { return nullptr; }
};

} // namespace wobo
