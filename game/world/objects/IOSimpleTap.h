/*
 * Declares the tappable object: its states, sounds and effect are plain settings, and currentState
 * is the one number that picks among them. Init must run before taps, since it sets the state
 * count and loads the clips.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Event.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/audio/AudioObject.h"
#include "game/world/objects/IOSimple.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wobo {

// A simple object whose taps step through its states: a child object per state, or animator states.
class IOSimpleTap : public IOSimple {
public:
    std::vector<engine::Ref<engine::GameObject>> states;
    std::vector<AudioObject> tapSounds;
    engine::Ref<engine::ParticleSystem> particleEffect;
    bool playEffectAtTapPos = false;
    bool playEffectOnEveryTap = false;
    // Replaced by the size of states in Init when that list is not empty. At 0 the count does not
    // wrap.
    int totalStates = 0;
    int currentState = 0;
    engine::Ref<engine::AudioSource> audioS;
    bool simulateTapOnStart = true;
    std::vector<std::string> tapTriggers;
    engine::Ref<engine::Animator> animator;
    // Filled by Init, keyed by sound key; a null clip means the sound could not be fetched.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> tapClips;
    engine::Event<int> OnTapped;

    IOSimpleTap() = default;
    // The loaded clips and the listeners of OnTapped are not copied: Init fetches the copy's
    // clips, and listeners must subscribe to it anew.
    IOSimpleTap(const IOSimpleTap& other)
        : IOSimple(other), states(other.states), tapSounds(other.tapSounds), particleEffect(other.particleEffect),
          playEffectAtTapPos(other.playEffectAtTapPos),
          playEffectOnEveryTap(other.playEffectOnEveryTap), totalStates(other.totalStates),
          currentState(other.currentState), audioS(other.audioS), simulateTapOnStart(other.simulateTapOnStart),
          tapTriggers(other.tapTriggers), animator(other.animator) {}

    int CurrentState() const { return currentState; }
    // Stores the number only; the picture and the wrap follow with the next UpdateState.
    void SetCurrentState(int value) { currentState = value; }

    void Init() override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    virtual void UpdateState();
    void TapSound();
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;
};

} // namespace wobo
