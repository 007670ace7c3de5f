#pragma once

#include "tools/assetgen/Recipe.h"

#include <cstdint>
#include <vector>

namespace assetgen {

// Short synthesised tones, 16-bit mono at 44.1 kHz.
class ToneMaker {
public:
    static constexpr int kRate = 44100;

    static std::vector<int16_t> Render(const SoundSpec& sound);
    // A canonical 44-byte-header PCM WAV file.
    static std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples);
};

} // namespace assetgen
