/*
 * Keeps the program's audio backend and the listener's volume and pause in one static state. The
 * calls other than Reset reach it through S(), which puts in a null backend when there is none.
 * Each installed backend raises the generation count, by which AudioSource notices that its voice
 * ids are stale.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/base/Statics.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct State {
    std::unique_ptr<AudioBackend> backend;
    float listenerVolume = 1.0f;
    bool listenerPaused = false;
    bool resetRegistered = false;
    uint64_t generation = 1;
};

State gState;

// Statics forgets its resets once it has run them, so each engine's first use registers again.
State& S() {
    if (!gState.resetRegistered) {
        gState.resetRegistered = true;
        Statics::Register(&gState, [] {
            Audio::Reset();
            gState.resetRegistered = false;
        });
    }
    if (!gState.backend) {
        gState.backend = std::make_unique<NullAudioBackend>();
        ++gState.generation;
    }
    return gState;
}

} // namespace

AudioBackend& Audio::backend() {
    return *S().backend;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    State& s = S();
    // The old backend goes first: two SDL backends cannot share the device.
    s.backend.reset();
    s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    ++s.generation;
    // A new backend knows nothing of the listener yet; without this, a volume or pause set earlier
    // would be lost in the swap.
    s.backend->SetListener(s.listenerVolume, s.listenerPaused);
}

NullAudioBackend& Audio::UseNullBackend() {
    auto backend = std::make_unique<NullAudioBackend>();
    NullAudioBackend& ref = *backend;
    SetBackend(std::move(backend));
    return ref;
}

bool Audio::UseSdlBackend() {
    // Frees the old backend's device before Open tries for it, and leaves a null backend in place
    // should Open fail.
    SetBackend(nullptr);
    std::unique_ptr<SdlAudioBackend> sdl = SdlAudioBackend::Open();
    if (!sdl)
        return false;
    SetBackend(std::move(sdl));
    return true;
}

NullAudioBackend* Audio::nullBackend() {
    return dynamic_cast<NullAudioBackend*>(S().backend.get());
}

uint64_t Audio::backendGeneration() {
    return S().generation;
}

float Audio::listenerVolume() {
    return S().listenerVolume;
}

void Audio::SetListenerVolume(float volume) {
    State& s = S();
    // NaN and infinity give full volume, since clamp would let NaN through to the backend.
    s.listenerVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    s.backend->SetListener(s.listenerVolume, s.listenerPaused);
}

bool Audio::listenerPaused() {
    return S().listenerPaused;
}

void Audio::SetListenerPaused(bool paused) {
    State& s = S();
    s.listenerPaused = paused;
    s.backend->SetListener(s.listenerVolume, s.listenerPaused);
}

void Audio::Reset() {
    gState.backend.reset();
    gState.backend = std::make_unique<NullAudioBackend>();
    // Raised here too, so sources that outlive the reset drop their old voice ids.
    ++gState.generation;
    gState.listenerVolume = 1.0f;
    gState.listenerPaused = false;
}

} // namespace engine
