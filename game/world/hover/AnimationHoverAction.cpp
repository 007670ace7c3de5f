/*
 * Plays one animation when an object starts hovering over an entity and another when it leaves.
 * The first action remembers the entity so that AnimationCallback can hit it; the second plays a
 * particle effect chosen by the entity's id, for which AddData must have filled vfxData.
 */
#include "game/world/hover/AnimationHoverAction.h"

#include "engine/object/GameObject.h"
#include "game/world/objects/IEntity.h"
#include "game/world/roles/IHitTarget.h"

namespace wobo {

namespace {
void PlayState(engine::Animator* animator, const char* state) {
    if (animator)
        animator->Play(state, 0, 0.0f);
}
} // namespace

bool AnimationHoverAction::OnEnter(IObject* /*interactee*/, IEntity* interactor) {
    PlayState(animator.Get(), "anim1");
    currInteractor = interactor;
    return true;
}

void AnimationHoverAction::OnExit(IObject* /*interactee*/, IEntity* /*interactor*/) {
    PlayState(animator.Get(), "anim0");
    currInteractor = nullptr;
}

void AnimationHoverAction::AnimationCallback() {
    // OnExit empties the reference, so a callback arriving after it hits nothing, as does one for
    // an entity that is no IHitTarget.
    if (auto* target = dynamic_cast<IHitTarget*>(currInteractor.Get()))
        target->GetHit();
}

void AnimationVfxHoverAction::AddData(HoverID entityID) {
    if (!animator)
        animator = GetComponent<engine::Animator>();
    vfxData = BuildHoverParticles(*this, iSystem.Get(), entityID, particleSpawnPos);
}

bool AnimationVfxHoverAction::OnEnter(IObject* /*interactee*/, IEntity* interactor) {
    const auto found = interactor ? vfxData.find(interactor->id) : vfxData.end();
    // An unknown id empties currentVfx, so OnExit cannot stop an effect left from an earlier
    // entity. The animation plays even then, though the result is false.
    currentVfx = found != vfxData.end() ? found->second : engine::Ref<engine::ParticleSystem>();
    PlayState(animator.Get(), "anim1");
    if (engine::ParticleSystem* vfx = currentVfx.Get())
        vfx->Play();
    return found != vfxData.end();
}

void AnimationVfxHoverAction::OnExit(IObject* /*interactee*/, IEntity* /*interactor*/) {
    PlayState(animator.Get(), "anim0");
    if (engine::ParticleSystem* vfx = currentVfx.Get())
        vfx->Stop();
}

} // namespace wobo
