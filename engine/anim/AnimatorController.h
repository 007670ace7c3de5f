#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/data/JsonHelpers.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode {
    If,    // trigger set, bool true
    IfNot, // bool false
    Greater,
    Less,
    Equals,
    NotEqual,
};

struct AnimatorCondition {
    int parameter = -1; // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int destination = -1; // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;            // normalised time of the source state
    float duration = 0.0f;            // cross-fade, seconds
    bool canTransitionToSelf = false; // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // null for an empty state
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    int FindState(std::string_view stateName) const;
};

// The state machines an Animator runs, read once and shared by every animator using them.
// The JSON format is described in Animator.h.
class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view name) const;

    // Never fails: what is malformed is logged (prefixed by `where`) and left out, so the
    // result may be empty. `clean` (when given) says whether nothing was left out.
    static std::shared_ptr<const AnimatorController> FromJson(const Json& json, std::string_view where,
                                                              bool* clean = nullptr);
};

} // namespace engine
