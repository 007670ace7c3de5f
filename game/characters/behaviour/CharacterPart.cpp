/*
 * Binds a part to its character and moves it into that character's room, or clears both for a null
 * owner.
 */
#include "game/characters/behaviour/CharacterPart.h"

#include "game/characters/behaviour/PaletteObject.h"

namespace wobo {

void CharacterPart::ReInitialize(PaletteObject* owner) {
    character = owner;
    SetISystem(owner ? owner->OwnSystem() : nullptr);
}

PaletteObject* CharacterPart::Character() const {
    return character.Get();
}

} // namespace wobo
