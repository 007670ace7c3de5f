#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/base/Color.h"
#include "engine/base/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/hover/HoverAction.h"

namespace wobo {

// Tilts the tool to toRotate while it is over something and back to fromRotate after.
class RotateHoverAction : public HoverAction {
public:
    float fromRotate = 0.0f;
    float toRotate = 0.0f;
    engine::Quaternion fromRotation = engine::Quaternion::identity();
    engine::Quaternion toRotation = engine::Quaternion::identity();

    RotateHoverAction() = default;
    RotateHoverAction(const RotateHoverAction& other)
        : HoverAction(other), fromRotate(other.fromRotate), toRotate(other.toRotate) {}

    void Init(InteractiveSystem* interactiveSystem, IOHover* hoverObject) override;
    bool OnEnter(IObject* interactee, IEntity* interactor) override;
    bool OnHover(IObject* /*interactee*/, IEntity* /*interactor*/) override { return true; }
    void OnExit(IObject* interactee, IEntity* interactor) override;
    void RotateEntity(IObject* entity, engine::Quaternion rotation);
};

// Turns its own object (a bottle's neck, a watering can) while the tool is held and drips meanwhile.
class RotateOnSelectHoverAction : public HoverAction {
public:
    float toRotate = 0.0f;
    engine::Color dripColor = engine::Color::white();
    engine::Ref<engine::ParticleSystem> vfx_effect;

    RotateOnSelectHoverAction() = default;
    RotateOnSelectHoverAction(const RotateOnSelectHoverAction& other)
        : HoverAction(other), toRotate(other.toRotate), dripColor(other.dripColor), vfx_effect(other.vfx_effect) {}

    void Init(InteractiveSystem* interactiveSystem, IOHover* hoverObject) override;
    bool OnEnter(IObject* /*interactee*/, IEntity* /*interactor*/) override { return true; }
    bool OnHover(IObject* /*interactee*/, IEntity* /*interactor*/) override { return true; }
    void OnExit(IObject* /*interactee*/, IEntity* /*interactor*/) override {}

private:
    engine::TweenHandle turn_;
};

} // namespace wobo
