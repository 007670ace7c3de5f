#pragma once

#include "engine/object/Component.h"

namespace wobo {

// The body-wear mannequin of a room's play mode; body wear reads it when it dresses a person.
class Mannequin : public engine::Component {};

} // namespace wobo
