#pragma once

#include "engine/anim/Animator.h"
#include "engine/base/Vector3.h"
#include "game/world/hover/HoverAction.h"
#include "game/world/hover/HoverParticles.h"

namespace wobo {

class IEntity;

// Plays the tool's "anim1" while it is over something and "anim0" when it leaves.
class AnimationHoverAction : public HoverAction {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<IEntity> currInteractor;

    AnimationHoverAction() = default;
    AnimationHoverAction(const AnimationHoverAction& other) : HoverAction(other), animator(other.animator) {}

    bool OnEnter(IObject* interactee, IEntity* interactor) override;
    bool OnHover(IObject* /*interactee*/, IEntity* /*interactor*/) override { return true; }
    void OnExit(IObject* interactee, IEntity* interactor) override;
    // Run by an animation event of the tool: a target it is over is hit.
    void AnimationCallback();
};

// The animation and, over each kind of the hover table, that kind's particle.
class AnimationVfxHoverAction : public HoverAction {
public:
    engine::Ref<engine::Animator> animator;
    engine::Vector3 particleSpawnPos;
    HoverVfxTable vfxData;
    engine::Ref<engine::ParticleSystem> currentVfx;

    AnimationVfxHoverAction() = default;
    AnimationVfxHoverAction(const AnimationVfxHoverAction& other)
        : HoverAction(other), animator(other.animator), particleSpawnPos(other.particleSpawnPos) {}

    void AddData(HoverID entityID) override;
    bool OnEnter(IObject* interactee, IEntity* interactor) override;
    bool OnHover(IObject* /*interactee*/, IEntity* /*interactor*/) override { return true; }
    void OnExit(IObject* interactee, IEntity* interactor) override;
};

} // namespace wobo
