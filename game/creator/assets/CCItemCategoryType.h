/*
 * Defines the categories that the creator's items and colours are sorted by, and the table that
 * pairs each value with its name. The asset packs switch on the values to pick a record list, and
 * the catalogue looks names up in the table for its log lines. A new category needs both an
 * enumerator and a table entry.
 */
#pragma once

#include "engine/object/FieldTraits.h"

#include <array>
#include <utility>

namespace wobo {

// The character creator's categories. The values are the ones the creator's data is authored with; no
// file of the game stores them.
enum class CCItemCategoryType : int {
    // Sits below zero because 0 is Face: a zeroed value means Face, not None.
    None = -1,
    Face = 0,
    Eyes = 1,
    Eyebrows = 2,
    Mouth = 3,
    Nose = 4,
    Hair = 5,
    Beard = 6,
    Shirt = 7,
    Pant = 8,
    Dress = 9,
    Drapery = 10,
    Shoes = 11,
    EyeWear = 12,
    HeadWear = 13,
    NewBornBody = 14,
    SkinTone = 15,
    Tail = 16,
    Ear = 17,
    Horn = 18,
    PetBody = 19,
    Scarf = 20,
    // The panel's list of character types.
    CharacterType = 50,
};

} // namespace wobo

template <> struct engine::EnumNames<wobo::CCItemCategoryType> {
    static constexpr bool defined = true;
    // The size must equal the number of entries. With one entry too few, the last pair would be
    // Face with a null name; with one too many, it does not compile.
    static constexpr std::array<std::pair<wobo::CCItemCategoryType, const char*>, 23> names() {
        using C = wobo::CCItemCategoryType;
        return {{{C::None, "None"},
                 {C::Face, "Face"},
                 {C::Eyes, "Eyes"},
                 {C::Eyebrows, "Eyebrows"},
                 {C::Mouth, "Mouth"},
                 {C::Nose, "Nose"},
                 {C::Hair, "Hair"},
                 {C::Beard, "Beard"},
                 {C::Shirt, "Shirt"},
                 {C::Pant, "Pant"},
                 {C::Dress, "Dress"},
                 {C::Drapery, "Drapery"},
                 {C::Shoes, "Shoes"},
                 {C::EyeWear, "EyeWear"},
                 {C::HeadWear, "HeadWear"},
                 {C::NewBornBody, "NewBornBody"},
                 {C::SkinTone, "SkinTone"},
                 {C::Tail, "Tail"},
                 {C::Ear, "Ear"},
                 {C::Horn, "Horn"},
                 {C::PetBody, "PetBody"},
                 {C::Scarf, "Scarf"},
                 {C::CharacterType, "CharacterType"}}};
    }
};
