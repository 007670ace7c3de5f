#include "tools/assetgen/ToneMaker.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

// Fixed and seedable, so noise is the same on every build.
class XorShift {
public:
    explicit XorShift(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    double Next() { // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483647.5 - 1.0;
    }

private:
    uint32_t state_;
};

// Fade in over attack and out over decay; squeezed to fit when the two overlap.
double Envelope(double t, double length, double attack, double decay) {
    double total = attack + decay;
    if (total > length && total > 0) {
        attack *= length / total;
        decay *= length / total;
    }
    double e = 1.0;
    if (attack > 0 && t < attack)
        e *= t / attack;
    if (decay > 0 && length - t < decay)
        e *= std::max(0.0, (length - t) / decay);
    return e;
}

// One note: the phase runs on the integrated frequency, so sweeps glide without clicks.
void RenderNote(const SoundSpec& s, double from, double to, size_t frames, XorShift& noise, std::vector<double>& out) {
    double length = static_cast<double>(frames) / ToneMaker::kRate;
    double phase = 0.0;
    double held = noise.Next();
    double next = noise.Next();
    for (size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / ToneMaker::kRate;
        double f = frames > 1 ? from + (to - from) * static_cast<double>(i) / static_cast<double>(frames - 1) : from;
        double frac = phase - std::floor(phase);
        double v = 0.0;
        switch (s.wave) {
        case Wave::Sine:
            v = std::sin(kTwoPi * frac);
            break;
        case Wave::Square:
            v = frac < 0.5 ? 1.0 : -1.0;
            break;
        case Wave::Triangle:
            v = 1.0 - 4.0 * std::abs(frac - 0.5);
            break;
        case Wave::Saw:
            v = 2.0 * frac - 1.0;
            break;
        case Wave::Noise:
            v = held + (next - held) * frac;
            break; // value noise: new values at f per second
        }
        out.push_back(f > 0 ? v * Envelope(t, length, s.attack, s.decay) : 0.0);
        double before = std::floor(phase);
        phase += f / ToneMaker::kRate;
        if (s.wave == Wave::Noise)
            for (double k = before; k < std::floor(phase); k += 1.0) {
                held = next;
                next = noise.Next();
            }
    }
}

} // namespace

std::vector<int16_t> ToneMaker::Render(const SoundSpec& s) {
    auto frames = static_cast<size_t>(std::llround(s.duration * kRate));
    std::vector<double> mix;
    mix.reserve(frames);
    XorShift noise(s.seed);
    if (s.notes.empty()) {
        RenderNote(s, s.frequency, s.sweepTo.value_or(s.frequency), frames, noise, mix);
    } else {
        // Each note gets an equal share; the last takes the rounding so the total is exact.
        size_t each = frames / s.notes.size();
        for (size_t n = 0; n < s.notes.size(); ++n) {
            size_t count = n + 1 == s.notes.size() ? frames - each * n : each;
            RenderNote(s, s.notes[n], s.notes[n], count, noise, mix);
        }
    }
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * s.volume, -1.0, 1.0) * 32767.0));
    return out;
}

std::vector<uint8_t> ToneMaker::EncodeWav(const std::vector<int16_t>& samples) {
    auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    // Sized up front and filled by index: GCC 12 misreads growing inserts at -O3.
    std::vector<uint8_t> b(44 + static_cast<size_t>(dataBytes));
    size_t at = 0;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        b[at++] = static_cast<uint8_t>(v);
        b[at++] = static_cast<uint8_t>(v >> 8);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            b[at++] = static_cast<uint8_t>(t[i]);
    };
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int16_t s : samples)
        u16(static_cast<uint16_t>(s));
    return b;
}

} // namespace assetgen
