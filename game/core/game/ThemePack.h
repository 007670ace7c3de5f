/*
 * Numbers the theme packs and gives the engine a table of their names through the EnumNames trait.
 * There is no "none" member: zero is General, so a value-initialized ThemePack is a real pack.
 */
#pragma once

#include "engine/object/FieldTraits.h"

#include <array>
#include <utility>

namespace wobo {

// The theme packs, kept by name under "themePack".
enum class ThemePack {
    General = 0,
    PinkHomePack = 1,
    CandyPack = 2,
    PiratePack = 3,
    FarmPack = 4,
    HalloweenPack = 5,
    CampingPack = 6,
    GardenPack = 7,
    UnicornPack = 8,
    PreschoolPack = 9,
    SupermarketPack = 10,
    ClinicPack = 11,
    FoodCourtPack = 12,
    PoliceStationPack = 13,
    HolidayPack = 14,
    CharacterCreatorPack = 15,
};

} // namespace wobo

// Written outside wobo because the trait template belongs to engine. It has to be visible before
// code uses the trait for ThemePack, so it stays beside the enum.
template <> struct engine::EnumNames<wobo::ThemePack> {
    static constexpr bool defined = true;
    // One row per pack, 16 for the values 0 to 15. An extra row without a larger size does not
    // compile, while a larger size without its row adds a second General entry with a null name.
    static constexpr std::array<std::pair<wobo::ThemePack, const char*>, 16> names() {
        using wobo::ThemePack;
        return {{
            {ThemePack::General, "General"},
            {ThemePack::PinkHomePack, "PinkHomePack"},
            {ThemePack::CandyPack, "CandyPack"},
            {ThemePack::PiratePack, "PiratePack"},
            {ThemePack::FarmPack, "FarmPack"},
            {ThemePack::HalloweenPack, "HalloweenPack"},
            {ThemePack::CampingPack, "CampingPack"},
            {ThemePack::GardenPack, "GardenPack"},
            {ThemePack::UnicornPack, "UnicornPack"},
            {ThemePack::PreschoolPack, "PreschoolPack"},
            {ThemePack::SupermarketPack, "SupermarketPack"},
            {ThemePack::ClinicPack, "ClinicPack"},
            {ThemePack::FoodCourtPack, "FoodCourtPack"},
            {ThemePack::PoliceStationPack, "PoliceStationPack"},
            {ThemePack::HolidayPack, "HolidayPack"},
            {ThemePack::CharacterCreatorPack, "CharacterCreatorPack"},
        }};
    }
};
