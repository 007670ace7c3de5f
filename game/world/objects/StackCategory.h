#pragma once

#include "engine/object/FieldTraits.h"

namespace wobo {

// Only stacks of one category stack on each other.
enum class StackCategory { None = 0, Tyre = 1, Cube = 2, Book = 3, TreeLog = 4, Sack = 5, Hay = 6 };

} // namespace wobo
