/*
 * Stores the system and the tool that derived actions read later through iSystem and hoverEntity.
 */
#include "game/world/hover/HoverAction.h"

#include "game/world/room/InteractiveSystem.h"
#include "game/world/hover/IOHover.h"

namespace wobo {

void HoverAction::Init(InteractiveSystem* interactiveSystem, IOHover* hoverObject) {
    iSystem = interactiveSystem;
    hoverEntity = hoverObject;
}

} // namespace wobo
