/*
 * Plays a controller's layered state machines and writes the blended result onto objects.
 * UseController resets the run-time state from a shared, read-only controller, with parameters_
 * and layers_ parallel to the controller's own lists. Update then advances the layers, fires clip
 * events, takes at most one transition per layer and ends with ApplyPose, which samples, fades and
 * mixes before it writes. Bindings are resolved when a clip is first needed and cached until
 * Rebind or a controller change. Event handlers may replace the controller or destroy the animator
 * in mid-frame, so Update checks for both before going on.
 */
#include "engine/anim/Animator.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Statics.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

namespace engine {

namespace {

constexpr double kExitTolerance = 1e-6; // normalised; float frame steps can fall just short
constexpr int kMaxLoopsPerFrame = 64;   // events of a very short looping clip in one long frame
constexpr const char* kReadBool = "read as a bool";

// Shared by all animators. Being local to the function, the map is built on first use, so it can
// be called during static initialisation too.
std::unordered_map<std::string, Animator::PropertyBinder>& Binders() {
    static std::unordered_map<std::string, Animator::PropertyBinder> binders;
    return binders;
}

// Returns b itself at full weight, because a + (b - a) can round: in floats, 1e8 + (0.1 - 1e8)
// gives 0.
float Mix(float a, float b, float k) {
    return k >= 1.0f ? b : a + (b - a) * k;
}

} // namespace

// Copies the settings and shares the controller, but not the progress: the copy starts with
// default parameters, in the default states, with no fade and with bindings of its own.
Animator::Animator(const Animator& other)
    : Component(other), controller(other.controller), speed(other.speed), unscaledTime(other.unscaledTime) {
    if (other.runtime_)
        UseController(other.runtime_);
}

// --- controller -----------------------------------------------------------------------

bool Animator::LoadController(const Json& json) {
    std::string where = "Animator controller";
    if (gameObject())
        where += " on \"" + gameObject()->name() + "\"";
    bool clean = true;
    // The result is put to use whatever clean says; the return value just passes the flag on.
    UseController(AnimatorController::FromJson(json, where, &clean));
    return clean;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> runtime) {
    UseController(std::move(runtime));
}

// Null leaves the animator idle. The caches have to go with the old controller: clipBindings_ is
// keyed by clip address, and a new controller could hold a different clip at an old address.
// Clearing warned_ lets the same warnings appear once more for the new controller.
void Animator::UseController(std::shared_ptr<const AnimatorController> runtime) {
    runtime_ = std::move(runtime);
    parameters_.clear();
    layers_.clear();
    bindings_.clear();
    clipBindings_.clear();
    warned_.clear();
    if (!runtime_)
        return;
    for (const AnimatorParameter& p : runtime_->parameters)
        parameters_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const AnimatorLayer& layer : runtime_->layers) {
        LayerRun run;
        run.weight = layer.weight;
        // -1 marks a layer without a state, which StateOf turns into null.
        run.current.state = layer.states.empty() ? -1 : layer.defaultState;
        layers_.push_back(run);
    }
}

// --- parameters -----------------------------------------------------------------------

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    // The key is separate from the message, so a missing parameter that is both read and set in
    // every frame is logged once until the controller changes.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end())
        return;
    warned_.push_back(key);
    Log::Warning("Animator on \"" + (gameObject() ? gameObject()->name() : std::string("?")) + "\": " + message);
}

// Finds a parameter and checks its type for the getters and setters. After a warning it returns
// -1, which makes setters do nothing and getters return false or 0. The action text completes the
// warning and also identifies a bool read, so GetBool must pass kReadBool, while SetBool on a
// trigger is refused.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* action) const {
    const int index = runtime_ ? runtime_->FindParameter(name) : -1;
    if (index < 0) {
        WarnOnce("parameter " + std::string(name), "no parameter \"" + std::string(name) + "\" to " + action);
        return -1;
    }
    const AnimatorParameterType actual = runtime_->parameters[index].type;
    // A trigger reads as a bool; otherwise the kinds must match.
    const bool triggerAsBool = actual == AnimatorParameterType::Trigger && type == AnimatorParameterType::Bool &&
                               std::string_view(action) == kReadBool;
    if (actual != type && !triggerAsBool) {
        WarnOnce("type " + std::string(name),
                 "parameter \"" + std::string(name) + "\" is not of the type to " + action);
        return -1;
    }
    return index;
}

