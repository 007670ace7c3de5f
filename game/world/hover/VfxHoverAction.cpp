/*
 * Plays particles for a tool, either matched to the kind it hovers or for as long as it is held.
 * VfxHoverAction builds its copies in AddData, picks one by the entity's id on enter, and
 * remembers it in currentVfx so that exit stops the same one. OnSelectVfxAction ignores hovering
 * and follows the tool's select and release events.
 */
#include "game/world/hover/VfxHoverAction.h"

#include "game/world/hover/IOHover.h"
#include "game/world/roles/IHoldingHand.h"
#include "game/world/roles/IStyledHead.h"

namespace wobo {

void VfxHoverAction::AddData(HoverID entityID) {
    vfxData = BuildHoverParticles(*this, iSystem.Get(), entityID, particleSpawnPos);
}

bool VfxHoverAction::OnEnter(IObject* interactee, IEntity* interactor) {
    const auto found = interactor ? vfxData.find(interactor->id) : vfxData.end();
    if (found == vfxData.end()) {
        // Cleared so that a following OnExit does not act on the particle of an earlier entity.
        currentVfx = nullptr;
        return false;
    }
    currentVfx = found->second;
    engine::ParticleSystem* vfx = currentVfx.Get();
    // A listed kind without a particle still accepts the hover, so the tool's other actions can
    // run.
    if (!vfx)
        return true;
    if (auto* head = dynamic_cast<IStyledHead*>(interactor)) {
        if (interactee && interactee->id == ID::SCISSOR) {
            // White clippings would not show on the floor or over white hair.
            const engine::Color hair = head->HairColor();
            // Brown hair gives brown clippings, while pure white hair gives black ones; the match
            // is exact, so an off-white keeps its own colour.
            vfx->startColor = hair == engine::Color::white() ? engine::Color::black() : hair;
        }
        if (changeColorOverLife)
            vfx->colorOverLifetime = colorGradient;
    }
    vfx->Play();
    return true;
}

void VfxHoverAction::OnExit(IObject* /*interactee*/, IEntity* /*interactor*/) {
    if (engine::ParticleSystem* vfx = currentVfx.Get())
        vfx->Stop();
}

void OnSelectVfxAction::Init(InteractiveSystem* interactiveSystem, IOHover* hoverObject) {
    HoverAction::Init(interactiveSystem, hoverObject);
    if (!hoverObject)
        return;
    hoverObject->OnAfterEntitySelect.Add(this, [this](IEntity*) {
        if (engine::ParticleSystem* vfx = vfxEffect.Get())
            vfx->Play();
    });
    // The after-release event carries the new holder, which is what lets a drop into a hand keep
    // the particle playing.
    hoverObject->OnAfterEntityReleased.Add(this, [this](IEntity* holder) {
        if (playOnCharacterHand && dynamic_cast<IHoldingHand*>(holder))
            return;
        if (engine::ParticleSystem* vfx = vfxEffect.Get())
            vfx->Stop();
    });
}

} // namespace wobo
