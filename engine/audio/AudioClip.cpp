/*
 * Turns WAV bytes into 16-bit stereo clips at one fixed rate. Load reads a whole file and hands it
 * to Decode, which walks the RIFF chunks, noting the format and where the samples lie. Only after
 * the walk are the samples read, as floats in stereo pairs, then resampled and rounded to 16 bits.
 * Decode reports failure through its error string, and Load logs it with the path.
 */
#include "engine/audio/AudioClip.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// The next clip's serial. It only goes up and is a plain integer without a lock, so clips must not
// be constructed on several threads at once.
uint64_t gNextSerial = 1;

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian. Building them byte by byte works at any alignment and on any host
// byte order.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Fills f from the body of a fmt chunk, or returns false with the reason in error. The caller must
// have checked that size bytes can be read at p. On success the rest of the decoder can rely on a
// known sample layout, at least one channel and a block size above zero.
bool ParseFormat(const uint8_t* p, uint32_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "the fmt chunk is too short";
        return false;
    }
    f.tag = U16(p);
    f.channels = U16(p + 2);
    // Capped before the cast so that a huge value cannot turn negative as an int; the range check
    // below then rejects it.
    f.rate = static_cast<int>(std::min<uint32_t>(U32(p + 4), 1u << 30));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        if (size < 40) {
            error = "the extensible fmt chunk is too short";
            return false;
        }
        f.tag = U16(p + 24); // the sub-format GUID starts with the plain format tag
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
        error = "compressed data (format " + std::to_string(f.tag) + ") is not supported";
        return false;
    }
    bool bitsOk = f.tag == kFormatPcm ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                                      : (f.bits == 32 || f.bits == 64);
    if (!bitsOk) {
        error = std::to_string(f.bits) + "-bit samples are not supported";
        return false;
    }
    if (f.channels < 1) {
        error = "no channels";
        return false;
    }
    if (f.rate < 1000 || f.rate > 768000) {
        error = "sample rate " + std::to_string(f.rate) + " Hz is out of range";
        return false;
    }
    // Some writers leave the block size wrong; the sample layout is what counts.
    int needed = f.channels * (f.bits / 8);
    // Only a block size that is too small is raised. A larger one is kept as the stride, so
    // padding after the samples is stepped over: 16-bit stereo needs 4, so 2 becomes 4 while 6
    // stays 6.
    if (f.blockAlign < needed)
        f.blockAlign = needed;
    return true;
}