void Animator::SetTrigger(const std::string& name) {
    // The flag stays up until a transition that tests it is taken, or until ResetTrigger or a
    // controller change clears it. Setting it twice counts once.
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "set as a trigger"); i >= 0)
        parameters_[i].b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "reset as a trigger"); i >= 0)
        parameters_[i].b = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool, "set as a bool"); i >= 0)
        parameters_[i].b = value;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, kReadBool);
    return i >= 0 && parameters_[i].b;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::Int, "set as an int"); i >= 0)
        parameters_[i].i = value;
}

int Animator::GetInteger(const std::string& name) const {
    const int i = Parameter(name, AnimatorParameterType::Int, "read as an int");
    return i >= 0 ? parameters_[i].i : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float, "set as a float"); i >= 0)
        parameters_[i].f = value;
}

float Animator::GetFloat(const std::string& name) const {
    const int i = Parameter(name, AnimatorParameterType::Float, "read as a float");
    return i >= 0 ? parameters_[i].f : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return runtime_ && runtime_->FindParameter(name) >= 0;
}

// --- states ---------------------------------------------------------------------------

const AnimatorState* Animator::StateOf(int layer, const Playing& p) const {
    // The pointer leads into runtime_, so it is good only as long as that controller is held.
    if (!runtime_ || layer < 0 || layer >= layerCount())
        return nullptr;
    const auto& states = runtime_->layers[layer].states;
    return p.state >= 0 && p.state < static_cast<int>(states.size()) ? &states[p.state] : nullptr;
}

// Also the divisor for normalised time, so it is never 0: a state without a clip, or with a clip
// of length 0, counts as one second long.
double Animator::LengthOf(const AnimatorState* state) const {
    return state && state->clip && state->clip->length > 0.0f ? state->clip->length : 1.0;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (layer < 0 || layer >= layerCount()) {
        WarnOnce("layer " + std::to_string(layer),
                 "no layer " + std::to_string(layer) + " to play \"" + stateName + "\"");
        return;
    }
    const int state = runtime_->layers[layer].FindState(stateName);
    if (state < 0) {
        WarnOnce("state " + stateName, "no state \"" + stateName + "\" to play in layer " + std::to_string(layer));
        return;
    }
    // A fade of 0 is a cut, and it also ends a fade already under way.
    Enter(layer, state, 0.0f, normalizedTime);
}

void Animator::CrossFade(const std::string& stateName, float duration, int layer) {
    if (layer < 0 || layer >= layerCount() || runtime_->layers[layer].FindState(stateName) < 0) {
        WarnOnce("state " + stateName, "no state \"" + stateName + "\" to fade to in layer " + std::to_string(layer));
        return;
    }
    // The duration runs in the animator's own time: at speed 2 a fade of 1 takes half a second.
    Enter(layer, runtime_->layers[layer].FindState(stateName), duration, 0.0f);
}

// Switches a layer to a state. With a fade, the present state moves to the fading slot and keeps
// playing there; there is one such slot, so a second fade started during the first drops the older
// state at once. Without a fade, or from a layer that has no state, the change is immediate.
void Animator::Enter(int layer, int state, float fade, float normalizedTime) {
    LayerRun& run = layers_[layer];
    if (fade > 0.0f && run.current.state >= 0) {
        run.fading = run.current;
        run.fadeDuration = fade;
        run.fadeElapsed = 0.0f;
    } else {
        run.fading.state = -1;
    }
    // The fresh mark makes the first Advance include events at exactly the starting time. The time
    // is set in a second step because LengthOf needs the new state: 0.5 in a clip of 4 seconds
    // gives 2.
    run.current = Playing{state, 0.0, true};
    run.current.time = normalizedTime * LengthOf(StateOf(layer, run.current));
}

bool Animator::IsInState(std::string_view stateName, int layer) const {
    // During a fade the state being entered is already the current one, so the old state no longer
    // matches here.
    const AnimatorState* s = layer >= 0 && layer < layerCount() ? StateOf(layer, layers_[layer].current) : nullptr;
    return s && s->name == stateName;
}

std::string Animator::CurrentStateName(int layer) const {
    const AnimatorState* s = layer >= 0 && layer < layerCount() ? StateOf(layer, layers_[layer].current) : nullptr;
    return s ? s->name : std::string();
}

