#pragma once

#include <string>

namespace wobo {

// The two slot ids: each prefixes a room's save id and names the folder of its room file.
struct TownType {
    // Rooms the child built in build mode.
    static constexpr const char* CustomTown = "custom_rooms/";
    // The ready-made rooms.
    static constexpr const char* PremadeTown = "premade_rooms/";

    static const char* SlotOf(bool createMode) { return createMode ? CustomTown : PremadeTown; }
    // "PR" for ready-made rooms, "CR" for everything else, as the analytics events spell it.
    static const char* ModeOf(const std::string& slotId) { return slotId == PremadeTown ? "PR" : "CR"; }
};

} // namespace wobo
