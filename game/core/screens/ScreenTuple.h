#pragma once

#include "engine/object/FieldTraits.h"

#include <string>
#include <utility>

namespace wobo {

// One row of the screen table: the name callers open a screen by, and its template's GUID.
struct ScreenTuple {
    std::string name;
    std::string guid;
};

} // namespace wobo

// A row as {"name": "...", "guid": "..."}.
template <> struct engine::FieldTraits<wobo::ScreenTuple> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::ScreenTuple& v, FieldContext* ctx, std::string& err) {
        if (!j.is_object()) {
            err = "expected an object {\"name\", \"guid\"}";
            return false;
        }
        wobo::ScreenTuple read;
        for (auto [key, member] : {std::pair{"name", &read.name}, std::pair{"guid", &read.guid}}) {
            const auto found = j.find(key);
            if (found != j.end() && !FieldTraits<std::string>::Read(*found, *member, ctx, err)) {
                err = std::string("\"") + key + "\": " + err;
                return false;
            }
        }
        v = std::move(read);
        return true;
    }
    static Json Write(const wobo::ScreenTuple& v) { return Json{{"name", v.name}, {"guid", v.guid}}; }
};
