/*
 * Feeds a pet with what is dropped on its mouth: a drop is refused while the pet has a bed or is
 * in the palette, else food is eaten at the mouth and the effect takes its colour.
 */
#include "game/characters/pets/PetMouth.h"

#include "engine/object/GameObject.h"
#include "game/characters/behaviour/Bite.h"
#include "game/characters/pets/PetBehaviouir.h"
#include "game/world/objects/IOEatable.h"

namespace wobo {

void PetMouth::Init() {
    id = ID::CHARACTER_MOUTH;
}

bool PetMouth::OnHandleInteractee(IObject* interactee) {
    // A mouth bound to no PetBehaviouir skips this check and eats.
    auto* owner = dynamic_cast<PetBehaviouir*>(pet.Get());
    if (owner && (owner->GetCurrentBed() || owner->inPalette))
        return false;
    auto* food = dynamic_cast<IOEatable*>(interactee);
    if (!food)
        return false;
    engine::Vector3 at = transform()->position();
    at.z -= Bite::kEatDepth;
    Bite::EatFood(*food, at);
    PlayEatingEffect(food->EatableColor());
    return true;
}

void PetMouth::PlayEatingEffect(engine::Color color) {
    Bite::PlayEffect(*this, eatingAudio, eatingEffect.Get(), color, {0.0f, 0.0f, 0.0f});
}

} // namespace wobo