float Animator::GetCurrentStateNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount())
        return 0.0f;
    const Playing& p = layers_[layer].current;
    // Not wrapped: 5 seconds into a clip of 2 gives 2.5, which on a loop is halfway through the
    // third pass.
    return static_cast<float>(p.time / LengthOf(StateOf(layer, p)));
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].fading.state >= 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < layerCount(); ++i)
        if (runtime_->layers[i].name == name)
            return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    // Layer 0 is the base the others are mixed over. SetLayerWeight ignores it too, so a weight
    // given for it in the controller has no effect.
    if (layer == 0)
        return 1.0f;
    return layer > 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer > 0 && layer < layerCount())
        layers_[layer].weight = Mathf::Clamp01(weight);
}

// --- the frame ------------------------------------------------------------------------

void Animator::Awake() {
    // A controller already set, by copying or by code, wins over the asset and keeps its progress.
    if (runtime_ || controller.empty())
        return;
    Engine* engine = Engine::Current();
    std::optional<std::string> text = engine ? engine->bundles().ReadAssetText(controller.guid) : std::nullopt;
    std::optional<Json> json = text ? ParseJson(*text) : std::nullopt;
    if (!json) {
        Log::Error("Animator on \"" + (gameObject() ? gameObject()->name() : std::string()) + "\": controller " +
                   controller.guid + " is missing or not JSON");
        return;
    }
    LoadController(*json);
}

