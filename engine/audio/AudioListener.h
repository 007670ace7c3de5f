#pragma once

#include "engine/audio/Audio.h"
#include "engine/object/Component.h"

namespace engine {

// The ears of the scene. Its volume and pause are global, as the game only ever hears through one.
class AudioListener : public Component {
public:
    // 0..1, multiplying every source.
    static float volume() { return Audio::listenerVolume(); }
    static void SetVolume(float value) { Audio::SetListenerVolume(value); }
    // Holds every sound, and the sources' clocks with them.
    static bool pause() { return Audio::listenerPaused(); }
    static void SetPause(bool paused) { Audio::SetListenerPaused(paused); }
};

} // namespace engine
