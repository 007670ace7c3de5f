#pragma once

#include "game/core/game/CharacterType.h"

namespace wobo {

// A character of the character palette (a person, a newborn or a pet) as the room's objects tell it
// apart: by its family. An obstruct area pushes it out by a narrower margin than a thing.
class IPaletteCharacter {
public:
    virtual ~IPaletteCharacter() = default;

    virtual CharacterType GetCharacterType() const = 0;
};

} // namespace wobo
