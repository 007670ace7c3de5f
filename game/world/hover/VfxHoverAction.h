#pragma once

#include "engine/base/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/hover/HoverAction.h"
#include "game/world/hover/HoverParticles.h"

namespace wobo {

// Over each kind of the hover table, that kind's particle; scissors over hair drop clippings of the
// hair's colour.
class VfxHoverAction : public HoverAction {
public:
    engine::Vector3 particleSpawnPos;
    bool changeColorOverLife = false;
    engine::ParticleGradient colorGradient;
    HoverVfxTable vfxData;
    engine::Ref<engine::ParticleSystem> currentVfx;

    VfxHoverAction() = default;
    VfxHoverAction(const VfxHoverAction& other)
        : HoverAction(other), particleSpawnPos(other.particleSpawnPos), changeColorOverLife(other.changeColorOverLife),
          colorGradient(other.colorGradient) {}

    void AddData(HoverID entityID) override;
    bool OnEnter(IObject* interactee, IEntity* interactor) override;
    bool OnHover(IObject* /*interactee*/, IEntity* /*interactor*/) override { return true; }
    void OnExit(IObject* interactee, IEntity* interactor) override;
};

// A particle that plays while the tool is held, and on in a character's hand when so set.
class OnSelectVfxAction : public HoverAction {
public:
    engine::Ref<engine::ParticleSystem> vfxEffect;
    bool playOnCharacterHand = false;

    OnSelectVfxAction() = default;
    OnSelectVfxAction(const OnSelectVfxAction& other)
        : HoverAction(other), vfxEffect(other.vfxEffect), playOnCharacterHand(other.playOnCharacterHand) {}

    void Init(InteractiveSystem* interactiveSystem, IOHover* hoverObject) override;
    bool OnEnter(IObject* /*interactee*/, IEntity* /*interactor*/) override { return true; }
    bool OnHover(IObject* /*interactee*/, IEntity* /*interactor*/) override { return true; }
    void OnExit(IObject* /*interactee*/, IEntity* /*interactor*/) override {}
};

} // namespace wobo
