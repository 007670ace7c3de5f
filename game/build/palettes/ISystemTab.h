#pragma once

#include "engine/object/Ref.h"

#include <vector>

namespace wobo {

class PaletteObject;

// A room's list of the characters standing in it, kept in "SystemTabs.json".
class ISystemTab {
public:
    virtual ~ISystemTab() = default;
    // Places the room's characters and gives them in order.
    virtual std::vector<engine::Ref<PaletteObject>> ApplyPlacement() = 0;
    virtual void SaveObjectData(PaletteObject* character) = 0;
};

} // namespace wobo
