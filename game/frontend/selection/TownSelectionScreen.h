#pragma once

#include "engine/object/Component.h"

namespace wobo {

// The town map's screen; only its building edit mode exists yet.
class TownSelectionScreen : public engine::Component {
public:
    bool editMode = false;

    void ToggleBuildingsEditMode() { editMode = !editMode; }
};

} // namespace wobo
