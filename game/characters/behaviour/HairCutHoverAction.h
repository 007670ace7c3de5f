#pragma once

#include "game/world/hover/HoverAction.h"

namespace wobo {

// Scissors: held over a head, they take snipLength of the hair's length off every snipInterval seconds,
// down to shortestLength. The cut lasts the visit, as a spray's colour does.
class HairCutHoverAction : public HoverAction {
public:
    float snipInterval = 0.25f;
    float snipLength = 0.1f;
    float shortestLength = 0.6f;
    float timer = 0.0f;

    HairCutHoverAction() = default;
    HairCutHoverAction(const HairCutHoverAction& other)
        : HoverAction(other), snipInterval(other.snipInterval), snipLength(other.snipLength),
          shortestLength(other.shortestLength) {}

    bool OnEnter(IObject* interactee, IEntity* interactor) override;
    bool OnHover(IObject* interactee, IEntity* interactor) override;
    void OnExit(IObject* interactee, IEntity* interactor) override;
};

} // namespace wobo
