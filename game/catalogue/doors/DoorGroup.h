#pragma once

#include "engine/base/Vector2.h"
#include "engine/object/Ref.h"

#include <functional>

#include <vector>

namespace wobo {

class IODoor;
class IObject;
class IEntity;
class InteractiveSystem;

// Several doors over one basket or shelf: what a closed door covers even in part cannot be grabbed
// through it, and what lies wholly behind a door follows that door.
class DoorGroup {
public:
    std::vector<engine::Ref<IODoor>> doors;
    std::vector<engine::Ref<IObject>> inBetweenIObjects;

    // Follows the doors' taps; the owner outlives its handlers.
    void Follow(const IEntity& owner, std::function<void(IODoor*)> onTapped);
    // After a door of the group was tapped, over the group's objects.
    void UpdateChildState(IODoor* door, const std::vector<IObject*>& objects);
    bool CheckBothDoorsClosed() const;
    // Whether the point is on a half-covered object behind a closed door: the scroller then takes it.
    bool CoveredAt(engine::Vector2 point) const;
    void Forget(IEntity* object);
};

// The pointer handed to the room's camera scroller, as a touch through a closed door is.
IObject* ToScroller(InteractiveSystem* room, engine::Vector2 point, int pointerId);

} // namespace wobo
