/*
 * Turns away body wear not marked as pregnancy clothing, or not a BodyWear at all, and leaves
 * every other drop to CharacterBehaviour.
 */
#include "game/characters/behaviour/PregnantCharacter.h"

#include "game/characters/wear/BodyWear.h"

namespace wobo {

bool PregnantCharacter::OnHandleInteractee(IObject* interactee) {
    if (interactee && interactee->id == ID::BODY_WEAR) {
        auto* clothes = dynamic_cast<BodyWear*>(interactee);
        if (!clothes || !clothes->isPregnantCloth)
            return false;
    }
    return CharacterBehaviour::OnHandleInteractee(interactee);
}

} // namespace wobo
