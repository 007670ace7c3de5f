#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded sound, always 16-bit stereo at 44.1 kHz whatever the file held, so every backend takes the
// samples as they are and durations are exact frame counts.
class AudioClip {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    // Interleaved left/right samples; a trailing half frame is dropped.
    AudioClip(std::string name, std::vector<int16_t> samples);

    // Named after the file's stem. nullptr, with an error line naming the file, when it is missing or
    // is not a WAV file we can read.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // WAV bytes: PCM of 8, 16, 24 or 32 bits or IEEE float, any channel count and rate. nullptr with the
    // reason in error when unusable; a data chunk cut short keeps what is there, with a warning.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const uint8_t> bytes,
                                             std::string* error = nullptr);
    static std::shared_ptr<AudioClip> Silence(std::string name, float seconds);

    const std::string& name() const { return name_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(samples()) / kFrequency; }
    // Frames, one sample per channel each.
    int samples() const { return static_cast<int>(data_.size() / kChannels); }
    int frequency() const { return kFrequency; }
    int channels() const { return kChannels; }
    const std::vector<int16_t>& data() const { return data_; }
    // Unique for the run; backends key their converted copies on it, as addresses get reused.
    uint64_t serial() const { return serial_; }

private:
    std::string name_;
    std::vector<int16_t> data_;
    uint64_t serial_;
};

} // namespace engine
