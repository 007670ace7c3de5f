#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/world/hover/HoverAction.h"

#include <memory>
#include <string>
#include <vector>

namespace wobo {

// A sound when the tool comes over something: one drawn from hoverSounds, or a loop on its player
// until it leaves.
class SoundHoverAction : public HoverAction {
public:
    std::vector<std::string> hoverSounds{"default"};
    bool playAudioInLoop = false;
    engine::Ref<engine::AudioSource> audioPlayer;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;

    SoundHoverAction() = default;
    SoundHoverAction(const SoundHoverAction& other)
        : HoverAction(other), hoverSounds(other.hoverSounds), playAudioInLoop(other.playAudioInLoop),
          audioPlayer(other.audioPlayer) {}

    void Init(InteractiveSystem* interactiveSystem, IOHover* hoverObject) override;
    bool OnEnter(IObject* interactee, IEntity* interactor) override;
    bool OnHover(IObject* /*interactee*/, IEntity* /*interactor*/) override { return true; }
    void OnExit(IObject* interactee, IEntity* interactor) override;
};

} // namespace wobo
