#pragma once

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace wobo {

class IEntity;
class IObject;

// What doors, drawers and bags share: the places behind them whose contents they hide and show, the
// touch shapes they swap, and the delayed steps that follow a tap.
namespace doorslots {

// The objects on the slot object and below it (inactive ones too when asked); for a basket, what lies in
// its slot.
std::vector<IObject*> Contents(engine::GameObject* slot, bool includeInactive);
// The close and open steps of a door's slot: a basket slot shrinks its contents away and hides them; any
// slot's contents stop (or start) taking touches.
void Close(engine::GameObject* slot);
void Open(engine::GameObject* slot);
// Gives collider the shape of shape: of the same kind as it is, a box's corners for a polygon, a
// polygon's box for a box. False, changing nothing, without both.
bool TakeShape(engine::Collider2D* collider, const engine::Collider2D* shape);
// Calls the operation on the first component of the object that has it (a lamp's "TurnOffLight").
void CallOn(engine::GameObject* target, const char* operation);

// The delayed steps of the last change: a new change cancels the ones still waiting, so a close that
// follows an open quickly is never undone by the open's late step.
class PendingSteps {
public:
    void Add(engine::RoutineHandle handle) { handles_.push_back(handle); }
    void Cancel(IEntity& owner);

private:
    std::vector<engine::RoutineHandle> handles_;
};

} // namespace doorslots
} // namespace wobo
