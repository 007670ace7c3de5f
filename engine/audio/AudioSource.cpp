/*
 * Plays a main clip and any number of one-shots through the audio backend while keeping its own
 * clocks for them. Play and PlayOneShot start voices, and Update then steps the fade, sends a
 * changed volume and moves the clocks on. What counts as playing is decided by these clocks and
 * not by asking the backend. Voice ids belong to one backend, so methods call BackendChanged
 * before using them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Frame times are floats; sums of 1/60 land a hair either side of the exact total.
constexpr double kTimeEpsilon = 1e-6;

std::string Where(const AudioSource& source) {
    return source.gameObject() ? "\"" + source.gameObject()->name() + "\"" : std::string("a detached object");
}

// Audio runs in real time, as a device does: slowing the game (timeScale) does not stretch a sound.
double FrameSeconds() {
    return static_cast<double>(Time::unscaledDeltaTime());
}

} // namespace

// Copies the settings but not the voices, clocks or fade, so two sources never control the same
// voice. resolvedGuid_ goes along with clip, so the copy does not look up again what is already
// resolved.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), clipAsset(other.clipAsset), volume(other.volume), pitch(other.pitch),
      loop(other.loop), playOnAwake(other.playOnAwake), mute(other.mute), resolvedGuid_(other.resolvedGuid_) {}

AudioSource::~AudioSource() {
    // With nothing held, Audio is left alone; asking it for a backend could create one during
    // teardown.
    if (voice_ || !oneShots_.empty())
        StopVoices();
}

// Looks clipAsset up only when its GUID differs from the last one seen. A clip assigned directly
// therefore stays until the GUID changes, and clearing the GUID keeps the current clip.
const std::shared_ptr<AudioClip>& AudioSource::ResolvedClip() {
    if (clipAsset.guid == resolvedGuid_)
        return clip;
    resolvedGuid_ = clipAsset.guid;
    if (resolvedGuid_.empty())
        return clip;
    if (AudioLibrary* library = AudioLibrary::Shared())
        clip = library->Get(clipAsset); // a missing clip is logged there, once
    else
        Log::Warning("AudioSource on " + Where(*this) + ": no engine runs, so clip " + resolvedGuid_ +
                     " cannot be looked up");
    return clip;
}

// The source's volume is held to 0..1 but scale only has a lower limit, so a one-shot can be
// raised: volume 0.5 with scale 2 gives 1.
float AudioSource::HeardVolume(float scale) const {
    if (mute || !std::isfinite(volume) || !std::isfinite(scale))
        return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f) * std::max(scale, 0.0f);
}

// Forgets voice ids given out by an earlier backend, since the new one may use the same numbers
// for other sounds. One-shots stay in the list with voice 0, so their time still runs out as
// usual.
bool AudioSource::BackendChanged() {
    uint64_t generation = Audio::backendGeneration();
    if (generation == backendGeneration_)
        return false;
    backendGeneration_ = generation;
    voice_ = 0;
    for (OneShot& o : oneShots_)
        o.voice = 0;
    return true;
}

void AudioSource::StopVoices() {
    BackendChanged();
    AudioBackend& backend = Audio::backend();
    if (voice_)
        backend.Stop(voice_);
    for (const OneShot& o : oneShots_)
        if (o.voice)
            backend.Stop(o.voice);
    voice_ = 0;
    oneShots_.clear();
}

// Starts the clip from the beginning, replacing the main voice if there is one. One-shots already
// running are left to play on.
void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on " + Where(*this) + ": cannot play while disabled or inactive");
        return;
    }
    const std::shared_ptr<AudioClip>& toPlay = ResolvedClip();
    if (!toPlay) {
        // A named but missing clip was reported by the library already.
        if (clipAsset.empty() && !warnedNoClip_)
            Log::Warning("AudioSource on " + Where(*this) + ": Play() with no clip");
        warnedNoClip_ = true;
        return;
    }
    BackendChanged();
    AudioBackend& backend = Audio::backend();
    if (voice_)
        backend.Stop(voice_);
    AudioPlay request;
    request.clip = toPlay;
    request.volume = HeardVolume();
    request.pitch = pitch;
    request.sourceId = GetInstanceID();
    request.loop = loop;
    voice_ = backend.Play(request);
    if (paused_) {
        // Play carries on with everything this source holds.
        for (const OneShot& o : oneShots_)
            if (o.voice)
                backend.SetPaused(o.voice, false);
        paused_ = false;
    }
    // The game's clock runs even when the backend could not play: headless and window agree.
    playing_ = true;
    // Length and loop are fixed for this run, so changing clip or loop later takes effect at the
    // next Play. Pitch is read afresh on each step of the clock.
    playingLength_ = toPlay->length();
    playingLoop_ = loop;
    time_ = 0.0;
    // Lets Advance skip this frame, whose delta time passed before the sound began.
    playFrame_ = Time::frameCount();
    pushedVolume_ = request.volume;
}

void AudioSource::Stop() {
    StopVoices();
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
}

// The flag is set even when nothing plays, so a one-shot started afterwards is held too, until
// UnPause, Play or Stop clears it.
void AudioSource::Pause() {
    if (paused_)
        return;
    paused_ = true;
    BackendChanged();
    AudioBackend& backend = Audio::backend();
    if (voice_)
        backend.SetPaused(voice_, true);
    for (const OneShot& o : oneShots_)
        if (o.voice)
            backend.SetPaused(o.voice, true);
}

void AudioSource::UnPause() {
    if (!paused_)
        return;
    paused_ = false;
    BackendChanged();
    AudioBackend& backend = Audio::backend();
    if (voice_)
        backend.SetPaused(voice_, false);
    for (const OneShot& o : oneShots_)
        if (o.voice)
            backend.SetPaused(o.voice, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Log::Warning("AudioSource on " + Where(*this) + ": PlayOneShot() with no clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on " + Where(*this) + ": cannot play a one-shot while disabled or inactive");
        return;
    }
    BackendChanged();
    AudioPlay request;
    request.clip = oneShotClip;
    request.volume = HeardVolume(volumeScale);
    request.pitch = pitch;
    request.sourceId = GetInstanceID();
    request.oneShot = true;
    int voice = Audio::backend().Play(request);
    // Unlike the main clip, a one-shot the backend could not play is not tracked at all.
    if (!voice)
        return;
    double rate = std::isfinite(pitch) ? std::max(static_cast<double>(pitch), 0.0) : 1.0;
    OneShot shot;
    shot.voice = voice;
    shot.volumeScale = volumeScale;
    // Real seconds left at the pitch of this moment: a 2 second clip at pitch 2 gets 1 second. A
    // pitch of zero or below never finishes, so the entry stays until the voices are stopped.
    shot.remaining = rate > 0.0 ? oneShotClip->length() / rate : std::numeric_limits<double>::infinity();
    shot.startFrame = Time::frameCount();
    oneShots_.push_back(shot);
    if (paused_)
        Audio::backend().SetPaused(voice, true);
}

void AudioSource::SetTime(float seconds) {
    // The limit is the length of the last clip played, else that of the assigned clip, else zero.
    double limit = playingLength_ > 0.0 ? playingLength_ : (clip ? clip->length() : 0.0);
    time_ = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, limit) : 0.0;
}

void AudioSource::FadeTo(float target, float seconds, bool stopWhenDone) {
    float to = std::isfinite(target) ? std::clamp(target, 0.0f, 1.0f) : 0.0f;
    // Written as a negation so that NaN takes this path too, along with zero and negative times:
    // the volume jumps to the target at once.
    if (!(seconds > 0.0f)) {
        fading_ = false;
        volume = to;
        PushVolume();
        if (stopWhenDone)
            Stop();
        return;
    }
    fading_ = true;
    stopWhenFaded_ = stopWhenDone;
    // A volume that is not finite has no usable starting point, so the fade then holds the target
    // throughout.
    fadeFrom_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : to;
    fadeTo_ = to;
    fadeDuration_ = seconds;
    fadeElapsed_ = 0.0;
    fadeFrame_ = Time::frameCount();
}

// Moves volume along a straight line from fadeFrom_ to fadeTo_: from 1 to 0 over 2 seconds, it is
// 0.75 after half a second. The frame that started the fade is not counted.
void AudioSource::StepFade(double dt) {
    if (!fading_ || fadeFrame_ == Time::frameCount())
        return;
    fadeElapsed_ += dt;
    if (fadeElapsed_ + kTimeEpsilon >= fadeDuration_) {
        // Set exactly, so rounding in the steps leaves no remainder.
        volume = fadeTo_;
        fading_ = false;
        PushVolume();
        if (stopWhenFaded_)
            Stop();
        return;
    }
    volume = fadeFrom_ + (fadeTo_ - fadeFrom_) * static_cast<float>(fadeElapsed_ / fadeDuration_);
}

void AudioSource::PushVolume() {
    float heard = HeardVolume();
    // One-shot volumes are this same value times a scale fixed at their start, so when it has not
    // changed there is nothing to send for them either.
    if (heard == pushedVolume_)
        return;
    pushedVolume_ = heard;
    BackendChanged();
    AudioBackend& backend = Audio::backend();
    if (voice_)
        backend.SetVolume(voice_, heard);
    for (const OneShot& o : oneShots_)
        if (o.voice)
            backend.SetVolume(o.voice, HeardVolume(o.volumeScale));
}

// Moves the main clock by dt times pitch and counts down the one-shots. The main clock also skips
// the frame in which Play was called.
void AudioSource::Advance(double dt) {
    if (playing_ && !paused_ && playFrame_ != Time::frameCount()) {
        double rate = std::isfinite(pitch) ? std::max(static_cast<double>(pitch), 0.0) : 1.0;
        time_ += dt * rate;
        if (playingLoop_ && playingLength_ > 0.0) {
            // The remainder is kept so loops do not drift: with a length of 2, a time of 2.1
            // becomes 0.1. The length test above avoids fmod by zero, which gives NaN.
            time_ = std::fmod(time_, playingLength_);
        } else if (time_ + kTimeEpsilon >= playingLength_) {
            // Ran out on its own: the backend's voice ends by itself.
            playing_ = false;
            time_ = 0.0;
            voice_ = 0;
        }
    }
    if (paused_)
        return;
    int frame = Time::frameCount();
    std::erase_if(oneShots_, [&](OneShot& o) {
        if (o.startFrame == frame)
            return false;
        // Plain dt, because pitch was already divided in when the one-shot started.
        o.remaining -= dt;
        return o.remaining <= kTimeEpsilon;
    });
}

// The fade steps before the volume is pushed, so its new value is heard in the same frame. Fades
// run on while the source or the listener is paused; only the clocks in Advance are held.
void AudioSource::Update() {
    BackendChanged();
    double dt = FrameSeconds();
    StepFade(dt);
    PushVolume();
    if (!Audio::listenerPaused())
        Advance(dt);
}

void AudioSource::OnEnable() {
    // Checks for a clip first, so a source without one stays quiet instead of drawing Play's
    // warning.
    if (playOnAwake && ResolvedClip())
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace engine
