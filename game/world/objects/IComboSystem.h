#pragma once

#include "engine/object/Component.h"

namespace wobo {

class IEntity;
class IObject;

// The room's combinations of two objects. This form knows none; the room's own combination table
// replaces it by overriding HandleCombination.
class IComboSystem : public engine::Component {
public:
    // True when the two were combined (and consumed or changed); false leaves both untouched.
    virtual bool HandleCombination(IObject* /*interactee*/, IEntity* /*interactor*/) { return false; }
};

} // namespace wobo
