#pragma once

#include "engine/object/FieldTraits.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace wobo {

// Enumerations that the game stores by name carry an engine::EnumNames table; these read it.

template <typename E>
concept NamedEnum = std::is_enum_v<E> && engine::EnumNames<E>::defined;

// The value's name; the first one in the table where several names share a value, and the
// number as text for a value the table does not name (what the stored files then hold).
template <NamedEnum E> std::string ToString(E value) {
    for (const auto& [v, name] : engine::EnumNames<E>::names())
        if (v == value)
            return name;
    return std::to_string(static_cast<long long>(value));
}

// Exact, case-sensitive match of a name; nothing for anything else, numbers included.
template <NamedEnum E> std::optional<E> EnumFromString(std::string_view text) {
    for (const auto& [v, name] : engine::EnumNames<E>::names())
        if (text == name)
            return v;
    return std::nullopt;
}

template <NamedEnum E> E EnumFromString(std::string_view text, E fallback) {
    return EnumFromString<E>(text).value_or(fallback);
}

} // namespace wobo
