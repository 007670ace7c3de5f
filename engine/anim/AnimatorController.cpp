/*
 * Turns parsed controller JSON into an AnimatorController, replacing the names in it with indices
 * as it goes. One Reader does the work in a fixed order: parameters, then clips, then layers,
 * because conditions look their parameter up in the half-built controller and states look their
 * clip up in the table of clips. A bad piece is logged and then dropped or given a default, so a
 * controller comes back whatever the input, and a shared flag tells the caller whether anything
 * was wrong.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <map>
#include <optional>

namespace engine {

// Exact, case-sensitive search; -1 when nothing matches. Transitions store the result as their
// destination, so states must not be reordered or removed once transitions have been read.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName)
            return static_cast<int>(i);
    return -1;
}

// Also works on a list still being filled: ReadParameters uses it to spot duplicates among the
// entries kept so far. Conditions store the index it returns.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

namespace {

using ClipTable = std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>;

// Carries the log prefix and the success flag through the reading of one controller, so that the
// nested readers need not pass errors upwards.
class Reader {
public:
    explicit Reader(std::string_view where) : where_(where) {}

    // Records the problem but does not stop the reading; the caller must itself skip the piece or
    // fall back to a default.
    void Problem(const std::string& message) {
        Log::Error(where_ + ": " + message);
        clean = false;
    }
    const std::string& where() const { return where_; }

    void ReadParameters(const Json& json, AnimatorController& out);
    ClipTable ReadClips(const Json& json);
    void ReadLayer(const Json& json, int index, const ClipTable& clips, AnimatorController& out);

    // Goes from true to false and never back; clip results are and-ed in for the same reason.
    bool clean = true;

private:
    // An empty result means the problem has already been logged, so callers just leave the item
    // out.
    std::optional<AnimatorTransition> ReadTransition(const Json& json, const AnimatorLayer& layer,
                                                     const AnimatorController& controller, const std::string& at);
    std::optional<AnimatorCondition> ReadCondition(const Json& json, const AnimatorController& controller,
                                                   const std::string& at);

    std::string where_;
};

std::optional<AnimatorParameterType> ParameterType(std::string_view text) {
    if (text == "float")
        return AnimatorParameterType::Float;
    if (text == "int")
        return AnimatorParameterType::Int;
    if (text == "bool")
        return AnimatorParameterType::Bool;
    if (text == "trigger")
        return AnimatorParameterType::Trigger;
    return std::nullopt;
}

void Reader::ReadParameters(const Json& json, AnimatorController& out) {
    const Json* list = FindMember(json, "parameters");
    if (!list)
        return;
    if (!list->is_array()) {
        Problem("\"parameters\" must be an array");
        return;
    }
    // Skipped entries leave no gap: if entry 0 is bad, entry 1 becomes parameter 0. Messages use
    // the position in the JSON, not the resulting index.
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& p = (*list)[i];
        const std::string at = "parameter " + std::to_string(i);
        std::optional<std::string> name = GetString(p, "name");
        std::optional<AnimatorParameterType> type = ParameterType(GetString(p, "type", ""));
        if (!name || name->empty() || !type) {
            Problem(at + " needs a \"name\" and a \"type\" of float, int, bool or trigger");
            continue;
        }
        // The first declaration wins. Names must be unique because conditions find parameters by
        // name.
        if (out.FindParameter(*name) >= 0) {
            Problem(at + ": \"" + *name + "\" is declared twice");
            continue;
        }
        AnimatorParameter param{*name, *type};
        if (const Json* d = FindMember(p, "default")) {
            // A trigger may have a boolean default too. A default of the wrong type costs just the
            // default: the parameter stays, since dropping it would also drop the transitions that
            // test it.
            const bool isBool = *type == AnimatorParameterType::Bool || *type == AnimatorParameterType::Trigger;
            if (isBool && d->is_boolean())
                param.defaultBool = d->get<bool>();
            else if (*type == AnimatorParameterType::Int && IntFromJson(*d))
                param.defaultInt = *IntFromJson(*d);
            else if (*type == AnimatorParameterType::Float && FloatFromJson(*d))
                param.defaultFloat = *FloatFromJson(*d);
            else
                Problem(at + " (\"" + *name + "\"): the default does not fit its type; using the zero value");
        }
        out.parameters.push_back(std::move(param));
    }
}

ClipTable Reader::ReadClips(const Json& json) {
    ClipTable clips;
    const Json* table = FindMember(json, "clips");
    if (!table)
        return clips;
    if (!table->is_object()) {
        Problem("\"clips\" must be an object of clips by name");
        return clips;
    }
    for (const auto& [name, clip] : table->items()) {
        bool ok = true;
        // The clip is stored even when ok comes back false, so states that name it still find it.
        // States share this one object instead of each getting a copy.
        clips[name] = std::make_shared<const AnimationClip>(AnimationClip::FromJson(clip, name, where_, &ok));
        clean = clean && ok;
    }
    return clips;
}

std::optional<AnimatorCondition> Reader::ReadCondition(const Json& json, const AnimatorController& controller,
                                                       const std::string& at) {
    std::optional<std::string> name = GetString(json, "parameter");
    if (!name) {
        Problem(at + " needs a \"parameter\"");
        return std::nullopt;
    }
    const int index = controller.FindParameter(*name);
    if (index < 0) {
        Problem(at + " names the unknown parameter \"" + *name + "\"");
        return std::nullopt;
    }
    // If with threshold 0 is the finished answer for a bare trigger or bool condition, which is
    // why those branches below return c untouched.
    AnimatorCondition c{index, ConditionMode::If, 0.0f};
    const AnimatorParameterType type = controller.parameters[index].type;
    const Json* equals = FindMember(json, "equals");
    const Json* notEquals = FindMember(json, "notEquals");
    const Json* greater = FindMember(json, "greater");
    const Json* less = FindMember(json, "less");
    // At most one comparison per condition; {"greater": 1, "less": 3} is rejected, not read as a
    // range. The code below relies on this when it picks the one pointer that is set.
    const int ops = (equals ? 1 : 0) + (notEquals ? 1 : 0) + (greater ? 1 : 0) + (less ? 1 : 0);
    if (ops > 1) {
        Problem(at + " on \"" + *name + "\" has more than one comparison");
        return std::nullopt;
    }
    if (type == AnimatorParameterType::Trigger) {
        // "equals": true is accepted as a long form of the bare trigger; "equals": false is
        // refused.
        if (ops == 0 || (equals && equals->is_boolean() && equals->get<bool>()))
            return c;
        Problem(at + ": the trigger \"" + *name + "\" takes no comparison");
        return std::nullopt;
    }
    if (type == AnimatorParameterType::Bool) {
        // Stays null for "greater" and "less", which then fall through to the error.
        const Json* value = equals ? equals : notEquals;
        if (ops == 0)
            return c;
        if (value && value->is_boolean()) {
            // Equals true and notEquals false give If; equals false and notEquals true give IfNot.
            // For notEquals false the test is false == false, hence If.
            c.mode = (value->get<bool>() == (equals != nullptr)) ? ConditionMode::If : ConditionMode::IfNot;
            return c;
        }
        Problem(at + ": the bool \"" + *name + "\" compares with \"equals\": true or false");
        return std::nullopt;
    }
    // Null when no comparison was given, so a bare int or float condition ends in the error below.
    // Int parameters get a float threshold as well.
    const Json* value = equals ? equals : notEquals ? notEquals : greater ? greater : less;
    std::optional<float> threshold = value ? FloatFromJson(*value) : std::nullopt;
    if (!threshold) {
        Problem(at + ": \"" + *name +
                "\" needs one of \"equals\", \"notEquals\", \"greater\" or \"less\" with a number");
        return std::nullopt;
    }
    c.threshold = *threshold;
    c.mode = equals      ? ConditionMode::Equals
             : notEquals ? ConditionMode::NotEqual
             : greater   ? ConditionMode::Greater
                         : ConditionMode::Less;
    return c;
}

// Destinations are looked up in the given layer alone, so a transition cannot leave its layer. The
// layer's states must all have been added before this is called.
std::optional<AnimatorTransition> Reader::ReadTransition(const Json& json, const AnimatorLayer& layer,
                                                         const AnimatorController& controller, const std::string& at) {
    std::optional<std::string> to = GetString(json, "to");
    const int destination = to ? layer.FindState(*to) : -1;
    if (destination < 0) {
        Problem(at + (to ? " goes to the unknown state \"" + *to + "\"" : " needs a \"to\" state"));
        return std::nullopt;
    }
    AnimatorTransition t;
    t.destination = destination;
    if (const Json* conditions = FindMember(json, "conditions")) {
        if (!conditions->is_array()) {
            Problem(at + ": \"conditions\" must be an array");
            return std::nullopt;
        }
        for (size_t i = 0; i < conditions->size(); ++i) {
            std::optional<AnimatorCondition> c =
                ReadCondition((*conditions)[i], controller, at + " condition " + std::to_string(i));
            if (!c)
                return std::nullopt; // without it the transition would fire when it should not
            t.conditions.push_back(*c);
        }
    }
    std::optional<float> exitTime = GetFloat(json, "exitTime");
    // Giving an exit time switches it on by default, but an explicit "hasExitTime": false still
    // wins. With "hasExitTime": true and no time, the value is 1, one full pass; a negative time
    // becomes 0.
    t.hasExitTime = GetBool(json, "hasExitTime", exitTime.has_value());
    t.exitTime = std::max(exitTime.value_or(1.0f), 0.0f);
    t.duration = std::max(GetFloat(json, "duration", 0.0f), 0.0f);
    t.canTransitionToSelf = GetBool(json, "canTransitionToSelf", false);
    // An empty "conditions" array counts as none, and so does an exit time that was switched off.
    if (!t.hasExitTime && t.conditions.empty()) {
        Problem(at + " has neither conditions nor an exit time, so it would fire every frame");
        return std::nullopt;
    }
    return t;
}

// Works in two passes, states first and transitions second, so that a state can lead to one
// declared after it.
void Reader::ReadLayer(const Json& json, int index, const ClipTable& clips, AnimatorController& out) {
    const std::string at = "layer " + std::to_string(index);
    if (!json.is_object()) {
        Problem(at + " must be an object");
        return;
    }
    AnimatorLayer layer;
    layer.name = GetString(json, "name", index == 0 ? "Base Layer" : at);
    layer.weight = std::clamp(GetFloat(json, "weight", 1.0f), 0.0f, 1.0f);

    const Json* states = FindMember(json, "states");
    if (!states || !states->is_array()) {
        Problem(at + " (\"" + layer.name + "\") needs a \"states\" array");
        // The layer is added even without states, so the layers after it keep their index.
        out.layers.push_back(std::move(layer));
        return;
    }
    // Runs parallel to layer.states: sources[i] is the JSON of states[i]. It is needed because
    // skipped entries shift the positions; with a nameless second entry, the third becomes state
    // 1. The pointers refer into json, which outlives this call.
    std::vector<const Json*> sources;
    for (size_t i = 0; i < states->size(); ++i) {
        const Json& s = (*states)[i];
        std::optional<std::string> name = GetString(s, "name");
        const std::string sat = at + " state " + std::to_string(i);
        if (!name || name->empty()) {
            Problem(sat + " needs a \"name\"");
            continue;
        }
        if (layer.FindState(*name) >= 0) {
            Problem(sat + ": \"" + *name + "\" is declared twice");
            continue;
        }
        // A clip that cannot be used leaves the state without one; the state itself is kept so
        // that transitions to it still resolve.
        AnimatorState state;
        state.name = *name;
        state.speed = GetFloat(s, "speed", 1.0f);
        if (const Json* clip = FindMember(s, "clip")) {
            if (clip->is_string()) {
                auto found = clips.find(clip->get<std::string>());
                if (found != clips.end())
                    state.clip = found->second;
                else
                    Problem(sat + " (\"" + *name + "\") plays the unknown clip \"" + clip->get<std::string>() + "\"");
            } else if (clip->is_object()) {
                bool ok = true;
                // An inline clip takes the state's name and does not enter the table, so other
                // states cannot refer to it.
                state.clip = std::make_shared<const AnimationClip>(AnimationClip::FromJson(*clip, *name, where(), &ok));
                clean = clean && ok;
            } else if (!clip->is_null()) {
                Problem(sat + " (\"" + *name + "\"): \"clip\" must be a clip name or a clip");
            }
        }
        // Both lists grow together, after the last check that can skip the entry; otherwise their
        // indices would drift apart.
        layer.states.push_back(std::move(state));
        sources.push_back(&s);
    }

    // No state is added from here on, so indices and references into layer.states hold while
    // transitions are appended. Their JSON order is kept, as it decides which is tried first.
    for (size_t i = 0; i < layer.states.size(); ++i) {
        const Json* list = FindMember(*sources[i], "transitions");
        if (!list)
            continue;
        const std::string sat = at + " state \"" + layer.states[i].name + "\"";
        if (!list->is_array()) {
            Problem(sat + ": \"transitions\" must be an array");
            continue;
        }
        for (size_t j = 0; j < list->size(); ++j)
            if (auto t = ReadTransition((*list)[j], layer, out, sat + " transition " + std::to_string(j)))
                layer.states[i].transitions.push_back(*t);
    }
    if (const Json* any = FindMember(json, "anyState")) {
        if (!any->is_array())
            Problem(at + ": \"anyState\" must be an array of transitions");
        // The array test is repeated because a bad "anyState" does not end the function: the
        // default state must still be read and the layer added.
        for (size_t j = 0; any->is_array() && j < any->size(); ++j)
            if (auto t = ReadTransition((*any)[j], layer, out, at + " any-state transition " + std::to_string(j)))
                layer.anyStateTransitions.push_back(*t);
    }

    if (std::optional<std::string> def = GetString(json, "defaultState")) {
        layer.defaultState = layer.FindState(*def);
        if (layer.defaultState < 0) {
            Problem(at + ": the default state \"" + *def + "\" does not exist; starting in the first state");
            layer.defaultState = 0;
        }
    }
    out.layers.push_back(std::move(layer));
}

} // namespace

// The result is never null, though it may have no layers. The clean pointer may be null when the
// caller does not care about problems.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& json, std::string_view where,
                                                                       bool* clean) {
    auto controller = std::make_shared<AnimatorController>();
    Reader reader(where);
    if (!json.is_object()) {
        reader.Problem("a controller must be a JSON object; it stays empty");
    } else {
        reader.ReadParameters(json, *controller);
        // The table lives until the end of this block. States hold shared ownership of their
        // clips, so clips that no state uses are freed with it.
        ClipTable clips = reader.ReadClips(json);
        const Json* layers = FindMember(json, "layers");
        if (!layers || !layers->is_array() || layers->empty())
            reader.Problem("a controller needs a non-empty \"layers\" array");
        // Repeats the checks because the problem above is logged without leaving; parameters
        // already read are kept even when there are no layers.
        for (size_t i = 0; layers && layers->is_array() && i < layers->size(); ++i)
            reader.ReadLayer((*layers)[i], static_cast<int>(i), clips, *controller);
    }
    if (clean)
        *clean = reader.clean;
    return controller;
}

} // namespace engine
