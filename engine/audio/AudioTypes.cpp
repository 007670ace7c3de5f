/*
 * Gives the type registry string names for the audio components and for the fields and operations
 * of AudioSource.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    // The name "clip" is bound to clipAsset, the reference, and not to the shared pointer called
    // clip, which AudioSource looks up from it when needed.
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clipAsset)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
    // Its state is global; the component marks where the ears are.
    registry.Register<AudioListener>("AudioListener");
}

} // namespace engine
