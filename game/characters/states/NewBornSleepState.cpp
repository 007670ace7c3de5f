/*
 * Keeps a newborn's touch shape in step with its sleep: fitted to the bed on entry, put back on
 * exit.
 */
#include "game/characters/states/NewBornSleepState.h"

#include "game/characters/babies/BabyCharacter.h"
#include "game/characters/states/BedTouchShape.h"

namespace wobo {

void NewBornSleepState::OnEnter(IState* prevState) {
    BabyCharacter* baby = character.Get();
    // Reads the shape while it is still the standing one; the base OnEnter below replaces it.
    BedTouchShape::Remember(baby, originalOffset, originalSize);
    NewBornState::OnEnter(prevState);
    BedTouchShape::FitToBed(baby, baby ? baby->GetCurrentBed() : nullptr, verticalCollider.Get(), touchCollider.Get());
}

void NewBornSleepState::OnExit(IState* nextState) {
    NewBornState::OnExit(nextState);
    BedTouchShape::Restore(character.Get(), originalOffset, originalSize);
}

} // namespace wobo
