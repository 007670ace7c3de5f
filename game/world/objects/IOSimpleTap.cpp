/*
 * Steps an object through its states by taps and shows the current one through state objects or an
 * animator, with an optional effect and sound. OnTap raises the count, UpdateState wraps and shows
 * it, and only then does TapSound use it as an index, so that order matters. Init and FromJSON go
 * through UpdateState as well, but play no tap sound. A static object ignores pointer down, drag
 * and up, while OnTap does not look at that flag.
 */
#include "game/world/objects/IOSimpleTap.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/room/InteractiveSystem.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace wobo {

void IOSimpleTap::Init() {
    IOSimple::Init();
    dropSound.clear();
    if (!animator)
        animator = GetComponent<engine::Animator>();
    // State objects decide the count; without them the totalStates already set is kept.
    if (!states.empty())
        totalStates = static_cast<int>(states.size());
    if (simulateTapOnStart)
        UpdateState();
    // Clips are fetched ahead only when the object has its own audio source, once for each key
    // even if several states share it.
    if (!tapSounds.empty() && audioS) {
        InteractiveSystem* system = ISystem();
        SoundManager* sounds = system ? system->Audio() : nullptr;
        for (const AudioObject& sound : tapSounds)
            if (!sound.Key.empty() && !tapClips.count(sound.Key))
                tapClips[sound.Key] = sounds ? sounds->GetAudioClip(sound.Key) : nullptr;
    }
}

IObject* IOSimpleTap::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    return isStatic ? nullptr : IOSimple::OnPointerDown(worldPoint, pointerId);
}
IObject* IOSimpleTap::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    return isStatic ? nullptr : IOSimple::OnPointerDrag(worldPoint, pointerId);
}
IObject* IOSimpleTap::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    return isStatic ? nullptr : IOSimple::OnPointerUp(worldPoint, pointerId);
}

bool IOSimpleTap::OnTap(engine::Vector2 worldPos, int /*pointerId*/) {
    // An animator-driven object counts on without a wrap; past the largest count it starts again.
    currentState = currentState == std::numeric_limits<int>::max() ? 0 : currentState + 1;
    if (playEffectAtTapPos)
        if (engine::ParticleSystem* effect = particleEffect.Get())
            effect->transform()->SetPosition({worldPos.x, worldPos.y, Position().z - 0.2f});
    UpdateState();
    TapSound();
    return true;
}

void IOSimpleTap::UpdateState() {
    if (totalStates > 0) {
        // With three states, a tap on state 2 makes 3, which wraps to 0. A value of -1 stays -1
        // after the remainder and becomes 2 below.
        currentState %= totalStates;
        // A negative saved state still names one of the states.
        if (currentState < 0)
            currentState += totalStates;
    }
    if (engine::ParticleSystem* effect = particleEffect.Get()) {
        // State 0 counts as the resting state and stops the effect, unless it is set to play on
        // every tap.
        if (currentState != 0 || playEffectOnEveryTap)
            effect->Play();
        else
            effect->Stop();
    }
    if (!states.empty()) {
        for (size_t i = 0; i < states.size(); ++i)
            if (engine::GameObject* state = states[i].Get())
                state->SetActive(static_cast<int>(i) == currentState);
    } else if (engine::Animator* anim = animator.Get()) {
        const std::string stateName = "anim" + std::to_string(currentState);
        if (currentState >= 0 && currentState < static_cast<int>(tapTriggers.size())) {
            const std::string& trigger = tapTriggers[static_cast<size_t>(currentState)];
            if (trigger.empty())
                anim->Play(stateName);
            anim->SetTrigger(trigger);
            return;
        }
        // Reached when the state has no entry in tapTriggers; state 2 then plays "anim2".
        anim->Play(stateName);
    }
    OnTapped(currentState);
}

void IOSimpleTap::TapSound() {
    if (currentState < 0 || currentState >= static_cast<int>(tapSounds.size())) {
        engine::Log::Info("Missing tap sound: state " + std::to_string(currentState) + " of " +
                          std::to_string(tapSounds.size()) + " tap sounds");
        return;
    }
    const AudioObject& sound = tapSounds[static_cast<size_t>(currentState)];
    if (engine::AudioSource* source = audioS.Get()) {
        // Stopping and clearing first ends a looping sound of the previous state, so a state whose
        // clip is missing is silent.
        source->Stop();
        source->clip = nullptr;
        if (auto found = tapClips.find(sound.Key); found != tapClips.end() && found->second) {
            source->clip = found->second;
            source->loop = sound.loop;
            source->volume = sound.volume;
            source->Play();
        }
        return;
    }
    InteractiveSystem* system = ISystem();
    // Without a source of its own the object plays through the room's sounds at full volume; the
    // loop and volume of the entry are not used.
    if (SoundManager* sounds = system ? system->Audio() : nullptr)
        sounds->PlayOneShot(sound.Key, 1.0f);
}

// Ignores the node passed in and starts from an empty one. The state is written as text, the form
// FromJSON parses first.
engine::Json IOSimpleTap::ToJSON(engine::Json /*node*/) {
    engine::Json node = IOSimple::ToJSON(engine::Json::object());
    if (!node.is_object())
        node = engine::Json::object();
    node["name"] = gameObject()->name();
    node["state"] = std::to_string(currentState);
    return node;
}

void IOSimpleTap::FromJSON(const engine::Json* node) {
    if (node && node->is_object() && node->contains("state")) {
        const engine::Json& state = (*node)["state"];
        std::optional<int> value;
        bool outOfRange = false;
        if (state.is_string()) {
            const std::string& text = state.get_ref<const std::string&>();
            int parsed = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
            // The whole text must be a number: "12" is taken, "12a" is not. Empty text keeps the
            // current state without a warning.
            if (!text.empty() && error == std::errc() && end == text.data() + text.size())
                value = parsed;
            else if (!text.empty() && error == std::errc::result_out_of_range) {
                // A number too large for int becomes the extreme on its own side, so the clamp
                // below turns it into 0 or the last state.
                value = text.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
                outOfRange = true;
            }
        } else if (state.is_number_integer()) {
            value = engine::IntFromJson(state);
        }
        if (!value) {
            if (!(state.is_string() && state.get_ref<const std::string&>().empty()))
                engine::Log::Warning("IOSimpleTap: " + gameObject()->name() + " has a saved \"state\" of " +
                                     state.dump() + "; it keeps state " + std::to_string(currentState));
        } else {
            int restored = *value;
            // Without state objects the animator's states have no count here: any state from 0 is kept.
            const int last = totalStates > 0 ? totalStates - 1 : std::numeric_limits<int>::max();
            if (restored < 0 || restored > last || outOfRange) {
                engine::Log::Warning("IOSimpleTap: " + gameObject()->name() + " has a saved \"state\" of " +
                                     (outOfRange ? state.dump() : std::to_string(restored)) + "; it is held to 0.." +
                                     std::to_string(last));
                // Held to the range here, before UpdateState could wrap it: with three states a
                // saved 7 becomes 2, not 1, and -4 becomes 0.
                restored = restored < 0 ? 0 : std::min(restored, last);
            }
            currentState = restored;
            UpdateState();
        }
    }
    // The base restores last and is called even when the node is null or has no state.
    IOSimple::FromJSON(node);
}

} // namespace wobo
