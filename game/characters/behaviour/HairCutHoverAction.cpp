#include "game/characters/behaviour/HairCutHoverAction.h"

#include "engine/base/Clock.h"
#include "game/characters/behaviour/CharacterHead.h"

#include <algorithm>

namespace wobo {

bool HairCutHoverAction::OnEnter(IObject* /*interactee*/, IEntity* /*interactor*/) {
    timer = 0.0f;
    return true;
}

bool HairCutHoverAction::OnHover(IObject* /*interactee*/, IEntity* interactor) {
    auto* head = dynamic_cast<CharacterHead*>(interactor);
    if (!head || !(snipInterval > 0.0f))
        return true;
    timer += engine::Time::deltaTime();
    // One snip a frame at most, however long the frame was.
    if (timer < snipInterval)
        return true;
    timer = std::min(timer - snipInterval, snipInterval);
    if (head->HairLength() > shortestLength)
        head->CutHair(std::max(shortestLength, head->HairLength() - snipLength));
    return true;
}

void HairCutHoverAction::OnExit(IObject* /*interactee*/, IEntity* /*interactor*/) {
    timer = 0.0f;
}

} // namespace wobo
