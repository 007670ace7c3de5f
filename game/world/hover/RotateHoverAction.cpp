/*
 * Turns tools in two ways: one action tilts the hovering tool itself, the other turns its own
 * object for as long as the tool is held. The first is driven by enter and exit calls, the second
 * by the tool's select and release events, with a tween and a drip particle that follow each
 * other.
 */
#include "game/world/hover/RotateHoverAction.h"

#include "engine/anim/Tweens.h"
#include "game/world/hover/IOHover.h"

#include <utility>

namespace wobo {

void RotateHoverAction::Init(InteractiveSystem* interactiveSystem, IOHover* hoverObject) {
    HoverAction::Init(interactiveSystem, hoverObject);
    // The quaternions are derived here once, so a later change to fromRotate or toRotate needs
    // another Init to take effect.
    fromRotation = engine::Quaternion::EulerZ(fromRotate);
    toRotation = engine::Quaternion::EulerZ(toRotate);
}

bool RotateHoverAction::OnEnter(IObject* interactee, IEntity* /*interactor*/) {
    RotateEntity(interactee, toRotation);
    return true;
}

void RotateHoverAction::OnExit(IObject* interactee, IEntity* /*interactor*/) {
    RotateEntity(interactee, fromRotation);
}

void RotateHoverAction::RotateEntity(IObject* entity, engine::Quaternion rotation) {
    if (entity)
        entity->SetLocalRotationLerped(rotation);
}

void RotateOnSelectHoverAction::Init(InteractiveSystem* interactiveSystem, IOHover* hoverObject) {
    HoverAction::Init(interactiveSystem, hoverObject);
    if (!hoverObject)
        return;
    hoverObject->OnAfterEntitySelect.Add(this, [this](IEntity*) {
        if (engine::ParticleSystem* vfx = vfx_effect.Get())
            vfx->startColor = dripColor;
        // The handle is emptied before the old tween is killed, so turn_ no longer refers to it
        // and two turns cannot compete for one transform.
        std::exchange(turn_, {}).Kill();
        // The drip starts only when the half-second turn completes; a tool dropped after 0.2
        // seconds has its tween killed below and is not meant to drip.
        turn_ = engine::Tweens::LocalRotate(transform(), toRotate, 0.5f).OnComplete([this] {
            turn_ = {};
            if (engine::ParticleSystem* vfx = vfx_effect.Get())
                vfx->Play();
        });
    });
    hoverObject->OnBeforeEntityReleased.Add(this, [this](IEntity*) {
        std::exchange(turn_, {}).Kill();
        if (engine::ParticleSystem* vfx = vfx_effect.Get())
            vfx->Stop();
        transform()->SetRotation(engine::Quaternion::identity());
    });
}

} // namespace wobo
