/*
 * Builds WAV files in memory, byte by byte, for tests that decode them. MakeWav encodes the
 * samples first, then writes the RIFF header, an optional extra chunk, the format chunk and the
 * data chunk. The Put helpers append at the end of one vector, low byte first, so the order of the
 * calls is the file's layout. No field is checked, which lets a test describe a broken file on
 * purpose.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {

// Hand-built WAV files, written here rather than by the code under test.
struct WavFormat {
    uint16_t tag = 1; // 1 PCM, 3 float, 0xFFFE extensible
    uint16_t channels = 2;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    uint16_t subTag = 1; // the extensible form's real format
    // This is the size the header declares. 16 fits the plain form and 40 the extensible one; 8
    // still writes all 16 bytes, so only the declaration is short.
    uint32_t fmtSize = 16;
    bool oddChunkFirst = false; // an odd-sized chunk (with its pad byte) before "fmt "
};

inline void PutU16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutTag(std::vector<uint8_t>& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}

// One sample in the file's encoding, from -1..1.
inline void PutSample(std::vector<uint8_t>& b, const WavFormat& s, double v) {
    uint16_t format = s.tag == 0xFFFE ? s.subTag : s.tag;
    if (format == 3 && s.bits == 32) {
        float f = static_cast<float>(v);
        uint32_t u;
        std::memcpy(&u, &f, 4);
        PutU32(b, u);
    } else if (format == 3 && s.bits == 64) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        PutU32(b, static_cast<uint32_t>(u));
        PutU32(b, static_cast<uint32_t>(u >> 32));
    } else if (s.bits == 8) {
        // 8-bit samples are unsigned with silence at 128, so 0.5 becomes 192 and -0.25 becomes 96.
        b.push_back(static_cast<uint8_t>(std::lround(v * 128.0) + 128));
    } else {
        // Full scale is 2^(bits-1): at 16 bits, 0.5 gives 16384 and -0.25 gives -8192.
        auto i = static_cast<int64_t>(std::llround(v * std::ldexp(1.0, s.bits - 1)));
        for (int k = 0; k < s.bits / 8; ++k)
            b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(i) >> (8 * k)));
    }
}

// frames of constant left/right values (mono files carry the left one).
inline std::vector<uint8_t> MakeWav(const WavFormat& s, size_t frames, double left = 0.5, double right = -0.25,
                                    std::optional<uint32_t> declaredDataSize = std::nullopt) {
    std::vector<uint8_t> data;
    for (size_t i = 0; i < frames; ++i)
        for (uint16_t c = 0; c < s.channels; ++c)
            PutSample(data, s, c == 0 ? left : right);
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    PutU32(b, 0); // patched below
    PutTag(b, "WAVE");
    if (s.oddChunkFirst) {
        PutTag(b, "LIST");
        PutU32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    PutTag(b, "fmt ");
    PutU32(b, s.fmtSize);
    size_t fmtStart = b.size();
    PutU16(b, s.tag);
    PutU16(b, s.channels);
    PutU32(b, s.rate);
    PutU32(b, s.rate * s.channels * s.bits / 8);
    PutU16(b, static_cast<uint16_t>(s.channels * s.bits / 8));
    PutU16(b, s.bits);
    if (s.tag == 0xFFFE) {
        // 22 counts the extension bytes that follow: 2 for valid bits, 4 for the channel mask and
        // 16 for the sub-format, whose first two bytes hold subTag.
        PutU16(b, 22);
        PutU16(b, s.bits);
        PutU32(b, 3);
        PutU16(b, s.subTag);
        b.insert(b.end(), 14, 0);
    }
    while (b.size() - fmtStart < s.fmtSize)
        b.push_back(0);
    PutTag(b, "data");
    // A caller can declare more data than follows, to imitate a file that was cut off.
    PutU32(b, declaredDataSize.value_or(static_cast<uint32_t>(data.size())));
    b.insert(b.end(), data.begin(), data.end());
    // The RIFF size leaves out its own 8-byte header and is known only now that every chunk is in
    // place.
    uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

inline std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace engine::test
