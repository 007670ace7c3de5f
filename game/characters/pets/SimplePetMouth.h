#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/object/Ref.h"
#include "game/world/objects/IEntity.h"

#include <string>

namespace engine {
class GameObject;
} // namespace engine

namespace wobo {

// A pet's mouth standing on its own in a room (an animal of the scenery): it always eats the food dropped
// on it, at its mouth point.
class SimplePetMouth : public IEntity {
public:
    std::string eatingAudio;
    engine::Ref<engine::GameObject> eatingEffect;
    // From the entity's own position to its mouth.
    engine::Vector2 petMouthPos;

    SimplePetMouth() = default;
    SimplePetMouth(const SimplePetMouth& other)
        : IEntity(other), eatingAudio(other.eatingAudio), eatingEffect(other.eatingEffect),
          petMouthPos(other.petMouthPos) {}

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    void PlayEatingEffect(engine::Color color);
};

} // namespace wobo
