#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>

namespace engine {

class NullAudioBackend;

// The audio backend in use and the listener's global state. A null backend until told otherwise, so
// headless runs and tests need no device. All of it goes back to the defaults when the engine shuts down.
class Audio {
public:
    static AudioBackend& backend();
    // Takes over the backend and gives it the listener's state; nullptr installs a fresh null backend.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // A fresh null backend, returned for tests to read.
    static NullAudioBackend& UseNullBackend();
    // For a window: the SDL_mixer backend. When the device cannot be opened it logs a warning, keeps a
    // null backend and returns false.
    static bool UseSdlBackend();
    // The backend in use when it is the null one, else nullptr.
    static NullAudioBackend* nullBackend();
    // Changes with every backend installed; voice ids from an earlier backend mean nothing to a later one.
    static uint64_t backendGeneration();

    static float listenerVolume();
    // Clamped to 0..1.
    static void SetListenerVolume(float volume);
    static bool listenerPaused();
    static void SetListenerPaused(bool paused);

    // Null backend, listener at full volume and not paused.
    static void Reset();
};

} // namespace engine
