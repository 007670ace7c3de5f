/*
 * Describes SoundManager to the type registry: three fields bound through member pointers, and
 * four methods registered as operations under their own names. The calls are chained on what
 * Register returns, so they all describe the one type.
 */
#include "game/core/audio/AudioGameTypes.h"

#include "engine/object/TypeRegistry.h"
#include "game/core/audio/SoundManager.h"

namespace wobo {

void RegisterAudioGameTypes() {
    engine::TypeRegistry::Instance()
        .Register<SoundManager>("SoundManager")
        .Field("audioPlayer", &SoundManager::audioPlayer)
        .Field("soundDataScriptable", &SoundManager::soundDataScriptable)
        .Field("audioDisabled", &SoundManager::audioDisabled)
        .Operation("Init", &SoundManager::Init)
        .Operation("ToggleAudioSource", &SoundManager::ToggleAudioSource)
        .Operation("MuteSoundCallBack", &SoundManager::MuteSoundCallBack)
        .Operation("PlaySoundCallBack", &SoundManager::PlaySoundCallBack);
}

} // namespace wobo
