#pragma once

#include "engine/physics/PolygonCollider2D.h"
#include "game/catalogue/doors/DoorSlots.h"
#include "game/world/objects/IOSimpleTap.h"

namespace wobo {

// A door whose taps step through its states as any tap-cycle object's do; what lies in its slots takes
// touches only while it is open (or only while closed, reverted). Ovens and bags are built on it.
class IOAnimatedDoor : public IOSimpleTap {
public:
    std::vector<engine::Ref<engine::GameObject>> Slots;
    engine::Ref<engine::Collider2D> openDoorTouchCollider;
    float closeDuration = 0.5f;
    float openDuration = 0.5f;
    bool obstructHandle = true;
    bool revertSlotColliderState = false;
    bool updateStateAfterSceneLoad = false;
    engine::Ref<engine::Collider2D> closeDoorTouchCollider;

    IOAnimatedDoor() = default;
    IOAnimatedDoor(const IOAnimatedDoor& other)
        : IOSimpleTap(other), Slots(other.Slots), openDoorTouchCollider(other.openDoorTouchCollider),
          closeDuration(other.closeDuration), openDuration(other.openDuration), obstructHandle(other.obstructHandle),
          revertSlotColliderState(other.revertSlotColliderState),
          updateStateAfterSceneLoad(other.updateStateAfterSceneLoad) {}

    bool IsOpen() const { return currentState == 1; }

    void Init() override;
    bool OnObstructInteractee(IObject* interactee) override;
    void FromJSON(const engine::Json* node) override;
    void UpdateState() override;
    void UpdateCollidersState();

private:
    doorslots::PendingSteps pending_;
    engine::EventToken loadedToken_ = 0;
    bool subscribed_ = false;
};

} // namespace wobo
