#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/data/JsonHelpers.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One animated property: the object at `path` below the animator ("" is its own object,
// "a/b" a descendant) and the property's name (see Animator.h for the names).
struct CurveBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

// Calls the operation `function` on every component of the animator's object that has it,
// with the argument (null, a string or a number) when given.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    Json argument;
};

// Curves and events over a length of time; looping clips wrap, others hold their last pose.
class AnimationClip {
public:
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<CurveBinding> curves;
    std::vector<AnimationEvent> events; // by time

    // Reads the clip format described in Animator.h. Problems are logged with `where` and
    // the faulty part skipped; the rest still reads. `clean` says whether nothing was skipped.
    static AnimationClip FromJson(const Json& json, std::string_view name, std::string_view where,
                                  bool* clean = nullptr);
};

} // namespace engine
