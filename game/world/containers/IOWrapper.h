#pragma once

#include "game/world/objects/IObject.h"

namespace wobo {

// A piece of furniture that wraps the entities it is made of; a wrapper's name and template stand for
// what it holds.
class IOWrapper : public IObject {
public:
    // Shelves and table tops take it only when set.
    bool handleByTable = false;
};

} // namespace wobo
