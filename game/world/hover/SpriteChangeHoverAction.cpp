/*
 * Changes the look of food or a shapeable object under the tool, and refuses other entities on
 * enter. Food is asked to change on each hover call, while a sculpture waits for timer.
 */
#include "game/world/hover/SpriteChangeHoverAction.h"

#include "engine/base/Clock.h"
#include "game/world/objects/IOEatable.h"
#include "game/world/roles/IShapeable.h"

namespace wobo {

bool SpriteChangeHoverAction::OnEnter(IObject* /*interactee*/, IEntity* interactor) {
    return dynamic_cast<IOEatable*>(interactor) || dynamic_cast<IShapeable*>(interactor);
}

bool SpriteChangeHoverAction::OnHover(IObject* /*interactee*/, IEntity* interactor) {
    if (auto* food = dynamic_cast<IOEatable*>(interactor)) {
        food->ChangeSpriteOnStacked();
        return true;
    }
    if (auto* sculpture = dynamic_cast<IShapeable*>(interactor)) {
        timer += engine::Time::deltaTime();
        // With a limit of 1 second and 0.3-second frames, the change comes on the fourth frame, at
        // 1.2; the extra 0.2 is discarded. The result of ChangeSprite decides whether the hover
        // goes on.
        if (timer > timeToChangeSprite) {
            timer = 0.0f;
            return sculpture->ChangeSprite();
        }
        return true;
    }
    return false;
}

void SpriteChangeHoverAction::OnExit(IObject* /*interactee*/, IEntity* interactor) {
    if (dynamic_cast<IShapeable*>(interactor))
        timer = 0.0f;
}

} // namespace wobo
