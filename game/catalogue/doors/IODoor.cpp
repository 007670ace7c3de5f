/*
 * Adds lamps and wall mounting to the shared door behaviour: Init turns the lamps off, and a door
 * that guards its area passes a released object to a suitable wall or else drops it at the guarded
 * bottom.
 */
#include "game/catalogue/doors/IODoor.h"

#include "game/world/walls/IEWall.h"

namespace wobo {

void IODoor::Init() {
    IODoorLike::Init();
    TurnOffLights();
}

void IODoor::TurnOnLights() {
    for (const engine::Ref<engine::GameObject>& light : lights)
        doorslots::CallOn(light.Get(), "TurnOnnLight");
}

void IODoor::TurnOffLights() {
    for (const engine::Ref<engine::GameObject>& light : lights)
        doorslots::CallOn(light.Get(), "TurnOffLight");
}

bool IODoor::OnObstructInteractee(IObject* interactee) {
    if (!Guards(interactee))
        return false;
    const float bottom = GuardedBottom();
    // The first wall reaching lower than the guarded bottom takes the object: with that bottom at
    // 2, a wall whose bottom is at 0 qualifies and one at 2 does not.
    if (isWallMount)
        for (IEntity* below : interactee->GetCastedInteractors())
            if (auto* wall = dynamic_cast<IEWall*>(below); wall && wall->Bottom() < bottom) {
                wall->OnHandleInteractee(interactee);
                return true;
            }
    interactee->DropTo(bottom, GuardedDepth());
    return true;
}

} // namespace wobo
