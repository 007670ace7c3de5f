/*
 * Gives each town a fixed number and a text name. The enum holds the numbers, and the EnumNames
 * specialization pairs them with their spellings, so the two lists have to be changed together: an
 * enumerator without a pair has no name to be stored or read by.
 */
#pragma once

#include "engine/object/FieldTraits.h"

#include <array>
#include <utility>

namespace wobo {

// The towns, kept by name under "townName". Panda shares 18 with ModernHome (and nothing has 19):
// writing 18 by name gives "ModernHome", the first in the table. Blank marks an empty building slot.
enum class TownNames {
    RoomCraft = 0,
    SchoolTown = 1,
    Mansion = 2,
    GrandParents = 3,
    Princess = 4,
    Camping = 5,
    SnowWorld = 6,
    Hotel = 7,
    Farm = 8,
    Pirate = 9,
    Candy = 10,
    PinkHome = 11,
    Glitter = 12,
    Unicorn = 13,
    Dino = 14,
    IcePrincess = 15,
    Rainbow = 16,
    Flower = 17,
    ModernHome = 18,
    Panda = 18,
    Japanese = 20,
    Bohemian = 21,
    Kawai = 22,
    CharacterCreator = 101,
    Blank = 1001,
};

} // namespace wobo

// Code that uses EnumNames for this enum has to see this specialization first; C++ does not allow
// it to be declared after the primary template has been instantiated for the same type.
template <> struct engine::EnumNames<wobo::TownNames> {
    static constexpr bool defined = true;
    // The size is kept by hand. One pair too many does not compile; one too few does, and leaves a
    // zero-filled last entry, which reads as RoomCraft with a null name.
    static constexpr std::array<std::pair<wobo::TownNames, const char*>, 25> names() {
        using wobo::TownNames;
        return {{
            {TownNames::RoomCraft, "RoomCraft"},
            {TownNames::SchoolTown, "SchoolTown"},
            {TownNames::Mansion, "Mansion"},
            {TownNames::GrandParents, "GrandParents"},
            {TownNames::Princess, "Princess"},
            {TownNames::Camping, "Camping"},
            {TownNames::SnowWorld, "SnowWorld"},
            {TownNames::Hotel, "Hotel"},
            {TownNames::Farm, "Farm"},
            {TownNames::Pirate, "Pirate"},
            {TownNames::Candy, "Candy"},
            {TownNames::PinkHome, "PinkHome"},
            {TownNames::Glitter, "Glitter"},
            {TownNames::Unicorn, "Unicorn"},
            {TownNames::Dino, "Dino"},
            {TownNames::IcePrincess, "IcePrincess"},
            {TownNames::Rainbow, "Rainbow"},
            {TownNames::Flower, "Flower"},
            {TownNames::ModernHome, "ModernHome"},
            {TownNames::Panda, "Panda"},
            {TownNames::Japanese, "Japanese"},
            {TownNames::Bohemian, "Bohemian"},
            {TownNames::Kawai, "Kawai"},
            {TownNames::CharacterCreator, "CharacterCreator"},
            {TownNames::Blank, "Blank"},
        }};
    }
};
