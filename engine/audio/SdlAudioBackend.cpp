/*
 * Plays clips on SDL_mixer channels and maps the caller's voice ids onto them. Play fetches or
 * builds a copy of the clip in the device's format at the wanted pitch, starts it on a free
 * channel and notes the new voice there. The other calls first look the voice up again and do
 * nothing once its sound has ended. Converted copies are cached by clip and pitch step, and the
 * mixer reads straight from their bytes, so a copy must outlive every channel playing it. Listener
 * volume and pause are combined with each channel's own.
 */
#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr int kMaxChannels = 256;
// Pitches are rounded to multiples of this, so nearby ones share one cached copy: 1.52 / 0.05 is
// 30.4, which becomes step 30 and plays at 1.5.
constexpr float kPitchStep = 0.05f;

// Linear resampling; pitch 2 gives half the frames, an octave up.
std::vector<int16_t> Repitched(const std::vector<int16_t>& in, float pitch) {
    // Samples are interleaved stereo, two to a frame. An empty clip gives zero output frames, so
    // the loop and its inFrames - 1 are never reached.
    size_t inFrames = in.size() / 2;
    auto outFrames = static_cast<size_t>(static_cast<double>(inFrames) / pitch);
    std::vector<int16_t> out(outFrames * 2);
    for (size_t i = 0; i < outFrames; ++i) {
        double position = static_cast<double>(i) * pitch;
        // Both indices stop at the last frame, so the end of the clip blends with itself instead
        // of reading past the input. At pitch 1.5, output frame 1 sits at position 1.5, halfway
        // between input frames 1 and 2.
        size_t i0 = std::min(static_cast<size_t>(position), inFrames - 1);
        size_t i1 = std::min(i0 + 1, inFrames - 1);
        double t = position - static_cast<double>(i0);
        for (size_t c = 0; c < 2; ++c)
            out[i * 2 + c] = static_cast<int16_t>(std::lround(in[i0 * 2 + c] + (in[i1 * 2 + c] - in[i0 * 2 + c]) * t));
    }
    return out;
}

} // namespace

struct SdlAudioBackend::Impl {
    struct Converted {
        // Weak, so that the cache does not keep a clip alive; Prune watches for it to expire.
        std::weak_ptr<const AudioClip> clip;
        // A Converted may be moved but not copied: a move keeps the vector's buffer where it is,
        // while a copy would leave the chunk pointing into the other object's bytes.
        std::vector<Uint8> bytes; // the chunk points into these
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        int voice = 0;
        float volume = 1.0f;
        bool paused = false;
    };

    int frequency = AudioClip::kFrequency;
    Uint16 format = AUDIO_S16SYS;
    int outChannels = AudioClip::kChannels;
    bool ownsAudioSubsystem = false;
    bool mixerOpen = false;
    std::map<std::pair<uint64_t, int>, Converted> converted;
    std::vector<Channel> channels;
    int nextVoice = 1;
    float listenerVolume = 1.0f;
    bool listenerPaused = false;

