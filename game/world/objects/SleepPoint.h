#pragma once

#include "engine/base/Vector2.h"
#include "engine/object/Component.h"

namespace wobo {

// An authoring marker for where a bed's sleeper lays its head; the game never reads it.
class SleepPoint : public engine::Component {
public:
    engine::Vector2 sleepPoint;
};

} // namespace wobo
