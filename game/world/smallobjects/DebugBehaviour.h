#pragma once

#include "engine/object/Component.h"

namespace wobo {

// A marker with no behaviour, for finding objects while working on a room.
class DebugBehaviour : public engine::Component {};

} // namespace wobo
