#pragma once

#include "engine/routine/Routine.h"

#include <string>

namespace wobo {

// Whoever reports the rooms' visits (the analytics listener the services install). The room still
// names the two play-time operations below and forwards them here; what it tells, it raises as events.
class IRoomReporter {
public:
    virtual ~IRoomReporter() = default;
    // Counts the seconds played, across visits, up to the ten-minute mark.
    virtual engine::Routine TrackPlayTime10Min() = 0;
    // The bucket label of a stay of that many minutes.
    virtual std::string SessionTimeLabel(double minutes) const = 0;
};

} // namespace wobo
