/*
 * Eats the food dropped on a scenery animal and refuses other drops.
 */
#include "game/characters/pets/SimplePetMouth.h"

#include "game/characters/behaviour/Bite.h"
#include "game/world/objects/IOEatable.h"

namespace wobo {

void SimplePetMouth::Init() {
    id = ID::SIMPLE_PET_MOUTH;
}

bool SimplePetMouth::OnHandleInteractee(IObject* interactee) {
    auto* food = dynamic_cast<IOEatable*>(interactee);
    if (!food)
        return false;
    const engine::Vector3 own = transform()->position();
    // The offset is added along the world axes: at (2, 1) with petMouthPos (0.5, 0.3) the food
    // goes to (2.5, 1.3), however the entity is turned or scaled.
    Bite::EatFood(*food, {own.x + petMouthPos.x, own.y + petMouthPos.y, own.z - Bite::kEatDepth});
    PlayEatingEffect(food->EatableColor());
    return true;
}

void SimplePetMouth::PlayEatingEffect(engine::Color color) {
    Bite::PlayEffect(*this, eatingAudio, eatingEffect.Get(), color, {petMouthPos.x, petMouthPos.y, 0.0f});
}

} // namespace wobo
