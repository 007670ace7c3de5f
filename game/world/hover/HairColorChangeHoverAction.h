#pragma once

#include "engine/base/Color.h"
#include "engine/physics/Collider2D.h"
#include "game/world/hover/HoverAction.h"

namespace wobo {

// A hair spray: held over a head, the hair turns toward endColor at changeSpeed a second. While the
// spray is held its reach is hoverCollider's shape, not its body's.
class HairColorChangeHoverAction : public HoverAction {
public:
    engine::Color endColor = engine::Color::white();
    float changeSpeed = 0.75f;
    engine::Ref<engine::Collider2D> hoverCollider;
    engine::Color startColor = engine::Color::white();
    float timer = 0.0f;

    HairColorChangeHoverAction() = default;
    HairColorChangeHoverAction(const HairColorChangeHoverAction& other)
        : HoverAction(other), endColor(other.endColor), changeSpeed(other.changeSpeed),
          hoverCollider(other.hoverCollider) {}

    void Init(InteractiveSystem* interactiveSystem, IOHover* hoverObject) override;
    bool OnEnter(IObject* interactee, IEntity* interactor) override;
    bool OnHover(IObject* interactee, IEntity* interactor) override;
    void OnExit(IObject* interactee, IEntity* interactor) override;
};

} // namespace wobo
