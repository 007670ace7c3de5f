#pragma once

#include "engine/base/Color.h"

#include <optional>
#include <string>
#include <string_view>

namespace wobo {

// Colours of a look are kept as hexadecimal digits without "#": RGB, RGBA, RRGGBB or RRGGBBAA. Any other
// text (a "#" of its own included) is not a colour.
std::optional<engine::Color> ParseLookColor(std::string_view text);
// Eight digits RRGGBBAA.
std::string LookColorText(engine::Color color);

} // namespace wobo