void Animator::Update() {
    Update(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Update(float dt) {
    if (!runtime_)
        return;
    // Can be negative; a state whose time falls as a result plays backwards and fires no events. A
    // speed of 0 freezes fades as well as states.
    const double step = static_cast<double>(dt) * speed;
    // Handlers run inside the loop. self shows whether this animator was destroyed; running shows
    // whether the controller was swapped and keeps the old one alive until the loop has been left.
    // After either, references into layers_ no longer hold, hence the early returns.
    const Ref<Animator> self(this);
    const std::shared_ptr<const AnimatorController> running = runtime_; // events may replace it
    for (int l = 0; l < layerCount(); ++l) {
        const Playing& current = layers_[l].current;
        // Taken before Advance, because the exit time of a looping clip depends on crossing a
        // point between two frames.
        const double before = current.time / LengthOf(StateOf(l, current));
        Advance(l, layers_[l].current, step);
        if (!self || runtime_ != running)
            return;
        if (layers_[l].fading.state >= 0) {
            // The state being left keeps moving, and still fires its events, until the fade ends.
            Advance(l, layers_[l].fading, step);
            if (!self || runtime_ != running)
                return;
            LayerRun& run = layers_[l];
            // Counted as an absolute amount, so a fade also completes while time runs backwards.
            run.fadeElapsed += static_cast<float>(std::fabs(step));
            if (run.fadeElapsed >= run.fadeDuration)
                run.fading.state = -1;
        }
        // A running fade does not hold this back. As ApplyPose comes after the loop, a transition
        // taken here shows in the same frame; if it fades, it is still at 0, and properties that
        // both clips animate keep the old state's value.
        TakeTransition(l, before);
    }
    ApplyPose();
}

void Animator::Advance(int layer, Playing& p, double dt) {
    const AnimatorState* state = StateOf(layer, p);
    if (!state)
        return;
    const double before = p.time;
    // Read and cleared before events fire, so that a handler which calls Play keeps the fresh mark
    // of the state it enters.
    const bool inclusive = p.fresh;
    p.time += dt * state->speed;
    p.fresh = false;
    // Last, as handlers may change this animator.
    if (state->clip && !state->clip->events.empty())
        FireEvents(*state->clip, before, p.time, inclusive);
}

// Calls the events in the span after from, up to and including to, so one on a frame boundary
// fires in the earlier frame and not again in the next; inclusive adds from itself. Times are
// unwrapped seconds. Due events are collected first and called afterwards, in order.
void Animator::FireEvents(const AnimationClip& clip, double from, double to, bool inclusive) {
    if (to < from)
        return;
    std::vector<const AnimationEvent*> due;
    const double len = clip.length;
    if (!clip.loop || len <= 0.0) {
        for (const AnimationEvent& e : clip.events)
            if ((e.time > from || (inclusive && e.time >= from)) && e.time <= to)
                due.push_back(&e);
    } else {
        // Each pass k is tested in clip time. With length 2, going from 1.5 to 4.5 covers passes 0
        // to 2: the first looks from 1.5 to the end, the second at the whole clip, the third up to
        // 0.5.
        const double first = std::floor(from / len);
        const double last = std::min(std::floor(to / len), first + kMaxLoopsPerFrame);
        for (double k = first; k <= last; ++k) {
            const double lo = from - k * len;
            const double hi = to - k * len;
            for (const AnimationEvent& e : clip.events) {
                // A later pass starts at 0 itself; the first starts after where we were.
                const bool started = k > first ? e.time >= 0.0 : (e.time > lo || (inclusive && e.time >= lo));
                // Events beyond the clip's length, possible when a short duration was given, do
                // not fire in a loop.
                if (started && e.time <= hi && e.time <= len)
                    due.push_back(&e);
            }
        }
    }
    if (due.empty())
        return;

    const std::shared_ptr<const AnimatorController> keep = runtime_; // the clip lives in it
    const Ref<Animator> self(this);
    for (const AnimationEvent* e : due) {
        // Looked up again for each event, because the one before may have destroyed the animator.
        GameObject* go = self ? gameObject() : nullptr;
        if (!go)
            return;
        // Handlers can add or remove components, so the receivers are gathered before the first
        // call and each is checked again when its turn comes.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : go->components())
            if (!c->IsDestroyed() && TypeRegistry::Instance().HasOperation(*c, e->function))
                receivers.emplace_back(c.get());
        if (receivers.empty())
            WarnOnce("event " + e->function, "no component has the operation \"" + e->function +
                                                 "\" that an animation event of \"" + clip.name + "\" calls");
        for (const Ref<Component>& r : receivers)
            if (Component* c = r.Get(); c && !c->IsDestroyed())
                TypeRegistry::Instance().Call(*c, e->function, e->argument);
    }
}

// A transition without conditions passes. Parameters are taken by index with no range check here,
// so the controller's indices must fit parameters_.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParameterValue& v = parameters_[c.parameter];
        const bool isInt = runtime_->parameters[c.parameter].type == AnimatorParameterType::Int;
        const double value = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
        // Equality on an int compares with the whole part, so a threshold of 2.7 equals 2. Greater
        // and Less keep the fraction: 3 is greater than 2.7 and 2 is less.
        const double threshold = isInt ? std::trunc(c.threshold) : c.threshold;
        bool holds = false;
        switch (c.mode) {
        case ConditionMode::If:
            holds = v.b;
            break;
        case ConditionMode::IfNot:
            holds = !v.b;
            break;
        case ConditionMode::Greater:
            holds = value > c.threshold;
            break;
        case ConditionMode::Less:
            holds = value < c.threshold;
            break;
        case ConditionMode::Equals:
            holds = value == threshold;
            break;
        case ConditionMode::NotEqual:
            holds = value != threshold;
            break;
        }
        if (!holds)
            return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, const AnimatorState& state, double before,
                               double now) const {
    const double e = t.exitTime;
    // Such a clip offers its exit in the frame that crosses it. With e = 0.75, going from 1.7 to
    // 1.8 takes the floor from 0 to 1 and passes; from 1.8 to 1.9 it stays at 1 and does not.
    if (state.clip && state.clip->loop && e < 1.0) {
        // Each pass through the exit point counts.
        return std::floor(now - e + kExitTolerance) > std::floor(before - e + kExitTolerance - 1e-9);
    }
    // Here the exit stays open once reached, so the transition can wait for its conditions. On a
    // loop, 1.5 means one and a half passes.
    return now + kExitTolerance >= e;
}

bool Animator::TakeTransition(int layer, double previousNormalized) {
    const AnimatorLayer& layerInfo = runtime_->layers[layer];
    const Playing& current = layers_[layer].current;
    const AnimatorState* state = StateOf(layer, current);
    if (!state)
        return false;
    const double now = current.time / LengthOf(state);
    auto passes = [&](const AnimatorTransition& t) {
        return (!t.hasExitTime || ExitTimeReached(t, *state, previousNormalized, now)) && ConditionsHold(t);
    };
    const AnimatorTransition* chosen = nullptr;
    // These go before the state's own transitions, and within each list the first that passes
    // wins, so order is priority. Without canTransitionToSelf, one that leads to the current state
    // is skipped; otherwise it could restart that state in every frame while its conditions hold.
    for (const AnimatorTransition& t : layerInfo.anyStateTransitions) {
        if ((t.destination != current.state || t.canTransitionToSelf) && passes(t)) {
            chosen = &t;
            break;
        }
    }
    for (size_t i = 0; !chosen && i < state->transitions.size(); ++i)
        if (passes(state->transitions[i]))
            chosen = &state->transitions[i];
    if (!chosen)
        return false;
    // Triggers tested by transitions that were not taken stay set. Layers share the parameters and
    // run in order, so a trigger used up by layer 0 is gone for layer 1 in the same frame.
    for (const AnimatorCondition& c : chosen->conditions)
        if (runtime_->parameters[c.parameter].type == AnimatorParameterType::Trigger)
            parameters_[c.parameter].b = false; // used up
    Enter(layer, chosen->destination, chosen->duration, 0.0f);
    return true;
}

// --- the pose -------------------------------------------------------------------------

void Animator::SetPropertyBinder(std::string propertyName, PropertyBinder binder) {
    static bool registered = false;
    // The clearing callback is registered once, however many binders are set.
    if (!registered) {
        registered = true;
        Statics::Register(&Binders(), [] { Binders().clear(); });
    }
    // An empty binder removes the entry. Bindings already resolved are not looked up again before
    // Rebind or a controller change.
    if (binder)
        Binders()[std::move(propertyName)] = std::move(binder);
    else
        Binders().erase(propertyName);
}

void Animator::ClearPropertyBinders() {
    Binders().clear();
}

void Animator::Rebind() {
    // Needed after objects or components that a clip names have been added or moved, since failed
    // lookups are cached as well. Both caches go together because clipBindings_ holds indices into
    // bindings_. The next pose resolves the paths again, but warnings already given are not
    // repeated.
    bindings_.clear();
    clipBindings_.clear();
}

// Clips that animate the same path and property share one index, which is what lets fades and
// layers mix their values. A binding that failed to resolve is added too, so the search is not
// repeated in every frame.
int Animator::BindingIndex(const std::string& path, const std::string& property) {
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].path == path && bindings_[i].property == property)
            return static_cast<int>(i);
    Binding b;
    b.path = path;
    b.property = property;
    Resolve(b);
    bindings_.push_back(std::move(b));
    return static_cast<int>(bindings_.size()) - 1;
}

