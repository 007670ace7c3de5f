/*
 * Plays a sound when a tool comes over something, in one of two modes chosen by playAudioInLoop.
 * One-shot mode draws an id on each enter and hands it to the sound manager. Loop mode resolves
 * the ids to clips in Init, plays a random one on audioPlayer, and stops it on exit.
 */
#include "game/world/hover/SoundHoverAction.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

namespace {
SoundManager* SoundsOf(InteractiveSystem* system) {
    return system ? system->Audio() : nullptr;
}
} // namespace

void SoundHoverAction::Init(InteractiveSystem* interactiveSystem, IOHover* hoverObject) {
    HoverAction::Init(interactiveSystem, hoverObject);
    if (hoverSounds.empty())
        engine::Log::Warning("SoundHoverAction: " + gameObject()->name() + " has no hover sounds; it stays quiet");
    // Clearing first keeps a repeated Init from listing clips twice, which would skew the random
    // draw.
    clips.clear();
    if (!playAudioInLoop)
        return;
    if (SoundManager* sounds = SoundsOf(interactiveSystem))
        for (const std::string& id : hoverSounds)
            if (std::shared_ptr<engine::AudioClip> clip = sounds->GetAudioClip(id))
                clips.push_back(std::move(clip));
}

bool SoundHoverAction::OnEnter(IObject* /*interactee*/, IEntity* /*interactor*/) {
    engine::Random& random = engine::Random::Shared();
    if (!playAudioInLoop) {
        // An empty list is handled before the draw, which needs at least one element to index; the
        // hover still counts as accepted.
        if (hoverSounds.empty())
            return true;
        const std::string& id = hoverSounds[static_cast<size_t>(random.Below(static_cast<int>(hoverSounds.size())))];
        if (SoundManager* sounds = SoundsOf(iSystem.Get()))
            sounds->PlayOneShot(id, 1.0f);
        return true;
    }
    engine::AudioSource* player = audioPlayer.Get();
    if (player && !clips.empty()) {
        player->clip = clips[static_cast<size_t>(random.Below(static_cast<int>(clips.size())))];
        player->Play();
    }
    return true;
}

void SoundHoverAction::OnExit(IObject* /*interactee*/, IEntity* /*interactor*/) {
    // One-shots are not tracked here, so they are left to finish after the tool has gone.
    if (!playAudioInLoop)
        return;
    if (engine::AudioSource* player = audioPlayer.Get())
        player->Stop();
}

} // namespace wobo
