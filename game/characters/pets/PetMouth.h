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
    static constexpr float kEatTime = 0.25f;
    static constexpr float kEatDepth = 0.5f;

    std::string eatingAudio;
    // An effect object kept switched off in the template; each bite plays a copy of it.
    engine::Ref<engine::GameObject> eatingEffect;

    PetMouth() = default;
    PetMouth(const PetMouth& other)
        : PetPart(other), eatingAudio(other.eatingAudio), eatingEffect(other.eatingEffect) {}

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    void PlayEatingEffect(engine::Color color);

    // Moves the food to the point, scales it away and lets it go from the room; shared with the
    // free-standing pet mouth.
    static void EatFood(IOEatable& food, engine::Vector3 at);
    // The bite's sound and a copy of the effect under the mouth at the local point, in the food's colour.
    static void PlayEffect(IEntity& mouth, const std::string& audio, engine::GameObject* effect, engine::Color color,
                           engine::Vector3 localAt);
};

} // namespace wobo
