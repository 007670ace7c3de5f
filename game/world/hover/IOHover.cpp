/*
 * Runs a held tool's hover actions against the entities its kind may act on. Init loads the
 * permitted kinds from the hover table and gathers the actions; OnHoverEnter checks an entity
 * against those kinds, then the enter, hover and exit calls go to the actions in gathered order.
 * Picking up and dropping raise events around the base behaviour, which actions subscribe to in
 * their own Init.
 */
#include "game/world/hover/IOHover.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/hover/HoverAction.h"
#include "game/world/hover/HoverDataScriptable.h"

#include <algorithm>

namespace wobo {

void IOHover::Init() {
    IOSimple::Init();
    id = static_cast<int>(entityID);
    InteractiveSystem* system = ISystem();
    const HoverDataScriptable* table = system ? system->HoverTable() : nullptr;
    interactorIDs = table ? table->GetInteractorsID(entityID) : std::vector<int>{};
    if (interactorIDs.empty())
        engine::Log::Info("IOHover: " + gameObject()->name() + " has no entry in the hover table; it acts on nothing");
    onReleaseFilter.AddInteractors(interactorIDs);
    // A repeated Init refreshes the kinds but must not set up the actions again, or their event
    // handlers and particle copies would be added twice. A copied tool starts with this flag false
    // and gathers its own actions.
    if (actionsInitialised_)
        return;
    actionsInitialised_ = true;
    hoverActions.clear();
    for (HoverAction* action : gameObject()->GetComponentsInChildren<HoverAction>(true))
        hoverActions.emplace_back(action);
    for (engine::Ref<HoverAction>& ref : hoverActions)
        if (HoverAction* action = ref.Get()) {
            // Init must precede AddData, since VfxHoverAction::AddData reads the iSystem that Init
            // stores.
            action->Init(system, this);
            action->AddData(entityID);
        }
}

bool IOHover::IsOverlapAABB(IEntity& other) {
    engine::Collider2D* interactee = InteracteeCollider();
    if (!interactee)
        return IOSimple::IsOverlapAABB(other);
    const engine::Bounds b = interactee->bounds();
    // The comparisons are strict, so touching edges do not overlap: a tool ending at x = 2 misses
    // an entity whose left side is at 2.
    return other.Left() < b.max().x && other.Right() > b.min().x && other.Top() > b.min().y &&
           other.Bottom() < b.max().y;
}

void IOHover::OnSelected() {
    OnBeforeEntitySelect.Raise(Parent());
    IOSimple::OnSelected();
    OnAfterEntitySelect.Raise(Parent());
}

void IOHover::OnReleased() {
    // A handler or the base release may destroy the tool, so this reference is tested after each
    // before members are used again.
    engine::Ref<IOHover> self(this);
    OnBeforeEntityReleased.Raise(Parent());
    if (!self)
        return;
    IOSimple::OnReleased();
    if (self)
        OnAfterEntityReleased.Raise(Parent());
}

bool IOHover::OnHoverEnter(IEntity* interactor) {
    if (!interactor || std::find(interactorIDs.begin(), interactorIDs.end(), interactor->id) == interactorIDs.end())
        return IOSimple::OnHoverEnter(interactor);
    // The first action to return false ends the loop and refuses the hover; actions after it are
    // not entered.
    for (engine::Ref<HoverAction>& ref : hoverActions)
        if (HoverAction* action = ref.Get(); action && !action->OnEnter(this, interactor))
            return false;
    return true;
}

bool IOHover::OnHover(IEntity* interactor) {
    for (engine::Ref<HoverAction>& ref : hoverActions)
        if (HoverAction* action = ref.Get(); action && !action->OnHover(this, interactor))
            return false;
    return true;
}

void IOHover::OnHoverExit(IEntity* interactor) {
    // Each live action gets OnExit, even one whose OnEnter was not reached, so OnExit must cope
    // without a matching enter.
    for (engine::Ref<HoverAction>& ref : hoverActions)
        if (HoverAction* action = ref.Get())
            action->OnExit(this, interactor);
    IOSimple::OnHoverExit(interactor);
}

} // namespace wobo
