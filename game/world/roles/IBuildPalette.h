#pragma once

#include "game/core/game/State.h"

namespace wobo {

class IEntity;

// The room's build palette as a dragged object sees it: the object hides it on reaching its left edge,
// and the release shows it again when it showed before the drag.
class IBuildPalette {
public:
    // How build mode finds a room's palette; none until it is installed.
    using Finder = IBuildPalette* (*)(const IEntity& entity);

    // The build palette of the entity's room, in either mode; none outside a room.
    static IBuildPalette* Of(const IEntity& entity);
    static void SetFinder(Finder finder);

    virtual ~IBuildPalette() = default;

    virtual State Showing() const = 0;
    virtual State ShownBeforeDrag() const = 0;
    virtual void TogglePalette(State newState) = 0;
    virtual float PaletteLeft() const = 0;
};

} // namespace wobo
