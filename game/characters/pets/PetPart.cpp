#include "game/characters/pets/PetPart.h"

#include "game/characters/behaviour/PaletteObject.h"

namespace wobo {

void PetPart::ReInitialize(PaletteObject* character) {
    pet = character;
    InteractiveSystem* system = OwnSystem();
    // A part that has not joined a room yet goes where its pet is, else into the current scene's room.
    if (!system && character)
        system = character->OwnSystem();
    SetISystem(system ? system : ISystem());
}

PaletteObject* PetPart::Pet() const {
    return pet.Get();
}

} // namespace wobo
