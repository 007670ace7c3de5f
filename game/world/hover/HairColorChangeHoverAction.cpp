/*
 * Tints hair gradually while a spray is held over a head, and swaps the tool's reach shape as it
 * is picked up and put down. OnEnter records the hair's colour, OnHover blends from it toward
 * endColor as timer grows, and OnExit resets timer for the next head.
 */
#include "game/world/hover/HairColorChangeHoverAction.h"

#include "engine/base/Clock.h"
#include "engine/base/Mathf.h"
#include "game/world/hover/IOHover.h"
#include "game/world/roles/IStyledHead.h"

namespace wobo {

void HairColorChangeHoverAction::Init(InteractiveSystem* interactiveSystem, IOHover* hoverObject) {
    HoverAction::Init(interactiveSystem, hoverObject);
    if (!hoverObject)
        return;
    // The shape goes in before the selection itself, so IOHover::IsOverlapAABB already measures
    // the spray's reach once the tool is held.
    hoverObject->OnBeforeEntitySelect.Add(this, [this](IEntity*) {
        IOHover* tool = hoverEntity.Get();
        engine::Collider2D* reach = hoverCollider.Get();
        if (tool && reach)
            if (engine::Collider2D* interactee = tool->InteracteeCollider())
                interactee->CopyShapeFrom(*reach);
    });
    hoverObject->OnBeforeEntityReleased.Add(this, [this](IEntity*) {
        IOHover* tool = hoverEntity.Get();
        engine::Collider2D* body = tool ? tool->MainCollider() : nullptr;
        if (body)
            if (engine::Collider2D* interactee = tool->InteracteeCollider())
                interactee->CopyShapeFrom(*body);
    });
}

bool HairColorChangeHoverAction::OnEnter(IObject* /*interactee*/, IEntity* interactor) {
    if (auto* head = dynamic_cast<IStyledHead*>(interactor))
        startColor = head->HairColor();
    return true;
}

bool HairColorChangeHoverAction::OnHover(IObject* /*interactee*/, IEntity* interactor) {
    if (auto* head = dynamic_cast<IStyledHead*>(interactor)) {
        // With the default changeSpeed of 0.75, timer passes 1 after about 1.33 seconds; the clamp
        // then holds the hair at endColor however long the spray stays.
        timer += engine::Time::deltaTime() * changeSpeed;
        head->ChangeHairColor(engine::Color::Lerp(startColor, endColor, engine::Mathf::Clamp01(timer)));
    }
    return true;
}

void HairColorChangeHoverAction::OnExit(IObject* /*interactee*/, IEntity* /*interactor*/) {
    timer = 0.0f;
}

} // namespace wobo
