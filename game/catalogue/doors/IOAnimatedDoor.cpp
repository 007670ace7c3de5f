/*
 * Swaps a tap-cycle door's touch shape at once and switches the colliders in its slots after a
 * delay. A state change arrives through UpdateState, which lets the base class act and then calls
 * UpdateCollidersState. With updateStateAfterSceneLoad set, FromJSON only stores the saved state,
 * and the handler that Init adds to the room's load event applies it later.
 */
#include "game/catalogue/doors/IOAnimatedDoor.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"

#include <string>
#include "game/catalogue/doors/IODrawer.h"
#include "game/world/containers/IOBasket.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

void IOAnimatedDoor::Init() {
    // The closed shape is copied from the touch collider, so this must happen before a state
    // change can put the open shape there. A collider that was already assigned is kept.
    if (!closeDoorTouchCollider)
        closeDoorTouchCollider = MakeCloseTouchCollider(*this);
    IOSimpleTap::Init();
    InteractiveSystem* room = ISystem();
    if (updateStateAfterSceneLoad && room && !subscribed_) {
        subscribed_ = true;
        engine::Ref<IOAnimatedDoor> self(this);
        loadedToken_ = room->onSceneLoaded.Add(this, [self] {
            IOAnimatedDoor* door = self.Get();
            if (!door)
                return;
            if (InteractiveSystem* loaded = door->ISystem())
                loaded->onSceneLoaded.Remove(door->loadedToken_);
            // The whole state, not only its colliders: a door restored open also shows open.
            door->UpdateState();
        });
    }
}

void IOAnimatedDoor::UpdateState() {
    IOSimpleTap::UpdateState();
    UpdateCollidersState();
}

void IOAnimatedDoor::UpdateCollidersState() {
    pending_.Cancel(*this);
    const bool open = IsOpen();
    doorslots::TakeShape(TouchCollider(), open ? openDoorTouchCollider.Get() : closeDoorTouchCollider.Get());
    // The door can be destroyed before the delay ends, so the step holds a reference and checks
    // it; open is captured by value and stays that of this change.
    engine::Ref<IOAnimatedDoor> self(this);
    pending_.Add(LateExec(
        [self, open] {
            IOAnimatedDoor* door = self.Get();
            if (!door)
                return;
            // Equals open != revertSlotColliderState: an open door switches its slots on, an open
            // reverted one switches them off.
            const bool on = open ? !door->revertSlotColliderState : door->revertSlotColliderState;
            for (const engine::Ref<engine::GameObject>& ref : door->Slots) {
                engine::GameObject* slot = ref.Get();
                if (!slot)
                    continue;
                // Contents leaves the basket itself out, so it is switched here. An IObject on the
                // slot is left to the loop below, and another kind of entity has just its main
                // collider switched.
                if (IOBasket* basket = slot->GetComponent<IOBasket>())
                    basket->ToggleAllColliders(on);
                else if (IEntity* entity = slot->GetComponent<IEntity>(); entity && !dynamic_cast<IObject*>(entity))
                    if (engine::BoxCollider2D* main = entity->MainCollider())
                        main->SetEnabled(on);
                for (IObject* content : doorslots::Contents(slot, false)) {
                    content->ToggleAllColliders(on);
                    if (!door->obstructHandle)
                        if (engine::BoxCollider2D* main = door->MainCollider())
                            main->SetEnabled(open);
                }
            }
        },
        open ? openDuration : closeDuration));
}

bool IOAnimatedDoor::OnObstructInteractee(IObject* interactee) {
    // With the door's bottom at 2, a closed door stops an object whose bottom is at 3 and drops it
    // to 2; one whose bottom is at 1 is not stopped.
    if (!interactee || interactee->Bottom() < Bottom() || IsOpen())
        return false;
    interactee->DropTo(Bottom(), Position().z - 1.0f);
    return true;
}

void IOAnimatedDoor::FromJSON(const engine::Json* node) {
    const engine::Json* state = node ? engine::FindMember(*node, "state") : nullptr;
    if (!updateStateAfterSceneLoad || !state) {
        IOSimpleTap::FromJSON(node);
        return;
    }
    // Only the state now: it is applied when the room reports that it has loaded.
    engine::Json rest = *node;
    // If it stayed in, the base class would be handed the state before the room has loaded.
    rest.erase("state");
    IOSimpleTap::FromJSON(&rest);
    if (state->is_number_integer())
        currentState = engine::IntFromJson(*state).value_or(currentState);
    else if (state->is_string())
        try {
            currentState = std::stoi(state->get<std::string>());
        } catch (const std::exception&) {
            engine::Log::Warning(gameObject()->name() + ": a saved \"state\" of " + state->dump() +
                                 " is no number; it keeps state " + std::to_string(currentState));
        }
    // Wraps negative values into range as well: -1 with 3 states gives (-1 + 3) % 3 = 2. The check
    // keeps zero from becoming the divisor.
    if (totalStates > 0)
        currentState = ((currentState % totalStates) + totalStates) % totalStates;
}

} // namespace wobo
