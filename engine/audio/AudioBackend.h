#pragma once

#include <memory>

namespace engine {

class AudioClip;

// One request to play a clip on a new voice.
struct AudioPlay {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f; // the source's (mute and one-shot scale applied), before the listener's
    float pitch = 1.0f;
    int sourceId = 0; // instance id of the AudioSource asking
    bool oneShot = false;
    bool loop = false;
};

// What actually makes sound. Small on purpose: the sources keep the game-side state (time, playing,
// fades) and only tell the backend what changed. Voice ids are the backend's own; an unknown or
// finished voice is ignored by every call.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // A voice id above 0, or 0 when nothing could play (the backend logs why).
    virtual int Play(const AudioPlay& play) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    // The source's volume again, as in AudioPlay::volume.
    virtual void SetVolume(int voice, float volume) = 0;
    // Every voice is heard at its volume times the listener's; pausing the listener holds them all.
    virtual void SetListener(float volume, bool paused) = 0;
};

} // namespace engine