// Entry i belongs to clip.curves[i]; SampleInto relies on this to pair curves with slots.
const std::vector<int>& Animator::BindingsOf(const AnimationClip& clip) {
    auto found = clipBindings_.find(&clip);
    if (found != clipBindings_.end())
        return found->second;
    std::vector<int> ids;
    for (const CurveBinding& c : clip.curves)
        ids.push_back(BindingIndex(c.path, c.property));
    return clipBindings_[&clip] = std::move(ids);
}

// Works out what a binding writes to, trying a custom binder, then a built-in name, then a field
// written as Type.field. A binder can therefore replace a built-in name. If nothing fits, it warns
// and leaves the kind as it was; SampleInto skips bindings whose kind is Invalid.
void Animator::Resolve(Binding& b) {
    struct Fixed {
        const char* name;
        Kind kind;
    };
    static const Fixed kFixed[] = {
        {"localPosition.x", Kind::PositionX}, {"localPosition.y", Kind::PositionY},
        {"localPosition.z", Kind::PositionZ}, {"localEulerAngles.x", Kind::EulerX},
        {"localEulerAngles.y", Kind::EulerY}, {"localEulerAngles.z", Kind::EulerZ},
        {"localScale.x", Kind::ScaleX},       {"localScale.y", Kind::ScaleY},
        {"localScale.z", Kind::ScaleZ},       {"active", Kind::Active},
    };
    const std::string what = "\"" + b.property + "\" at \"" + b.path + "\"";
    Transform* at = b.path.empty() ? transform() : transform()->Find(b.path);
    if (!at) {
        WarnOnce("path " + b.path, "no object at the path \"" + b.path + "\" to animate");
        return;
    }
    b.object = at->gameObject();
    if (auto binder = Binders().find(b.property); binder != Binders().end()) {
        b.kind = Kind::Custom;
        b.binder = binder->second;
        return;
    }
    for (const Fixed& f : kFixed) {
        if (b.property == f.name) {
            b.kind = f.kind;
            return;
        }
    }
    const size_t dot = b.property.find('.');
    if (dot == std::string::npos) {
        WarnOnce("property " + b.property, "cannot animate the unknown property " + what);
        return;
    }
    const std::string typeName = b.property.substr(0, dot);
    const std::string fieldName = b.property.substr(dot + 1);
    for (const auto& c : at->gameObject()->components()) {
        const Component& component = *c;
        const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(component)));
        if (!info || info->name != typeName)
            continue;
        const FieldInfo* field = info->FindField(fieldName);
        // Here write turns the field into JSON, while read, used in Write below, sets it from
        // JSON. The sample shows the field's type. The first component with the type name decides:
        // if the field does not suit, later components of that type are not tried.
        const Json sample = field ? field->write(*c) : Json();
        if (!field || !(sample.is_boolean() || sample.is_number())) {
            WarnOnce("property " + b.property,
                     typeName + " has no float or bool field \"" + fieldName + "\" to animate (" + what + ")");
            return;
        }
        b.kind = Kind::Field;
        b.component = c.get();
        b.field = field;
        b.boolField = sample.is_boolean();
        return;
    }
    WarnOnce("property " + b.property, "no " + typeName + " component to animate " + what);
}

