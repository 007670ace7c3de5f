#pragma once

#include "engine/base/Json.h"
#include "engine/routine/Routine.h"

#include <memory>

namespace wobo {

// A part of the room with steps of its own in the room's load and unload (the town map's tabs). The
// room runs the steps of every such part it has, in the order they joined.
class IRoomSteps {
public:
    virtual ~IRoomSteps() = default;

    // Before the camera is placed from the room file; the document read, or an empty one for a room
    // without a save id.
    virtual engine::Routine OnRoomLoading(std::shared_ptr<engine::Json> document) = 0;
    // Once the camera stands where the room file put it.
    virtual void OnRoomCameraPlaced() = 0;
    // When the room is left, once its camera position is noted and before its file is written.
    virtual engine::Routine OnRoomUnloading() = 0;
};

} // namespace wobo