    // Also undoes an Open that failed halfway, with the two flags telling how far it got. Channels
    // are halted before their chunks are freed, and the byte buffers go last, with the members,
    // after this body has run.
    ~Impl() {
        if (mixerOpen) {
            Mix_HaltChannel(-1);
            for (auto& [key, c] : converted)
                Mix_FreeChunk(c.chunk);
            Mix_CloseAudio();
        }
        if (ownsAudioSubsystem)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // A channel keeps its voice number after the sound runs out, so the number must match and the
    // channel must still be playing. SDL_mixer counts a paused channel as playing, so paused
    // voices are found too. Zero marks an unused slot and is turned away first.
    int ChannelOf(int voice) const {
        if (voice <= 0)
            return -1;
        for (size_t c = 0; c < channels.size(); ++c)
            if (channels[c].voice == voice && Mix_Playing(static_cast<int>(c)))
                return static_cast<int>(c);
        return -1;
    }

    // The product is clamped before scaling to the mixer's 0 to 128: 0.5 under a listener volume
    // of 0.5 gives 0.25, hence 32.
    void ApplyVolume(int channel) {
        float heard = std::clamp(channels[channel].volume * listenerVolume, 0.0f, 1.0f);
        Mix_Volume(channel, static_cast<int>(std::lround(heard * MIX_MAX_VOLUME)));
    }

    // Mix_GetChunk can still return the last chunk of a channel that has finished, so only playing
    // channels count.
    bool OnAnyChannel(const Mix_Chunk* chunk) const {
        for (size_t c = 0; c < channels.size(); ++c)
            if (Mix_Playing(static_cast<int>(c)) && Mix_GetChunk(static_cast<int>(c)) == chunk)
                return true;
        return false;
    }

    // Copies whose clip is gone, once nothing plays them any more.
    void Prune() {
        for (auto it = converted.begin(); it != converted.end();) {
            if (it->second.clip.expired() && !OnAnyChannel(it->second.chunk)) {
                Mix_FreeChunk(it->second.chunk);
                it = converted.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The clamp keeps steps between 5 and 80. The key uses the clip's serial instead of its
    // address, which a later clip could be given again. Failures return nullptr and are not
    // cached, so the next Play tries again.
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
        int step = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) / kPitchStep));
        auto key = std::make_pair(clip->serial(), step);
        if (auto it = converted.find(key); it != converted.end())
            return it->second.chunk;

        float stepped = static_cast<float>(step) * kPitchStep;
        // Step 20 is normal pitch and uses the samples as they are, without resampling.
        std::vector<int16_t> samples =
            step == static_cast<int>(std::lround(1.0f / kPitchStep)) ? clip->data() : Repitched(clip->data(), stepped);
        if (samples.empty())
            return nullptr;
        Converted c;
        c.clip = clip;
        if (!ToDeviceFormat(samples, c.bytes))
            return nullptr;
        // The mixer takes the pointer without copying, so c.bytes must not be resized from here
        // on.
        c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
        if (!c.chunk) {
            Log::Warning("Audio clip \"" + clip->name() + "\" cannot be handed to the mixer: " + Mix_GetError());
            return nullptr;
        }
        return converted.emplace(key, std::move(c)).first->second.chunk;
    }

    bool ToDeviceFormat(const std::vector<int16_t>& samples, std::vector<Uint8>& out) const {
        size_t bytes = samples.size() * sizeof(int16_t);
        // When the device runs in the clips' own format a plain copy is enough.
        if (frequency == AudioClip::kFrequency && format == AUDIO_S16SYS && outChannels == AudioClip::kChannels) {
            out.resize(bytes);
            std::memcpy(out.data(), samples.data(), bytes);
            return true;
        }
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, AudioClip::kChannels, AudioClip::kFrequency, format,
                              static_cast<Uint8>(outChannels), frequency) < 0) {
            Log::Warning(std::string("Audio clips cannot be converted for this device: ") + SDL_GetError());
            return false;
        }
        cvt.len = static_cast<int>(bytes);
        // SDL converts in place and may need room to grow: 1000 bytes with a len_mult of 2 need a
        // 2000-byte buffer, of which the first 1000 hold the input. Afterwards the buffer is cut
        // to len_cvt, the length really produced.
        out.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(out.data(), samples.data(), bytes);
        cvt.buf = out.data();
        if (SDL_ConvertAudio(&cvt) < 0) {
            Log::Warning(std::string("Audio clip conversion failed: ") + SDL_GetError());
            return false;
        }
        out.resize(static_cast<size_t>(cvt.len_cvt));
        return true;
    }

    int FreeChannelPlaying(Mix_Chunk* chunk, int loops) {
        int channel = Mix_PlayChannel(-1, chunk, loops);
        // The count doubles, 32 to 64 and so on up to 256, and the play is tried once more. The
        // channels vector must grow along with the mixer, since channel numbers index it.
        if (channel < 0 && static_cast<int>(channels.size()) < kMaxChannels) {
            // Busy moments (many taps at once) get more channels rather than silence.
            int grown = std::min(kMaxChannels, static_cast<int>(channels.size()) * 2);
            Mix_AllocateChannels(grown);
            channels.resize(static_cast<size_t>(grown));
            channel = Mix_PlayChannel(-1, chunk, loops);
        }
        return channel;
    }
};

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudioBackend::~SdlAudioBackend() = default;

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int channels) {
    auto impl = std::make_unique<Impl>();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
            Log::Warning(std::string("No audio device (") + SDL_GetError() + "); playing silently");
            return nullptr;
        }
        // Set only if the subsystem was started here, so that the destructor leaves alone one that
        // was already running.
        impl->ownsAudioSubsystem = true;
    }
    if (Mix_OpenAudio(AudioClip::kFrequency, AUDIO_S16SYS, AudioClip::kChannels, 1024) < 0) {
        Log::Warning(std::string("The audio device cannot be opened (") + Mix_GetError() + "); playing silently");
        return nullptr;
    }
    impl->mixerOpen = true;
    // The device may have opened with other settings than those asked for; ToDeviceFormat goes by
    // these values.
    Mix_QuerySpec(&impl->frequency, &impl->format, &impl->outChannels);
    // At least one channel, since doubling zero would never add any.
    int count = std::clamp(channels, 1, kMaxChannels);
    Mix_AllocateChannels(count);
    impl->channels.resize(static_cast<size_t>(count));
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(impl)));
}