// Gives a property's present value as a float, with booleans as 0 or 1. False means there is no
// value to be had: the object or component is gone, or the binding is custom and can only be
// written.
bool Animator::Read(const Binding& b, float& value) const {
    GameObject* go = b.object.Get();
    if (!go)
        return false;
    Transform* t = go->transform();
    switch (b.kind) {
    case Kind::PositionX:
        value = t->localPosition().x;
        return true;
    case Kind::PositionY:
        value = t->localPosition().y;
        return true;
    case Kind::PositionZ:
        value = t->localPosition().z;
        return true;
    case Kind::EulerX:
        value = t->localEulerAngles().x;
        return true;
    case Kind::EulerY:
        value = t->localEulerAngles().y;
        return true;
    case Kind::EulerZ:
        value = t->localEulerAngles().z;
        return true;
    case Kind::ScaleX:
        value = t->localScale().x;
        return true;
    case Kind::ScaleY:
        value = t->localScale().y;
        return true;
    case Kind::ScaleZ:
        value = t->localScale().z;
        return true;
    case Kind::Active:
        value = go->activeSelf() ? 1.0f : 0.0f;
        return true;
    case Kind::Field: {
        Component* c = b.component.Get();
        if (!c)
            return false;
        const Json j = b.field->write(*c);
        value = j.is_boolean() ? (j.get<bool>() ? 1.0f : 0.0f) : j.is_number() ? j.get<float>() : 0.0f;
        return true;
    }
    case Kind::Custom:
    case Kind::Invalid:
        return false;
    }
    return false;
}

void Animator::Write(const Binding& b, float value) {
    GameObject* go = b.object.Get();
    if (!go || go->IsDestroyed())
        return;
    Transform* t = go->transform();
    auto setAxis = [](Vector3 v, int axis, float x) {
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = x;
        return v;
    };
    switch (b.kind) {
    case Kind::PositionX:
    case Kind::PositionY:
    case Kind::PositionZ: {
        // The axis is the distance from the X kind, so PositionY gives 1. The X, Y and Z kinds
        // must stay next to each other in that order in the enum; the same goes for the angles and
        // scales below.
        const Vector3 p =
            setAxis(t->localPosition(), static_cast<int>(b.kind) - static_cast<int>(Kind::PositionX), value);
        if (p != t->localPosition()) // an unchanged transform keeps its version for the physics
            t->SetLocalPosition(p);
        return;
    }
    case Kind::EulerX:
    case Kind::EulerY:
    case Kind::EulerZ: {
        const Vector3 e =
            setAxis(t->localEulerAngles(), static_cast<int>(b.kind) - static_cast<int>(Kind::EulerX), value);
        const Quaternion q = Quaternion::Euler(e);
        if (q != t->localRotation())
            t->SetLocalRotation(q);
        return;
    }
    case Kind::ScaleX:
    case Kind::ScaleY:
    case Kind::ScaleZ: {
        const Vector3 s = setAxis(t->localScale(), static_cast<int>(b.kind) - static_cast<int>(Kind::ScaleX), value);
        if (s != t->localScale())
            t->SetLocalScale(s);
        return;
    }
    case Kind::Active:
        // Above 0.5 counts as on, so a fade from 0 to 1 switches just after its middle. SetActive
        // is called only on a change.
        if (go->activeSelf() != (value > 0.5f))
            go->SetActive(value > 0.5f);
        return;
    case Kind::Field:
        if (Component* c = b.component.Get()) {
            std::string error;
            b.field->read(*c, b.boolField ? Json(value > 0.5f) : Json(value), nullptr, error);
        }
        return;
    case Kind::Custom:
        if (b.binder)
            b.binder(*go, value);
        return;
    case Kind::Invalid:
        return;
    }
}

