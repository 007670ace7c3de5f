/*
 * Connects a basket and a shelf to a DoorGroup, so that a tap on one of their doors updates which
 * objects can be touched. Init hands over the doors, empties the group's list and subscribes; a
 * tap then passes the current children to the group. The basket gets its children from its base
 * class, while the shelf builds its own list from the board's events.
 */
#include "game/catalogue/doors/IODoorBasket.h"

#include "game/catalogue/doors/IODoor.h"

#include <algorithm>

namespace wobo {

void IODoorBasket::Init() {
    IOBasket::Init();
    group_.doors = doors;
    group_.inBetweenIObjects.clear();
    group_.Follow(*this, [this](IODoor* door) { UpdateChildState(door); });
}

void IODoorBasket::UpdateChildState(IODoor* door) {
    group_.UpdateChildState(door, Children());
}

void IODoorBasket::OnChildRemoved(IEntity* removed) {
    IOBasket::OnChildRemoved(removed);
    // Without this the group would go on switching the colliders of an object that is no longer in
    // the basket.
    group_.Forget(removed);
}

IObject* IODoorBasket::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    // With the whole group closed the press is not taken, even over a listed object. The scroller
    // gets it only when some door is open and a closed one covers the point.
    if (group_.CheckBothDoorsClosed())
        return nullptr;
    if (group_.CoveredAt(worldPoint))
        return ToScroller(ISystem(), worldPoint, pointerId);
    return nullptr;
}

void IODoorShelf::Init() {
    IObject::Init();
    isStatic = true;
    children.clear();
    group_.doors = doors;
    group_.inBetweenIObjects.clear();
    if (IEShelf* board = shelf.Get()) {
        // The list starts empty and grows through this event, so the handler must be in place
        // before the board reports its objects. A second report of the same object is ignored.
        board->OnChildAdded.Add(this, [this](IObject* added) {
            if (std::none_of(children.begin(), children.end(),
                             [added](const engine::Ref<IObject>& c) { return c.Get() == added; }))
                children.emplace_back(added);
        });
        board->OnChildDetached.Add(this, [this](IObject* left) {
            std::erase_if(children, [left](const engine::Ref<IObject>& c) { return !c || c.Get() == left; });
            group_.Forget(left);
        });
    }
    group_.Follow(*this, [this](IODoor* door) { UpdateChildState(door); });
}

void IODoorShelf::UpdateChildState(IODoor* door) {
    std::vector<IObject*> objects;
    for (const engine::Ref<IObject>& c : children)
        if (IObject* o = c.Get())
            objects.push_back(o);
    group_.UpdateChildState(door, objects);
}

IObject* IODoorShelf::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    if (group_.CheckBothDoorsClosed())
        return nullptr;
    if (group_.CoveredAt(worldPoint))
        return ToScroller(ISystem(), worldPoint, pointerId);
    return nullptr;
}

} // namespace wobo
