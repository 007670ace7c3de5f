#pragma once

#include "engine/object/FieldTraits.h"

#include <string>

namespace wobo {

// The sound a tap object makes: a sound id with its loop flag and volume.
struct AudioObject {
    std::string Key;
    bool loop = false;
    float volume = 1.0f;

    bool Loop() const { return loop; }

    bool operator==(const AudioObject&) const = default;
};

} // namespace wobo

// As editor data: {"Key": "sfx_drink", "loop": false, "volume": 1}; keys left out keep their defaults.
template <> struct engine::FieldTraits<wobo::AudioObject> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::AudioObject& v, FieldContext* ctx, std::string& err) {
        if (!j.is_object()) {
            err = "expected an object {\"Key\", \"loop\", \"volume\"}";
            return false;
        }
        wobo::AudioObject read;
        if (!ReadMember(j, "Key", read.Key, ctx, err) || !ReadMember(j, "loop", read.loop, ctx, err) ||
            !ReadMember(j, "volume", read.volume, ctx, err))
            return false;
        v = std::move(read);
        return true;
    }
    static Json Write(const wobo::AudioObject& v) {
        return Json{{"Key", v.Key}, {"loop", v.loop}, {"volume", FieldTraits<float>::Write(v.volume)}};
    }
};
