#pragma once

#include "game/world/objects/IOChair.h"

namespace engine {
class AudioSource;
class Transform;
} // namespace engine

namespace wobo {

// A seat that plays its seat animation while something sits on it, and may carry the seated object on
// a moving part of its own.
class IOAnimatedChair : public IOChair {
public:
    engine::Ref<engine::Transform> parentTransform;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> audioS;

    IOAnimatedChair() = default;
    IOAnimatedChair(const IOAnimatedChair& other)
        : IOChair(other), parentTransform(other.parentTransform), anim(other.anim), audioS(other.audioS) {}

    void Init() override;
    void OnObjectPlaced(IObject* interactee) override;
    void OnChildRemoved(IEntity* removed) override;
};

} // namespace wobo
