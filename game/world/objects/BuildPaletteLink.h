#pragma once

#include "engine/object/Component.h"

namespace wobo {

// What a dragged simple object needs of the room's build palette: whether it showed before the drag,
// whether it shows now, and showing or hiding it. This form has no palette; the build palette
// derives from it and is found on the room.
class BuildPaletteLink : public engine::Component {
public:
    virtual bool WasVisibleBeforeDrag() const { return false; }
    virtual bool IsShowing() const { return false; }
    virtual void TogglePalette(bool /*visible*/) {}
};

} // namespace wobo
