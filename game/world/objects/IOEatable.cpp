#include "game/world/objects/IOEatable.h"

#include "game/characters/behaviour/CharacterMouth.h"

namespace wobo {

void IOEatable::Init() {
    IOStack::Init();
    id = ID::EATABLE;
    onReleaseFilter.AddInteractors({ID::CHARACTER_MOUTH, ID::SIMPLE_PLATE, ID::UTENSILS, ID::EATABLE,
                                    ID::SIMPLE_PET_MOUTH, ID::SANTA, ID::ANIMALOBJECT});
}

bool IOEatable::OnHoverEnter(IEntity* interactor) {
    if (auto* mouth = dynamic_cast<CharacterMouth*>(interactor)) {
        mouth->OpenMouth(this);
        return true;
    }
    return IOStack::OnHoverEnter(interactor);
}

void IOEatable::OnHoverExit(IEntity* interactor) {
    if (auto* mouth = dynamic_cast<CharacterMouth*>(interactor))
        mouth->CloseMouth(this);
    IOStack::OnHoverExit(interactor);
}

} // namespace wobo
