#pragma once

#include "engine/object/Event.h"
#include "engine/render/SortingGroup.h"
#include "game/catalogue/doors/IODoorLike.h"

namespace wobo {

// A drawer: drawn in front of what lies around it while open, and a drag on it then scrolls the room.
class IODrawer : public IODoorLike {
public:
    static constexpr const char* kCloseTouchName = "Close Door Touch Collider";

    std::string defaultOpenDoorSound = "drawer open sound";
    std::string defaultCloseDoorSound = "drawer close sound";
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Ref<engine::Collider2D> closeDoorTouchCollider;
    engine::Event<> OnTapped;

    IODrawer() = default;
    IODrawer(const IODrawer& other) : IODoorLike(other), sortingGroup(other.sortingGroup) {}

    void Init() override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    bool OnObstructInteractee(IObject* interactee) override;

protected:
    const engine::Collider2D* ClosedTouchShape() override { return closeDoorTouchCollider.Get(); }
    void OnClosedStep() override;
    void OnOpenedStep() override;
    void RaiseTapped() override { OnTapped(); }

private:
    int closedOrder_ = 0;
};

// Makes the "Close Door Touch Collider" child that keeps an object's closed touch shape.
engine::Collider2D* MakeCloseTouchCollider(IObject& owner);

} // namespace wobo
