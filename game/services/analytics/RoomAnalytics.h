#pragma once

#include "engine/routine/Routine.h"

#include <string>

namespace wobo {

class IEntity;
class IObject;
class InteractiveSystem;

// Reports the rooms to analytics: each visit's play time in its bucket (and into the game manager's
// totals), the ten-minute play-time count, what a child picks up and what takes it when let go; and
// hides the banner ad on the town map. It listens to the rooms' and the objects' events.
class RoomAnalytics {
public:
    static constexpr float RequiredTime = 600.0f;
    static constexpr const char* kPlayTimeKey = "Play10minTimeKey";

    // Subscribes to the events and answers the rooms' play-time operations. The events are cleared
    // when an engine shuts down, so the type registration calls this after each start; again is harmless.
    static void Install();

    static std::string SessionTimeLabel(double minutes);
    static engine::Routine TrackPlayTime10Min();

private:
    static void OnVisitStarted(InteractiveSystem& room);
    static void OnVisitEnded(InteractiveSystem& room);
    static void OnPickedUp(IObject& object);
    static void OnHandledBy(IObject& object, IEntity& taker);
};

} // namespace wobo
