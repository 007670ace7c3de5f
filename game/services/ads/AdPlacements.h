#pragma once

#include "engine/object/FieldTraits.h"

#include <array>
#include <utility>

namespace wobo {

// Where an ad is asked for: Default is the back path's interstitial, Mediation the second ad path's key.
enum class AdPlacements : int {
    Default = 0,
    Mediation = 99,
};

// The state of every ad viewer.
enum class AdLoadState : int {
    None = 0,
    Loading = 1,
    Loaded = 2,
    Failed = 3,
    Showing = 4,
    Rewarded = 5,
};

} // namespace wobo

template <> struct engine::EnumNames<wobo::AdPlacements> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<wobo::AdPlacements, const char*>, 2> names() {
        return {{{wobo::AdPlacements::Default, "Default"}, {wobo::AdPlacements::Mediation, "Mediation"}}};
    }
};
