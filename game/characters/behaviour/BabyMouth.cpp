#include "game/characters/behaviour/BabyMouth.h"

#include "game/characters/behaviour/PaletteObject.h"
#include "game/world/objects/IEBed.h"
#include "game/world/objects/IOEatable.h"

namespace wobo {

bool BabyMouth::IsOwnerUnableToEat() const {
    const PaletteObject* owner = character.Get();
    return !owner || dynamic_cast<const IEBed*>(owner->Parent()) != nullptr;
}

bool BabyMouth::OnHandleInteractee(IObject* interactee) {
    auto* food = dynamic_cast<IOEatable*>(interactee);
    if (!food || IsOwnerUnableToEat())
        return false;
    MoveFoodToMouth(*food);
    food->SetLocalScaleLerped({0.0f, 0.0f, 0.0f});
    PlayEatingEffect(food->EatableColor());
    return true;
}

} // namespace wobo
