#pragma once

#include "game/world/objects/IObject.h"

namespace wobo {

// A character that can stand in a room and sit in the character palette. People, babies and pets
// derive from it when they come; the room only keeps them in its character list.
class PaletteObject : public IObject {};

} // namespace wobo
