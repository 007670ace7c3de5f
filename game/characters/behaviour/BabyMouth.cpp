/*
 * Refuses food when the mouth has no owner, when the owner is in the palette, or when the owner is
 * a baby with a current bed.
 */
#include "game/characters/behaviour/BabyMouth.h"

#include "game/characters/babies/BabyCharacter.h"

namespace wobo {

bool BabyMouth::IsOwnerUnableToEat() const {
    const PaletteObject* owner = character.Get();
    if (!owner || owner->inPalette)
        return true;
    const auto* baby = dynamic_cast<const BabyCharacter*>(owner);
    return baby && baby->GetCurrentBed() != nullptr;
}

} // namespace wobo
