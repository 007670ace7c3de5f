/*
 * Wraps a person's sleep in a change of touch shape, which is fitted to the bed on entry and put
 * back on exit.
 */
#include "game/characters/states/CharacterStateSleep.h"

#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/characters/states/BedTouchShape.h"

namespace wobo {

void CharacterStateSleep::OnEnter(IState* prevState) {
    CharacterBehaviour* person = character.Get();
    // Must come before the base OnEnter, which takes the sleeping shape; read afterwards, that
    // shape would be what Restore puts back.
    BedTouchShape::Remember(person, originalOffset, originalSize);
    CharacterState::OnEnter(prevState);
    BedTouchShape::FitToBed(person, person ? person->GetCurrentBed() : nullptr, verticalCollider.Get(),
                            touchCollider.Get());
}

void CharacterStateSleep::OnExit(IState* nextState) {
    CharacterState::OnExit(nextState);
    BedTouchShape::Restore(character.Get(), originalOffset, originalSize);
}

} // namespace wobo
