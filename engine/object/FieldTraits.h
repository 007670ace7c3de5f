/*
 * Converts fields to and from JSON, with the conversion chosen at compile time from the field's
 * type. Read returns false and sets err when the JSON does not fit; Write does the reverse; Remap
 * points the references in a copied field at the copied objects. Vectors delegate to their element
 * type, so nesting works. References cannot be filled during the read: they queue a callback with
 * the FieldContext, so the member has to stay at its address until that callback has run or been
 * dropped.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Json.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/AssetRef.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// What a file loader offers field readers: references to other objects of the same file
// by local id are resolved once every object of the file exists. A field read that fails
// may already have queued resolutions into the member it restores: a loader must drop
// whatever a failed read queued.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual void ResolveObjectLater(int localId, std::function<void(GameObject*)> assign) = 0;
};

// Maps an object of a copied tree to its copy (or to itself when outside the tree).
using RefRemap = std::function<Object*(Object*)>;

// Enumerations may name their values; without a table they read and write as integers.
template <typename E> struct EnumNames {
    // A specialisation with a table sets this to true and adds a static names() yielding pairs of
    // value and name. The enumeration reader and writer test the flag at compile time, so types
    // without a table need no names().
    static constexpr bool defined = false;
};

// How a field type reads from and writes to JSON. Specialised below for every type that
// editor-set fields use.
template <typename T, typename = void> struct FieldTraits;

namespace detail {
inline bool ReadNumber(const Json& j, double& out) {
    if (!j.is_number())
        return false;
    out = j.get<double>();
    return true;
}
inline bool ReadFloats(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        double d;
        // The test is a negated <= so that NaN is refused along with magnitudes beyond float, such
        // as 1e39. Elements before the bad one are already in out by then, which is why callers
        // pass a local array.
        if (!ReadNumber(j[i], d) || !(std::abs(d) <= std::numeric_limits<float>::max()))
            return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}
} // namespace detail

template <> struct FieldTraits<bool> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, bool& v, FieldContext*, std::string& err) {
        if (j.is_boolean()) {
            v = j.get<bool>();
            return true;
        }
        if (j.is_number_integer()) {
            v = j.get<long long>() != 0;
            return true;
        }
        err = "expected a boolean";
        return false;
    }
    static Json Write(const bool& v) { return v; }
};

template <typename T> struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, T& v, FieldContext*, std::string& err) {
        double d;
        if (!detail::ReadNumber(j, d)) {
            err = "expected a number";
            return false;
        }
        // Converting an out-of-range double is undefined; refuse it instead.
        if (!(d >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
              d <= static_cast<double>(std::numeric_limits<T>::max()))) {
            err = "number out of range";
            return false;
        }
        // For integer types the cast drops any fraction: 2.9 reads as 2. For an 8-bit unsigned
        // field 300 is refused, and so is -0.5, since the range is tested before the fraction
        // goes.
        v = static_cast<T>(d);
        return true;
    }
    static Json Write(const T& v) { return v; }
};

template <typename E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, E& v, FieldContext*, std::string& err) {
        if (j.is_number()) {
            v = static_cast<E>(j.get<long long>());
            return true;
        }
        if constexpr (EnumNames<E>::defined) {
            if (j.is_string()) {
                for (const auto& [value, name] : EnumNames<E>::names()) {
                    if (name == j.get<std::string>()) {
                        v = value;
                        return true;
                    }
                }
            }
        }
        err = "expected an enumeration value";
        return false;
    }
    static Json Write(const E& v) {
        if constexpr (EnumNames<E>::defined) {
            // The first entry wins when two names share a value. A value missing from the table
            // falls through to its integer, which Read accepts as well.
            for (const auto& [value, name] : EnumNames<E>::names())
                if (value == v)
                    return name;
        }
        return static_cast<long long>(v);
    }
};

template <> struct FieldTraits<std::string> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, std::string& v, FieldContext*, std::string& err) {
        if (!j.is_string()) {
            err = "expected a string";
            return false;
        }
        v = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v) { return v; }
};

template <> struct FieldTraits<Vector2> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, Vector2& v, FieldContext*, std::string& err) {
        float f[2];
        if (!detail::ReadFloats(j, f, 2)) {
            err = "expected [x, y]";
            return false;
        }
        v = {f[0], f[1]};
        return true;
    }
    static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
};

template <> struct FieldTraits<Vector3> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, Vector3& v, FieldContext*, std::string& err) {
        float f[3];
        if (detail::ReadFloats(j, f, 3)) {
            v = {f[0], f[1], f[2]};
            return true;
        }
        // Two numbers are accepted for a 3D field, with z set to 0: [4, 5] gives (4, 5, 0). A
        // three-element array with a bad number also gets here, but the exact length test refuses
        // it.
        if (detail::ReadFloats(j, f, 2)) {
            v = {f[0], f[1], 0.0f};
            return true;
        }
        err = "expected [x, y, z]";
        return false;
    }
    static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <> struct FieldTraits<Quaternion> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, Quaternion& v, FieldContext*, std::string& err) {
        float f[4];
        if (!detail::ReadFloats(j, f, 4)) {
            err = "expected [x, y, z, w]";
            return false;
        }
        // Rescaled to unit length, so a rotation written with rounded digits still serves as one:
        // [0, 0, 0, 2] becomes [0, 0, 0, 1].
        v = Quaternion{f[0], f[1], f[2], f[3]}.normalized();
        return true;
    }
    static Json Write(const Quaternion& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};

// Colours in files: "RRGGBBAA" text, [r, g, b, a] or {"r", "g", "b", "a"} in 0..1.
template <> struct FieldTraits<Color> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, Color& v, FieldContext*, std::string& err) {
        if (j.is_string()) {
            if (auto c = Color::FromHtmlString(j.get<std::string>())) {
                v = *c;
                return true;
            }
        } else if (j.is_array()) {
            float f[4];
            if (detail::ReadFloats(j, f, 4)) {
                v = {f[0], f[1], f[2], f[3]};
                return true;
            }
        } else if (j.is_object()) {
            // Only alpha may be left out, which gives an opaque colour. The contains tests come
            // first because indexing a const JSON object needs the key to be present. v is
            // assigned once the channels have all been read, so a failure leaves it as it was.
            double r, g, b, a = 1.0;
            if (j.contains("r") && j.contains("g") && j.contains("b") && detail::ReadNumber(j["r"], r) &&
                detail::ReadNumber(j["g"], g) && detail::ReadNumber(j["b"], b) &&
                (!j.contains("a") || detail::ReadNumber(j["a"], a))) {
                v = {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
                return true;
            }
        }
        err = "expected a colour (\"RRGGBBAA\", [r, g, b, a] or {\"r\", \"g\", \"b\", \"a\"})";
        return false;
    }
    static Json Write(const Color& v) { return Color::ToHtmlStringRGBA(v); }
};

template <> struct FieldTraits<AssetRef> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, AssetRef& v, FieldContext*, std::string& err) {
        if (j.is_null()) {
            v = {};
            return true;
        }
        if (j.is_string()) {
            v.guid = j.get<std::string>();
            return true;
        }
        if (j.is_object() && j.contains("guid") && j["guid"].is_string()) {
            v.guid = j["guid"].get<std::string>();
            return true;
        }
        err = "expected an asset GUID";
        return false;
    }
    static Json Write(const AssetRef& v) { return v.guid.empty() ? Json() : Json(v.guid); }
};

// A reference to another object of the same file: {"ref": localId}, a bare id, or null.
// A Ref to a component type takes the first such component on the referenced object.
template <typename U> struct FieldTraits<Ref<U>> {
    static constexpr bool isReference = true;
    static bool Read(const Json& j, Ref<U>& v, FieldContext* ctx, std::string& err) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        // Both forms come down to one node: {"ref": 12} and 12 each give id 12. An object without
        // "ref" is tested itself and fails as not being an integer.
        const Json* idNode = j.is_object() && j.contains("ref") ? &j["ref"] : &j;
        if (!idNode->is_number_integer()) {
            err = "expected {\"ref\": id}";
            return false;
        }
        if (!ctx) {
            err = "object references need a file context";
            return false;
        }
        int id = idNode->get<int>();
        // Success here means the id was well formed, not that the object exists; v keeps its old
        // value until the callback runs. The callback holds v by reference, and an object that is
        // null or lacks the component sets it to null.
        ctx->ResolveObjectLater(id, [&v](GameObject* go) { v = Resolve(go); });
        return true;
    }
    static Json Write(const Ref<U>& v) {
        U* p = v.Get();
        if (!p)
            return Json();
        return Json{{"ref", static_cast<const Object*>(p)->GetInstanceID()}};
    }
    static void Remap(Ref<U>& v, const RefRemap& map) {
        // An empty reference stays empty. The map works on plain Objects, so its result is cast
        // back to U and becomes null when it is null or of another type.
        if (U* p = v.Get())
            v = dynamic_cast<U*>(map(p));
    }
    static U* Resolve(GameObject* go) {
        if (!go)
            return nullptr;
        if constexpr (std::is_same_v<U, GameObject>)
            return go;
        else
            return go->GetComponent<U>();
    }
};

template <typename T> struct FieldTraits<std::vector<T>> {
    // Taken from the element type, so a vector of vectors of Ref also counts as a reference and
    // Remap reaches its innermost elements.
    static constexpr bool isReference = FieldTraits<T>::isReference;
    static bool Read(const Json& j, std::vector<T>& v, FieldContext* ctx, std::string& err) {
        if (!j.is_array()) {
            err = "expected an array";
            return false;
        }
        v.clear();
        // Sized once before any element is read: a Ref element queues a callback holding its
        // address, and growing the vector inside the loop could move the elements and leave that
        // address dangling. Clearing first makes each element start from its default.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldTraits<T>::Read(j[i], v[i], ctx, err)) {
                // Prefixes build up from the inside out, so a bad number in nested arrays reports
                // "element 2: element 0: expected a number".
                err = "element " + std::to_string(i) + ": " + err;
                return false;
            }
        }
        return true;
    }
    static Json Write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const auto& e : v)
            out.push_back(FieldTraits<T>::Write(e));
        return out;
    }
    static void Remap(std::vector<T>& v, const RefRemap& map) {
        if constexpr (FieldTraits<T>::isReference)
            for (auto& e : v)
                FieldTraits<T>::Remap(e, map);
    }
};

// For records read from JSON objects: reads j[key] into member when the key is there (absent keys
// keep the member's default); a bad value's error names its key.
template <typename M> bool ReadMember(const Json& j, const char* key, M& member, FieldContext* ctx, std::string& err) {
    const auto found = j.find(key);
    // True covers both an absent key and a good read, so the result does not tell them apart. A
    // key that is present with null still goes to Read, which fails for types that do not take
    // null.
    if (found == j.end() || FieldTraits<M>::Read(*found, member, ctx, err))
        return true;
    err = std::string("\"") + key + "\": " + err;
    return false;
}

} // namespace engine
