/*
 * Decides how objects behind a group of doors react to touches. An owner fills doors and calls
 * Follow; from then on a door's tap leads back to UpdateChildState, which lists the objects a
 * closed door touches and switches colliders. CoveredAt reads that list for pointer presses, and
 * Forget takes out an object that has left.
 */
#include "game/catalogue/doors/DoorGroup.h"

#include "game/catalogue/doors/IODoor.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"

#include <algorithm>

namespace wobo {

void DoorGroup::Follow(const IEntity& owner, std::function<void(IODoor*)> onTapped) {
    for (const engine::Ref<IODoor>& ref : doors)
        if (IODoor* door = ref.Get())
            door->OnTapped.Add(&owner, onTapped);
}

void DoorGroup::UpdateChildState(IODoor* door, const std::vector<IObject*>& objects) {
    if (!door)
        return;
    const bool closed = !door->IsOpen();
    for (IObject* object : objects) {
        // The list is kept from tap to tap, so an object already in it must not be added again.
        // Opening a door does not take it out.
        const bool listed = std::any_of(inBetweenIObjects.begin(), inBetweenIObjects.end(),
                                        [object](const engine::Ref<IObject>& o) { return o.Get() == object; });
        if (closed && door->IsOverlapAABB(*object) && !listed)
            inBetweenIObjects.emplace_back(object);
        if (door->IsOverlappingEntity(*object))
            object->ToggleAllColliders(!closed);
    }
    const bool allClosed = CheckBothDoorsClosed();
    // Runs last, so for listed objects the group as a whole decides: with one of two doors open,
    // allClosed is false and their colliders go on.
    for (const engine::Ref<IObject>& ref : inBetweenIObjects)
        if (IObject* object = ref.Get())
            object->ToggleAllColliders(!allClosed);
}

bool DoorGroup::CheckBothDoorsClosed() const {
    // A door that is gone counts as closed, and a group without doors does too, since all_of is
    // true for an empty range.
    return std::all_of(doors.begin(), doors.end(), [](const engine::Ref<IODoor>& d) { return !d || !d->IsOpen(); });
}

bool DoorGroup::CoveredAt(engine::Vector2 point) const {
    for (const engine::Ref<IODoor>& ref : doors) {
        IODoor* door = ref.Get();
        if (!door || door->IsOpen() || !door->IsOverlapPoint(point))
            continue;
        for (const engine::Ref<IObject>& o : inBetweenIObjects)
            if (IObject* object = o.Get(); object && object->IsOverlapPoint(point))
                return true;
    }
    return false;
}

void DoorGroup::Forget(IEntity* object) {
    // Clears out dead references along with the object.
    std::erase_if(inBetweenIObjects, [object](const engine::Ref<IObject>& o) { return !o || o.Get() == object; });
}

IObject* ToScroller(InteractiveSystem* room, engine::Vector2 point, int pointerId) {
    IOScrollingObject* scroller = room ? room->Scroller() : nullptr;
    return scroller ? scroller->OnPointerDown(point, pointerId) : nullptr;
}

} // namespace wobo
