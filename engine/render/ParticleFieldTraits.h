/*
 * Turns a particle gradient into JSON and back, leaving each member to the field traits of its own
 * type.
 */
#pragma once

#include "engine/object/FieldTraits.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

// ParticleGradient in files: {"enabled": true, "start": COLOUR, "end": COLOUR}.
template <> struct FieldTraits<ParticleGradient> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, ParticleGradient& v, FieldContext* ctx, std::string& err) {
        if (!j.is_object()) {
            err = "expected {\"enabled\", \"start\", \"end\"}";
            return false;
        }
        // Filled aside and copied to v at the end, so a bad member leaves the caller's gradient as
        // it was.
        ParticleGradient out;
        // Naming the object is enough to switch the gradient on, though the struct's own default
        // is off. With "start" alone it runs from that colour to white.
        out.enabled = true;
        if (j.contains("enabled") && !FieldTraits<bool>::Read(j["enabled"], out.enabled, ctx, err))
            return false;
        if (j.contains("start") && !FieldTraits<Color>::Read(j["start"], out.start, ctx, err))
            return false;
        if (j.contains("end") && !FieldTraits<Color>::Read(j["end"], out.end, ctx, err))
            return false;
        v = out;
        return true;
    }
    static Json Write(const ParticleGradient& v) {
        // "enabled" is written even when false, since Read would take its absence as true.
        return Json{{"enabled", v.enabled},
                    {"start", FieldTraits<Color>::Write(v.start)},
                    {"end", FieldTraits<Color>::Write(v.end)}};
    }
};

} // namespace engine
