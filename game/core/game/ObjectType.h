/*
 * Numbers the made-object kinds and pairs each with its name in a table exposed through the
 * engine's EnumNames trait.
 */
#pragma once

#include "engine/object/FieldTraits.h"

#include <array>
#include <utility>

namespace wobo {

// The kinds of made objects.
enum class ObjectType : int {
    None = -1,
    Hat = 0,
    Purse = 1,
    Wig = 2,
    Jewellery = 3,
    Wallpaper = 4,
    Chair = 5,
    Table = 6,
};

} // namespace wobo

template <> struct engine::EnumNames<wobo::ObjectType> {
    static constexpr bool defined = true;
    // The 8 counts None and the seven kinds. A new kind needs a row and a larger size; a size
    // raised without the row leaves an entry of Hat with a null name.
    static constexpr std::array<std::pair<wobo::ObjectType, const char*>, 8> names() {
        using wobo::ObjectType;
        return {{{ObjectType::None, "None"},
                 {ObjectType::Hat, "Hat"},
                 {ObjectType::Purse, "Purse"},
                 {ObjectType::Wig, "Wig"},
                 {ObjectType::Jewellery, "Jewellery"},
                 {ObjectType::Wallpaper, "Wallpaper"},
                 {ObjectType::Chair, "Chair"},
                 {ObjectType::Table, "Table"}}};
    }
};
