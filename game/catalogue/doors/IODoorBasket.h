/*
 * Puts several doors over a basket or a shelf; both classes leave the door logic to a private
 * DoorGroup, which Init fills and their queries read.
 */
#pragma once

#include "game/catalogue/doors/DoorGroup.h"
#include "game/world/containers/IOBasket.h"
#include "game/world/surfaces/IEShelf.h"

namespace wobo {

// A basket behind several doors.
class IODoorBasket : public IOBasket {
public:
    std::vector<engine::Ref<IODoor>> doors;

    IODoorBasket() = default;
    // The group is not copied, because its list refers to objects of the original; the copy's own
    // group is filled when its Init runs.
    IODoorBasket(const IODoorBasket& other) : IOBasket(other), doors(other.doors) {}

    void Init() override;
    void OnChildRemoved(IEntity* child) override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    void UpdateChildState(IODoor* door);
    bool CheckBothDoorsClosed() const { return group_.CheckBothDoorsClosed(); }
    // This is the live list, which door taps and removals change, so do not cause either while
    // looping over it.
    const std::vector<engine::Ref<IObject>>& InBetweenIObjects() const { return group_.inBetweenIObjects; }

private:
    DoorGroup group_;
};

// A shelf behind several doors.
class IODoorShelf : public IObject {
public:
    std::vector<engine::Ref<IODoor>> doors;
    engine::Ref<IEShelf> shelf;
    std::vector<engine::Ref<IObject>> children;

    IODoorShelf() = default;
    // The children are left out as well: Init clears them and the board's events fill them.
    IODoorShelf(const IODoorShelf& other) : IObject(other), doors(other.doors), shelf(other.shelf) {}

    void Init() override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    void UpdateChildState(IODoor* door);
    bool CheckBothDoorsClosed() const { return group_.CheckBothDoorsClosed(); }
    const std::vector<engine::Ref<IObject>>& InBetweenIObjects() const { return group_.inBetweenIObjects; }

private:
    DoorGroup group_;
};

} // namespace wobo
