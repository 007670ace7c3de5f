#pragma once

#include "engine/object/Component.h"

namespace engine {

// Clips what is drawn below it to its rect (its screen box), and pointers too: a point outside
// it hits nothing below it. The viewport of a scroll view carries one.
class RectMask2D : public Component {};

} // namespace engine