int SdlAudioBackend::Play(const AudioPlay& play) {
    if (!play.clip)
        return 0;
    impl_->Prune();
    Mix_Chunk* chunk = impl_->ChunkFor(play.clip, play.pitch);
    if (!chunk)
        return 0;
    int channel = impl_->FreeChannelPlaying(chunk, play.loop ? -1 : 0);
    if (channel < 0) {
        Log::Warning("Audio clip \"" + play.clip->name() + "\" not played: " + Mix_GetError());
        return 0;
    }
    Impl::Channel& c = impl_->channels[static_cast<size_t>(channel)];
    // Overwriting the number cuts off the voice that used this channel before, so its old id can
    // no longer reach the new sound.
    c.voice = impl_->nextVoice++;
    c.volume = play.volume;
    c.paused = false;
    // The mixer keeps a channel's volume from one sound to the next, so it is set for each play.
    impl_->ApplyVolume(channel);
    // A sound started while the listener is paused is held until SetListener resumes it.
    if (impl_->listenerPaused)
        Mix_Pause(channel);
    return c.voice;
}

void SdlAudioBackend::Stop(int voice) {
    int channel = impl_->ChannelOf(voice);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    impl_->channels[static_cast<size_t>(channel)].voice = 0;
}

void SdlAudioBackend::SetPaused(int voice, bool paused) {
    int channel = impl_->ChannelOf(voice);
    if (channel < 0)
        return;
    // Remembered even while the listener is paused. Unpausing a voice then only clears the flag,
    // and SetListener resumes the channel later.
    impl_->channels[static_cast<size_t>(channel)].paused = paused;
    if (paused)
        Mix_Pause(channel);
    else if (!impl_->listenerPaused)
        Mix_Resume(channel);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    int channel = impl_->ChannelOf(voice);
    if (channel < 0)
        return;
    impl_->channels[static_cast<size_t>(channel)].volume = volume;
    impl_->ApplyVolume(channel);
}

void SdlAudioBackend::SetListener(float volume, bool paused) {
    bool wasPaused = impl_->listenerPaused;
    impl_->listenerVolume = volume;
    impl_->listenerPaused = paused;
    // Volume is applied on every call, but pausing acts only when the listener's state changes. On
    // resume, voices paused on their own stay paused.
    for (size_t c = 0; c < impl_->channels.size(); ++c) {
        auto channel = static_cast<int>(c);
        impl_->ApplyVolume(channel);
        if (paused && !wasPaused)
            Mix_Pause(channel);
        else if (!paused && wasPaused && !impl_->channels[c].paused)
            Mix_Resume(channel);
    }
}

int SdlAudioBackend::ChannelVolume(int voice) const {
    int channel = impl_->ChannelOf(voice);
    // A volume of -1 makes Mix_Volume report the current value without changing it.
    return channel < 0 ? -1 : Mix_Volume(channel, -1);
}

int SdlAudioBackend::convertedClipCount() const {
    return static_cast<int>(impl_->converted.size());
}

} // namespace engine
