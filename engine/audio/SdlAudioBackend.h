#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine {

// Sound through SDL_mixer, for the window: one mixer channel per voice, Mix_Volume as the source's volume
// times the listener's, pitch approximated by resampling the clip (in steps of 5%).
class SdlAudioBackend : public AudioBackend {
public:
    // nullptr, with a warning, when the device cannot be opened.
    static std::unique_ptr<SdlAudioBackend> Open(int channels = 32);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl"; }
    int Play(const AudioPlay& play) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    void SetListener(float volume, bool paused) override;

    // The mixer volume (0..128) of the voice's channel; -1 once the voice is no longer on one.
    int ChannelVolume(int voice) const;
    int convertedClipCount() const;

private:
    struct Impl;
    explicit SdlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
