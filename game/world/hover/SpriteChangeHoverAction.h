#pragma once

#include "game/world/hover/HoverAction.h"

namespace wobo {

// A knife over food cuts it; a chisel over a sculpture shapes it one stage every timeToChangeSprite
// seconds, and lets go after the last stage.
class SpriteChangeHoverAction : public HoverAction {
public:
    float timeToChangeSprite = 1.0f;
    float timer = 0.0f;

    SpriteChangeHoverAction() = default;
    SpriteChangeHoverAction(const SpriteChangeHoverAction& other)
        : HoverAction(other), timeToChangeSprite(other.timeToChangeSprite) {}

    bool OnEnter(IObject* interactee, IEntity* interactor) override;
    bool OnHover(IObject* interactee, IEntity* interactor) override;
    void OnExit(IObject* interactee, IEntity* interactor) override;
};

} // namespace wobo