// Reads one sample as a float, with full scale at 1. Integer samples land in -1 to just under 1;
// float samples may go beyond and are clamped later, in ToPcm16.
float SampleAt(const uint8_t* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            std::memcpy(&v, p, 4);
            // NaN would survive the clamp in ToPcm16 and make lround's result meaningless, so
            // anything not finite becomes silence.
            return std::isfinite(v) ? v : 0.0f;
        }
        double v;
        std::memcpy(&v, p, 8);
        return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
    }
    switch (f.bits) {
    case 8:
        // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
        // gives about 0.992.
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
        return static_cast<int16_t>(U16(p)) / 32768.0f;
    case 24: {
        // Shifted into the top three bytes so the sign comes along.
        uint32_t bits = (static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                        (static_cast<uint32_t>(p[2]) << 24);
        // The bytes 00 00 C0 become 0xC0000000, which is -1073741824 as a signed number and gives
        // -0.5.
        return static_cast<float>(static_cast<int32_t>(bits) / 2147483648.0);
    }
    default:
        return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
}

int16_t ToPcm16(float v) {
    float clamped = std::clamp(v, -1.0f, 1.0f);
    // Scaled by 32767 rather than 32768, so that +1 still fits; -1 gives -32767.
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

// Left and right in floats; mono goes to both sides, channels past the second are dropped.
std::vector<float> StereoFrames(const uint8_t* data, size_t frames, const Format& f) {
    std::vector<float> out(frames * 2);
    int bytes = f.bits / 8;
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* frame = data + i * static_cast<size_t>(f.blockAlign);
        float left = SampleAt(frame, f);
        out[i * 2] = left;
        out[i * 2 + 1] = f.channels > 1 ? SampleAt(frame + bytes, f) : left;
    }
    return out;
}

// Converts stereo floats from the given rate to the clip's rate by mixing the two nearest input
// frames. At 22050 Hz the step is 0.5, so output frame 3 sits at position 1.5 and is half of input
// frame 1 and half of frame 2.
std::vector<int16_t> Resampled(const std::vector<float>& in, int rate) {
    size_t inFrames = in.size() / 2;
    if (rate == AudioClip::kFrequency) {
        std::vector<int16_t> out(in.size());
        std::transform(in.begin(), in.end(), out.begin(), ToPcm16);
        return out;
    }
    auto outFrames = static_cast<size_t>(std::llround(static_cast<double>(inFrames) * AudioClip::kFrequency / rate));
    std::vector<int16_t> out(outFrames * 2);
    double step = static_cast<double>(rate) / AudioClip::kFrequency;
    for (size_t i = 0; i < outFrames; ++i) {
        double position = static_cast<double>(i) * step;
        size_t i0 = std::min(static_cast<size_t>(position), inFrames - 1);
        // The last input frame has no successor, so it is mixed with itself instead of reading
        // past the end.
        size_t i1 = std::min(i0 + 1, inFrames - 1);
        auto t = static_cast<float>(position - static_cast<double>(i0));
        for (size_t c = 0; c < 2; ++c)
            out[i * 2 + c] = ToPcm16(in[i0 * 2 + c] + (in[i1 * 2 + c] - in[i0 * 2 + c]) * t);
    }
    return out;
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)), data_(std::move(samples)), serial_(gNextSerial++) {
    if (data_.size() % kChannels != 0)
        data_.pop_back();
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds) {
    // Negative and NaN lengths count as zero. Half a second gives 22050 frames, so 44100 samples.
    auto frames = static_cast<size_t>(std::lround(std::max(0.0f, seconds) * kFrequency));
    return std::make_shared<AudioClip>(std::move(name), std::vector<int16_t>(frames * kChannels, 0));
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const uint8_t> bytes, std::string* error) {
    std::string reason;
    auto fail = [&](std::string why) {
        if (error)
            *error = std::move(why);
        return nullptr;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");

    Format format;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // Each chunk is a four-byte id, a four-byte size and then the body, so fewer than 8 bytes left
    // means there is no further chunk. Unknown chunks are skipped, and fmt and data may come in
    // either order.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* header = bytes.data() + pos;
        uint32_t size = U32(header + 4);
        size_t available = bytes.size() - pos - 8;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (size > available)
                return fail("the fmt chunk runs past the end of the file");
            if (!ParseFormat(header + 8, size, format, reason))
                return fail(reason);
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0 && !data) {
            // The first data chunk wins; later ones are passed over like unknown chunks.
            data = header + 8;
            dataSize = size;
            if (size > available) {
                Log::Warning("Audio clip \"" + name + "\": the data chunk is cut short (" + std::to_string(available) +
                             " of " + std::to_string(size) + " bytes); keeping what is there");
                dataSize = available;
            }
        }
        // Nothing can follow a chunk that runs past the end, and stopping here keeps pos within
        // the bytes.
        if (size > available)
            break;
        // A body of 5 bytes moves on by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<size_t>(size) + (size & 1u); // chunks are padded to even sizes
    }
    if (!haveFormat)
        return fail("no fmt chunk");
    if (!data)
        return fail("no data chunk");
    // Whole frames only: 10 bytes at a block size of 4 give 2 frames, and the last 2 bytes are
    // dropped.
    size_t frames = dataSize / static_cast<size_t>(format.blockAlign);
    if (frames == 0)
        return fail("no samples");
    std::vector<float> stereo = StereoFrames(data, frames, format);
    return std::make_shared<AudioClip>(std::move(name), Resampled(stereo, format.rate));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip " + path + " cannot be read");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto clip = Decode(std::filesystem::path(path).stem().string(), bytes, &error);
    if (!clip)
        Log::Error("Audio clip " + path + " is not usable: " + error);
    return clip;
}

} // namespace engine
