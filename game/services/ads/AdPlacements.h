/*
 * Defines the enums shared by the ad code, with tables that pair value and text for three of them.
 * AdLoadState has no table here: it is the run-time state of the viewers.
 */
#pragma once

#include "engine/object/FieldTraits.h"

#include <array>
#include <utility>

namespace wobo {

// Where an ad is asked for: Default is the back path's interstitial, Mediation the second ad path's key.
enum class AdPlacements : int {
    Default = 0,
    // For an interstitial on the second path, AdsHandler replaces the requested placement with
    // this key.
    Mediation = 99,
};

enum class AdType : int {
    Banner = 0,
    Interstitial = 1,
    Rewarded = 2,
};

// Not consecutive: the values are the editor's.
enum class BannerAdSizeEnum : int {
    Banner = 0,
    MediumRectangle = 2,
    LeaderBoard = 4,
    AdaptiveBanner = 5,
};

// The state of every ad viewer.
enum class AdLoadState : int {
    None = 0,
    Loading = 1,
    Loaded = 2,
    Failed = 3,
    // ServiceHooks polls for exactly this value, so leaving it is what reports that an
    // interstitial is over.
    Showing = 4,
    Rewarded = 5,
};

} // namespace wobo

template <> struct engine::EnumNames<wobo::AdPlacements> {
    static constexpr bool defined = true;
    // The array size must match the entries: a size too large compiles and leaves null names at
    // the end, while one too small does not compile.
    static constexpr std::array<std::pair<wobo::AdPlacements, const char*>, 2> names() {
        return {{{wobo::AdPlacements::Default, "Default"}, {wobo::AdPlacements::Mediation, "Mediation"}}};
    }
};

template <> struct engine::EnumNames<wobo::AdType> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<wobo::AdType, const char*>, 3> names() {
        return {{{wobo::AdType::Banner, "Banner"},
                 {wobo::AdType::Interstitial, "Interstitial"},
                 {wobo::AdType::Rewarded, "Rewarded"}}};
    }
};

template <> struct engine::EnumNames<wobo::BannerAdSizeEnum> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<wobo::BannerAdSizeEnum, const char*>, 4> names() {
        return {{{wobo::BannerAdSizeEnum::Banner, "Banner"},
                 {wobo::BannerAdSizeEnum::MediumRectangle, "MediumRectangle"},
                 {wobo::BannerAdSizeEnum::LeaderBoard, "LeaderBoard"},
                 {wobo::BannerAdSizeEnum::AdaptiveBanner, "AdaptiveBanner"}}};
    }
};
