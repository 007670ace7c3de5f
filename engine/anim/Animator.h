#pragma once

// An Animator runs a controller: state machines (one per layer) whose states play clips.
//
// Controller JSON (every member optional unless marked):
//   {
//     "parameters": [ {"name": "Open", "type": "bool", "default": false},     // float | int | bool | trigger
//                     {"name": "Jump", "type": "trigger"} ],
//     "clips": { "Wave": <clip>, ... },                // shared by name between states
//     "layers": [                                      // required, at least one
//       { "name": "Base", "weight": 1, "defaultState": "Idle",   // default: the first state
//         "states": [                                  // required
//           { "name": "Idle",                          // required, unique in the layer
//             "clip": "Wave" or <clip>,                // a name from "clips" or a clip inline; none: empty
//             "speed": 1,
//             "transitions": [
//               { "to": "Hop",                         // required
//                 "conditions": [ {"parameter": "Jump"},                    // trigger set (it is used up)
//                                 {"parameter": "Open", "equals": true},    // bool; bare: true
//                                 {"parameter": "Speed", "greater": 0.5},   // int/float: greater, less,
//                                 {"parameter": "Count", "equals": 2} ],    //   equals, notEquals
//                 "hasExitTime": true, "exitTime": 0.75, // normalised time of this state; giving
//                                                        //   exitTime implies hasExitTime. Below 1
//                                                        //   in a looping state each pass counts,
//                                                        //   otherwise any time from then on
//                 "duration": 0 } ] } ],               // cross-fade seconds
//         "anyState": [ { "to": "Hurt", "conditions": [...], "canTransitionToSelf": false } ] } ]
//   }
// A clip:
//   { "duration": 1.0,                                 // default: the last key or event time
//     "loop": true,
//     "curves": [ { "path": "Arm/Hand",                // "" (default) is the animator's own object
//                   "property": "localEulerAngles.z",
//                   "interpolation": "linear",         // linear (default) | smooth | constant (steps)
//                   "keys": [ [0, 0], [0.5, 30, 0, 0], {"time": 1, "value": 0, "in": 0, "out": 0} ] } ],
//     "events": [ { "time": 0.5, "function": "Footstep", "argument": "left" } ] }   // argument: string/number
//
// Properties: localPosition.x|y|z, localEulerAngles.x|y|z, localScale.x|y|z, active (above 0.5
// is active), "TypeName.fieldName" for a registered float or bool field of a component on that
// object (bools: above 0.5 is true), and any name given to SetPropertyBinder, which comes first.
//
// Each frame, per layer: the states advance (their events fire), then one transition at most
// is taken (any-state transitions first, then the current state's, in order), then the pose is
// applied. A transition switches the current state at once (IsInState answers the new one)
// and, with a duration, fades the old pose out. Layer 0 always has weight 1; higher layers
// blend over it by their weight. Malformed controllers are logged and what is usable is kept.

#include "engine/anim/AnimatorController.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct FieldInfo;

class Animator : public Component {
public:
    // The controller asset; the game resolves it and hands the JSON to LoadController.
    AssetRef controller;
    float speed = 1.0f;
    bool unscaledTime = false;

    Animator() = default;
    // Same settings and controller, starting afresh in the default states.
    Animator(const Animator& other);

    // Reads and starts the controller; false when something had to be left out (logged).
    bool LoadController(const Json& json);
    void SetController(const Json& json) { LoadController(json); }
    void SetController(std::shared_ptr<const AnimatorController> runtime);
    const AnimatorController* runtimeController() const { return runtime_.get(); }

    // --- parameters (unknown names and wrong types are logged once and ignored) --------
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasParameter(std::string_view name) const;

    // --- states ---------------------------------------------------------------------------
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);
    void CrossFade(const std::string& stateName, float duration, int layer = 0);
    // Whether this is the current state of the layer.
    bool IsInState(std::string_view stateName, int layer = 0) const;
    std::string CurrentStateName(int layer = 0) const;
    // Time in the current state over its clip's length (1 s for empty states); counts on
    // past 1 (loops, or a finished clip held).
    float GetCurrentStateNormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Reads the controller named by the "controller" field from the bundles, unless one was set.
    void Awake() override;
    void Update() override;
    // Advances by dt seconds (times speed) and applies the pose.
    void Update(float dt);
    // Finds the animated objects again, after the hierarchy below changed.
    void Rebind();

    // For properties the engine core does not know ("SpriteRenderer.color.a", sprite swaps):
    // the binder receives the object at the curve's path and the curve's value.
    using PropertyBinder = std::function<void(GameObject&, float)>;
    static void SetPropertyBinder(std::string propertyName, PropertyBinder binder);
    static void ClearPropertyBinders();

private:
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        double time = 0.0;
        bool fresh = true; // events at the very start still to fire
    };
    struct LayerRun {
        Playing current;
        Playing fading; // state -1 when no fade
        float fadeDuration = 0.0f;
        float fadeElapsed = 0.0f;
        float weight = 1.0f;
    };
    enum class Kind {
        PositionX,
        PositionY,
        PositionZ,
        EulerX,
        EulerY,
        EulerZ,
        ScaleX,
        ScaleY,
        ScaleZ,
        Active,
        Field,
        Custom,
        Invalid
    };
    struct Binding {
        std::string path;
        std::string property;
        Kind kind = Kind::Invalid;
        Ref<GameObject> object;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        bool boolField = false;
        PropertyBinder binder;
    };

    void UseController(std::shared_ptr<const AnimatorController> runtime);
    int Parameter(std::string_view name, AnimatorParameterType type, const char* action) const;
    void WarnOnce(const std::string& key, const std::string& message) const;

    const AnimatorState* StateOf(int layer, const Playing& p) const;
    double LengthOf(const AnimatorState* state) const;
    void Advance(int layer, Playing& p, double dt);
    void FireEvents(const AnimationClip& clip, double from, double to, bool inclusive);
    bool TakeTransition(int layer, double previousNormalized);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, const AnimatorState& state, double before, double now) const;
    void Enter(int layer, int state, float fade, float normalizedTime);

    void ApplyPose();
    void SampleInto(int layer, const Playing& p, std::vector<float>& out, std::vector<char>& has);
    const std::vector<int>& BindingsOf(const AnimationClip& clip);
    int BindingIndex(const std::string& path, const std::string& property);
    void Resolve(Binding& b);
    bool Read(const Binding& b, float& value) const;
    void Write(const Binding& b, float value);

    std::shared_ptr<const AnimatorController> runtime_;
    std::vector<ParameterValue> parameters_;
    std::vector<LayerRun> layers_;
    std::vector<Binding> bindings_;
    std::unordered_map<const AnimationClip*, std::vector<int>> clipBindings_;
    // Scratch for blending, kept to avoid allocating each frame.
    std::vector<float> pose_, layerPose_, fadePose_;
    std::vector<char> posed_, layerPosed_, fadePosed_;
    mutable std::vector<std::string> warned_;
};

} // namespace engine
