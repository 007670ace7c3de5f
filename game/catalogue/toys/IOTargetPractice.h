#pragma once

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/objects/IOSimple.h"
#include "game/world/roles/IHitTarget.h"

namespace wobo {

// A target a tool can hit: it shakes ("anim1") and shows its hit effect.
class IOTargetPractice : public IOSimple, public IHitTarget {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ParticleSystem> hitEffect;

    IOTargetPractice() = default;
    IOTargetPractice(const IOTargetPractice& other)
        : IOSimple(other), animator(other.animator), hitEffect(other.hitEffect) {}

    void Init() override;
    void GetHit() override;
};

} // namespace wobo
