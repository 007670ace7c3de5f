#pragma once

#include "engine/base/Color.h"
#include "engine/object/Ref.h"
#include "game/characters/pets/PetPart.h"

#include <string>

namespace engine {
class GameObject;
} // namespace engine

namespace wobo {

class IOEatable;

// A pet's mouth: eats the food dropped on it, unless the pet lies in a bed.
class PetMouth : public PetPart {
public:
    std::string eatingAudio;
    // An effect object kept switched off in the template; each bite plays a copy of it.
    engine::Ref<engine::GameObject> eatingEffect;

    PetMouth() = default;
    PetMouth(const PetMouth& other)
        : PetPart(other), eatingAudio(other.eatingAudio), eatingEffect(other.eatingEffect) {}

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    void PlayEatingEffect(engine::Color color);
};

} // namespace wobo
