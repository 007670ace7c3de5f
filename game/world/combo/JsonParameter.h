#pragma once

#include "engine/base/Json.h"
#include "engine/object/FieldTraits.h"

#include <optional>
#include <string>
#include <vector>

namespace wobo {

// A key and a value, both text, as scenes list them.
struct JsonParameter {
    std::string Key;
    std::string Value;

    // Writes each pair into node (a new object when node is none); empty entries are skipped.
    static engine::Json GenerateJSON(const std::vector<std::optional<JsonParameter>>& parameters, engine::Json node);
};

} // namespace wobo

template <> struct engine::FieldTraits<wobo::JsonParameter> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::JsonParameter& v, FieldContext* ctx, std::string& err) {
        if (!j.is_object()) {
            err = "expected an object {\"Key\", \"Value\"}";
            return false;
        }
        wobo::JsonParameter read;
        if (!ReadMember(j, "Key", read.Key, ctx, err) || !ReadMember(j, "Value", read.Value, ctx, err))
            return false;
        v = std::move(read);
        return true;
    }
    static Json Write(const wobo::JsonParameter& v) { return Json{{"Key", v.Key}, {"Value", v.Value}}; }
};
