#pragma once

#include "engine/object/FieldTraits.h"

#include <array>
#include <utility>

namespace wobo {

// The show state of the palettes, the dustbin and the back and photo buttons.
enum class State : int {
    NA = -1,
    Hidden = 0,
    Visible = 1,
};

} // namespace wobo

template <> struct engine::EnumNames<wobo::State> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<wobo::State, const char*>, 3> names() {
        return {{{wobo::State::NA, "NA"}, {wobo::State::Hidden, "Hidden"}, {wobo::State::Visible, "Visible"}}};
    }
};
