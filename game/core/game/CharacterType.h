/*
 * Names the kinds of character by fixed numbers and lists each number's text name, which the
 * EnumNames specialisation hands to code that turns enum values into text and back.
 */
#pragma once

#include "engine/object/FieldTraits.h"

#include <array>
#include <utility>

namespace wobo {

enum class CharacterType : int {
    None = 0,
    Adult = 1,
    Toddler = 2,
    NewBorn = 3,
    Old = 4,
    AnimalAdult = 5,
    AnimalToddler = 6,
    AnimalNewBorn = 7,
    Pet = 8,
    Dino = 9,
};

} // namespace wobo

// The array length is fixed at 10, one pair for each enumerator from None to Dino, so a new kind
// needs its own pair and a length of 11.
template <> struct engine::EnumNames<wobo::CharacterType> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<wobo::CharacterType, const char*>, 10> names() {
        using wobo::CharacterType;
        return {{{CharacterType::None, "None"},
                 {CharacterType::Adult, "Adult"},
                 {CharacterType::Toddler, "Toddler"},
                 {CharacterType::NewBorn, "NewBorn"},
                 {CharacterType::Old, "Old"},
                 {CharacterType::AnimalAdult, "AnimalAdult"},
                 {CharacterType::AnimalToddler, "AnimalToddler"},
                 {CharacterType::AnimalNewBorn, "AnimalNewBorn"},
                 {CharacterType::Pet, "Pet"},
                 {CharacterType::Dino, "Dino"}}};
    }
};