// Fills the slots that the state's clip animates and marks them; the other slots are left as they
// are. ApplyPose passes vectors of full size, so the resizing here changes nothing for it.
void Animator::SampleInto(int layer, const Playing& p, std::vector<float>& out, std::vector<char>& has) {
    const AnimatorState* state = StateOf(layer, p);
    if (!state || !state->clip)
        return;
    const AnimationClip& clip = *state->clip;
    const double len = clip.length;
    double t = p.time;
    // fmod keeps the sign of the time: with length 2, -0.5 stays -0.5, and adding the length gives
    // 1.5. A clip that does not loop holds its ends, though its state's time runs on.
    if (clip.loop && len > 0.0) {
        t = std::fmod(t, len);
        if (t < 0.0)
            t += len;
    } else {
        t = std::clamp(t, 0.0, len);
    }
    const std::vector<int>& ids = BindingsOf(clip);
    out.resize(bindings_.size());
    has.resize(bindings_.size(), 0);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (bindings_[ids[i]].kind == Kind::Invalid)
            continue;
        out[ids[i]] = clip.curves[i].curve.Evaluate(static_cast<float>(t));
        has[ids[i]] = 1;
    }
}

// Builds the pose in stages: a layer's current clip, mixed with the one it fades from, then mixed
// over the layers before it. Objects are written after the last layer, so they do not receive
// half-mixed values. Slot b in the scratch vectors stands for bindings_[b].
void Animator::ApplyPose() {
    // Bind every playing clip first, so the scratch vectors have their final size.
    for (int l = 0; l < layerCount(); ++l) {
        for (const Playing* p : {&layers_[l].current, &layers_[l].fading})
            if (const AnimatorState* s = StateOf(l, *p); s && s->clip)
                BindingsOf(*s->clip);
    }
    const size_t n = bindings_.size();
    pose_.assign(n, 0.0f);
    posed_.assign(n, 0);
    for (int l = 0; l < layerCount(); ++l) {
        const float weight = GetLayerWeight(l);
        // A layer without weight still advances, fires events and takes transitions; just its pose
        // is left out.
        if (weight <= 0.0f)
            continue;
        const LayerRun& run = layers_[l];
        layerPose_.assign(n, 0.0f);
        layerPosed_.assign(n, 0);
        SampleInto(l, run.current, layerPose_, layerPosed_);
        if (run.fading.state >= 0) {
            fadePose_.assign(n, 0.0f);
            fadePosed_.assign(n, 0);
            SampleInto(l, run.fading, fadePose_, fadePosed_);
            // Runs from 0, the old state, to 1, the new one: 0.1 into a fade of 0.4 gives 0.25, so
            // an old value of 0 and a new one of 8 mix to 2.
            const float k = run.fadeDuration > 0.0f ? Mathf::Clamp01(run.fadeElapsed / run.fadeDuration) : 1.0f;
            for (size_t b = 0; b < n; ++b) {
                // A property that only the new clip animates is in neither branch and takes its
                // full value at once.
                if (fadePosed_[b] && layerPosed_[b])
                    layerPose_[b] = Mix(fadePose_[b], layerPose_[b], k);
                else if (fadePosed_[b])
                    layerPose_[b] = fadePose_[b], layerPosed_[b] = 1; // held where the old state left it
            }
        }
        for (size_t b = 0; b < n; ++b) {
            if (!layerPosed_[b])
                continue;
            float base = 0.0f;
            // Mixes over what the layers before have put in pose_: 10 below and 20 above at weight
            // 0.25 give 12.5.
            if (posed_[b])
                pose_[b] = Mix(pose_[b], layerPose_[b], weight);
            else if (weight < 1.0f && Read(bindings_[b], base))
                pose_[b] = Mix(base, layerPose_[b], weight);
            else
                pose_[b] = layerPose_[b];
            posed_[b] = 1;
        }
    }
    for (size_t b = 0; b < n; ++b)
        if (posed_[b])
            Write(bindings_[b], pose_[b]);
}

} // namespace engine
