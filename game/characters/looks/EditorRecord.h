#pragma once

#include "engine/object/FieldTraits.h"

#include <string>
#include <type_traits>

namespace wobo {

// A plain record held inside a component whose members the template sets: the handlers of a look and
// the wear slots. Such a record lists its editor-set members with
//     template <class V> void VisitFields(V& visit) { visit("name", member); ... }
// and is then read, written and copied with its references like any field.
template <class T, class = void> struct IsEditorRecord : std::false_type {};
template <class T>
struct IsEditorRecord<T, std::void_t<decltype(T::kEditorRecord)>> : std::bool_constant<T::kEditorRecord> {};

} // namespace wobo

namespace engine {

template <typename T> struct FieldTraits<T, std::enable_if_t<wobo::IsEditorRecord<T>::value>> {
    static constexpr bool isReference = true;

    // Keys the template leaves out keep the record's defaults; a null record changes nothing.
    static bool Read(const Json& j, T& v, FieldContext* ctx, std::string& err) {
        if (j.is_null())
            return true;
        if (!j.is_object()) {
            err = "expected an object";
            return false;
        }
        bool ok = true;
        auto visit = [&](const char* key, auto& member) {
            if (ok)
                ok = ReadMember(j, key, member, ctx, err);
        };
        v.VisitFields(visit);
        return ok;
    }
    static Json Write(const T& v) {
        Json out = Json::object();
        auto visit = [&](const char* key, auto& member) {
            out[key] = FieldTraits<std::remove_cvref_t<decltype(member)>>::Write(member);
        };
        const_cast<T&>(v).VisitFields(visit);
        return out;
    }
    static void Remap(T& v, const RefRemap& map) {
        auto visit = [&](const char*, auto& member) {
            using M = std::remove_cvref_t<decltype(member)>;
            if constexpr (FieldTraits<M>::isReference)
                FieldTraits<M>::Remap(member, map);
        };
        v.VisitFields(visit);
    }
};

} // namespace engine
