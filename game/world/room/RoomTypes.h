#pragma once

namespace wobo {

// The room system's component types: the room root, its starter and the scrollers.
void RegisterRoomTypes();

} // namespace wobo
