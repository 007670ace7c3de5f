#pragma once

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/catalogue/doors/DoorSlots.h"
#include "game/world/objects/IOSimple.h"

#include <string>
#include <vector>

namespace wobo {

// What a door and a drawer share: a fixed object with two animator states whose taps close (0) and open
// (1) it, hiding and showing what lies in its slots a moment later, and stopping drops behind it while it
// is closed. Its state is saved in its node.
class IODoorLike : public IOSimple {
public:
    std::vector<engine::Ref<engine::GameObject>> slot;
    engine::Ref<engine::Collider2D> openDoorTouchCollider;
    float closeDuration = 0.5f;
    float openDuration = 0.5f;
    bool ObstructHandle = true;
    engine::Ref<engine::BoxCollider2D> obstructCollider;
    std::string openDoorSound;
    std::string closeDoorSound;
    engine::Ref<engine::Animator> animator;
    int currentState = 0;

    IODoorLike() = default;
    IODoorLike(const IODoorLike& other)
        : IOSimple(other), slot(other.slot), openDoorTouchCollider(other.openDoorTouchCollider),
          closeDuration(other.closeDuration), openDuration(other.openDuration), ObstructHandle(other.ObstructHandle),
          obstructCollider(other.obstructCollider), openDoorSound(other.openDoorSound),
          closeDoorSound(other.closeDoorSound), currentState(other.currentState) {}

    int CurrentState() const { return currentState; }
    bool IsOpen() const { return currentState == 1; }

    void Init() override;
    IObject* OnPointerDown(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2, int) override { return nullptr; }
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    void UpdateState();
    // True when the entity's box lies strictly inside the door's.
    bool IsOverlappingEntity(IEntity& entity);
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;

protected:
    // The touch shape of the closed door.
    virtual const engine::Collider2D* ClosedTouchShape() { return MainCollider(); }
    // Run with each slot's close and open steps.
    virtual void OnClosedStep() {}
    virtual void OnOpenedStep() {}
    virtual void RaiseTapped() = 0;
    // The part of the obstruction both share: false when the object is below the guarded area, a
    // furniture group, or the door is open, without its guard or not guarding.
    bool Guards(IObject* interactee);
    float GuardedBottom() const;
    float GuardedDepth() const;

private:
    doorslots::PendingSteps pending_;
};

} // namespace wobo
