/*
 * Converts rectangles, paddings and click bindings to and from JSON for the field system. Each
 * Read checks the shape of the input and, when it does not fit, fills err and returns false; each
 * Write produces a form that the matching Read accepts. A click binding also holds an object
 * reference, so its target is handed to the traits of Ref<GameObject> for reading, writing and
 * remapping.
 */
#pragma once

#include "engine/base/Rect.h"
#include "engine/object/FieldTraits.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectOffset.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace engine {

// Rect in files: [x, y, width, height].
template <> struct FieldTraits<Rect> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, Rect& v, FieldContext*, std::string& err) {
        // Read into a local array first, so v keeps its old value when the input is refused.
        float f[4];
        if (!detail::ReadFloats(j, f, 4)) {
            err = "expected [x, y, width, height]";
            return false;
        }
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static Json Write(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }
};

// Padding in files: {"left", "right", "top", "bottom"} (missing sides 0), or [left, right, top, bottom].
template <> struct FieldTraits<RectOffset> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, RectOffset& v, FieldContext*, std::string& err) {
        // Starting from zeros is what makes sides optional: {"left": 4, "top": 2} gives 4, 0, 2,
        // 0.
        float f[4] = {0, 0, 0, 0};
        if (j.is_array()) {
            if (!detail::ReadFloats(j, f, 4)) {
                err = "expected [left, right, top, bottom]";
                return false;
            }
        } else if (j.is_object()) {
            const char* keys[4] = {"left", "right", "top", "bottom"};
            // Walks the keys found in the input rather than the four known names, so a misspelt
            // side is an error instead of a silent 0.
            for (const auto& item : j.items()) {
                auto* key =
                    std::find_if(std::begin(keys), std::end(keys), [&item](const char* k) { return item.key() == k; });
                double d;
                if (key == std::end(keys) || !detail::ReadNumber(item.value(), d)) {
                    err = "expected numbers for left, right, top and bottom";
                    return false;
                }
                // The distance from the start of keys is the slot in f, so "top" fills f[2]. The
                // order of keys must therefore match the order of the fields assigned below.
                f[key - std::begin(keys)] = static_cast<float>(d);
            }
        } else {
            err = "expected {\"left\", \"right\", \"top\", \"bottom\"}";
            return false;
        }
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    // Writes the object form with all four sides, so padding read from an array comes back out as
    // an object.
    static Json Write(const RectOffset& v) {
        return Json{{"left", v.left}, {"right", v.right}, {"top", v.top}, {"bottom", v.bottom}};
    }
};

// {"target": {"ref": id}, "operation": "OnBack", "argument": VALUE}; the argument may be left out.
template <> struct FieldTraits<ClickBinding> {
    static constexpr bool isReference = true;
    static bool Read(const Json& j, ClickBinding& v, FieldContext* ctx, std::string& err) {
        if (!j.is_object() || !j.contains("operation") || !j["operation"].is_string()) {
            err = "expected {\"target\": {\"ref\": id}, \"operation\": name, \"argument\": value}";
            return false;
        }
        // Refuses unknown keys, so a misspelt "argument" is reported rather than dropped.
        for (const auto& item : j.items()) {
            if (item.key() != "target" && item.key() != "operation" && item.key() != "argument") {
                err = "unknown key \"" + item.key() + "\" in a click binding";
                return false;
            }
        }
        v.operation = j["operation"].get<std::string>();
        // An argument left out becomes null, which also clears one that v held before.
        v.argument = j.contains("argument") ? j["argument"] : Json();
        if (!j.contains("target")) {
            // No target is valid input: it resets the reference and succeeds, and ctx is not
            // needed.
            v.target = nullptr;
            return true;
        }
        return FieldTraits<Ref<GameObject>>::Read(j["target"], v.target, ctx, err);
    }
    static Json Write(const ClickBinding& v) {
        Json out = Json::object();
        out["target"] = FieldTraits<Ref<GameObject>>::Write(v.target);
        out["operation"] = v.operation;
        // Null is not written; Read turns a missing argument back into null, so nothing is lost.
        if (!v.argument.is_null())
            out["argument"] = v.argument;
        return out;
    }
    // Only the target is remapped; the operation and argument keep their values.
    static void Remap(ClickBinding& v, const RefRemap& map) { FieldTraits<Ref<GameObject>>::Remap(v.target, map); }
};

} // namespace engine
