#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Plays clips from a game object. The source keeps the game's view of playback: isPlaying and time follow
// the engine clock (clip length divided by pitch), so headless runs see exactly what a window would.
// Volume and mute may be changed at any time; pitch and loop reach the sound when a clip starts (the clock
// follows a pitch change at once).
class AudioSource : public Component {
public:
    AudioSource() = default;
    // Copies the settings; the copy starts silent.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // What Play() plays. When clipAsset names a GUID it is looked up in the engine's audio library the
    // first time it is needed (and again whenever clipAsset changes).
    std::shared_ptr<AudioClip> clip;
    AssetRef clipAsset;  // the "clip" field of scene and template files
    float volume = 1.0f; // 0..1
    float pitch = 1.0f;  // playback rate; 2 is an octave up and half as long
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false; // still plays and keeps time, at volume 0

    // Starts the clip from the beginning (restarting it if it plays). Refused, with a warning, while the
    // source is disabled or its object inactive.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause carries on.
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays, at volume × volumeScale; it cannot be stopped alone.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1.0f);

    // Moves volume linearly to target over seconds of engine time, a step each frame; 0 seconds jumps.
    // With stopWhenDone the source stops once it gets there (for fading music out).
    void FadeTo(float target, float seconds, bool stopWhenDone = false);
    bool isFading() const { return fading_; }

    // True from Play until the clip has run its length at its pitch (never, when looping), Stop or Pause.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(time_); }
    // Where the game thinks the clip is; the backends do not seek.
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct OneShot {
        int voice = 0;
        float volumeScale = 1.0f;
        double remaining = 0.0; // seconds of engine time
        int startFrame = -1;
    };

    const std::shared_ptr<AudioClip>& ResolvedClip();
    float HeardVolume(float scale = 1.0f) const;
    // Voice ids mean nothing once another backend took over.
    bool BackendChanged();
    void StopVoices();
    void Advance(double dt);
    void StepFade(double dt);
    void PushVolume();

    std::string resolvedGuid_;
    int voice_ = 0;
    std::vector<OneShot> oneShots_;
    uint64_t backendGeneration_ = 0;
    double time_ = 0.0;
    double playingLength_ = 0.0;
    bool playingLoop_ = false;
    int playFrame_ = -1;
    bool playing_ = false;
    bool paused_ = false;
    bool warnedNoClip_ = false;
    float pushedVolume_ = -1.0f;

    bool fading_ = false;
    bool stopWhenFaded_ = false;
    float fadeFrom_ = 0.0f;
    float fadeTo_ = 0.0f;
    double fadeDuration_ = 0.0;
    double fadeElapsed_ = 0.0;
    int fadeFrame_ = -1;
};

} // namespace engine
