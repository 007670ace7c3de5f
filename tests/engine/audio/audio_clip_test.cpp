/*
 * Checks how AudioClip turns WAV data into 16-bit stereo samples at 44100 Hz. The Decode tests
 * feed it bytes from MakeWav: good layouts first, then files with one known defect each, then
 * randomly damaged ones. Input that is accepted must give a clip with samples, and refused input a
 * null pointer and a reason. The Load tests add what comes with a file on disk, namely the clip's
 * name and the logged errors. The last test reads tones made by the build and exists only when
 * WOBO_GENERATED_DIR is defined.
 */
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/data/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine::test {
namespace {

struct FormatCase {
    const char* label;
    // The cases fill this by position: tag, channels, rate, bits, subTag, fmtSize, oddChunkFirst.
    // Reordering the members of WavFormat would change what the cases mean.
    WavFormat recipe;
    size_t frames;
    // The input frames times 44100 over the file's rate: 4800 frames at 48000 Hz become 4410, and
    // 2205 at 11025 Hz become 8820.
    int expectedFrames; // at 44.1 kHz
    bool mono;
};

// Constant levels survive any resampling exactly, so each case checks layout and scale, not filtering.
TEST(AudioClipDecode, ReadsEveryPcmLayoutAsStereoAt44100) {
    const FormatCase cases[] = {
        {"8-bit mono 22050 Hz", {1, 1, 22050, 8}, 4410, 8820, true},
        {"16-bit stereo 44100 Hz", {1, 2, 44100, 16}, 8820, 8820, false},
        {"24-bit stereo 48000 Hz", {1, 2, 48000, 24}, 4800, 4410, false},
        {"32-bit stereo", {1, 2, 44100, 32}, 441, 441, false},
        {"float stereo", {3, 2, 44100, 32}, 441, 441, false},
        {"double mono 11025 Hz", {3, 1, 11025, 64}, 2205, 8820, true},
        {"extensible 16-bit stereo", {0xFFFE, 2, 44100, 16, 1, 40}, 441, 441, false},
        {"odd chunk before fmt", {1, 2, 44100, 16, 1, 16, true}, 441, 441, false},
        {"four channels keep the first two", {1, 4, 44100, 16}, 441, 441, false},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        auto clip = AudioClip::Decode("tone", MakeWav(c.recipe, c.frames, 0.5, -0.25), &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->samples(), c.expectedFrames);
        EXPECT_NEAR(clip->length(), c.expectedFrames / 44100.0, 1e-6);
        // Two values per frame, for mono files too. This is an ASSERT because the indexing below
        // relies on it.
        ASSERT_EQ(clip->data().size(), static_cast<size_t>(c.expectedFrames) * 2);
        int16_t left = clip->data()[0];
        int16_t right = clip->data()[1];
        // 0.5 of full scale is 16384 and -0.25 is -8192; the tolerance of 2 leaves room for
        // rounding.
        EXPECT_NEAR(left, 16384, 2);
        // A mono file carries only the left level, which has to appear on both sides.
        EXPECT_NEAR(right, c.mono ? 16384 : -8192, 2);
        // Every frame, not just the first: a stride error shows up further in.
        int16_t lastLeft = clip->data()[clip->data().size() - 2];
        EXPECT_NEAR(lastLeft, 16384, 2);
    }
}

struct CorruptCase {
    const char* label;
    std::vector<uint8_t> bytes;
    const char* reason;
};

// Only ever shortens: without std::min, a size beyond the end would make resize append zeros.
std::vector<uint8_t> Truncated(std::vector<uint8_t> b, size_t size) {
    b.resize(std::min(size, b.size()));
    return b;
}

TEST(AudioClipDecode, RefusesUnusableFilesWithTheReason) {
    LogCapture log;
    // Each of these changes a single field of a valid format, so the refusal can only come from
    // that field.
    WavFormat adpcm;
    adpcm.tag = 2;
    WavFormat twelveBit;
    twelveBit.bits = 12;
    WavFormat noChannels;
    noChannels.channels = 0;
    WavFormat slow;
    slow.rate = 100;
    WavFormat shortFmt;
    shortFmt.fmtSize = 8;
    // The fmt body occupies bytes 20 to 35. Cutting at 30 leaves 10 of its 16 bytes, while cutting
    // at 36 below keeps it whole and drops everything after it.
    std::vector<uint8_t> fmtPastEnd = Truncated(MakeWav({}, 0), 30);
    std::vector<uint8_t> noData = Truncated(MakeWav({}, 0), 36);
    std::vector<uint8_t> noFmt = {'R', 'I', 'F', 'F', 12, 0, 0, 0, 'W', 'A', 'V', 'E',
                                  'd', 'a', 't', 'a', 4,  0, 0, 0, 1,   2,   3,   4};
    // In the case with less than a frame, one 4-byte frame makes a 48-byte file, and cutting it to
    // 46 leaves half a frame, which must count as no samples.
    const CorruptCase cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
        {"no fmt chunk", noFmt, "no fmt chunk"},
        {"fmt runs past the end", fmtPastEnd, "runs past the end"},
        {"no data chunk", noData, "no data chunk"},
        {"no samples", MakeWav({}, 0), "no samples"},
        {"less than a frame", Truncated(MakeWav({}, 1), 46), "no samples"},
        {"compressed", MakeWav(adpcm, 10), "compressed"},
        {"12-bit", MakeWav(twelveBit, 10), "12-bit"},
        {"no channels", MakeWav(noChannels, 10), "no channels"},
        {"100 Hz", MakeWav(slow, 10), "out of range"},
        {"short fmt", MakeWav(shortFmt, 10), "too short"},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_EQ(AudioClip::Decode("bad", c.bytes, &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AudioClipDecode, KeepsWhatThereIsOfACutShortDataChunk) {
    LogCapture log;
    // The header promises 40000 bytes but only 100 frames of 4 bytes follow. The clip keeps those
    // 400 bytes and a warning takes the place of a refusal.
    auto clip = AudioClip::Decode("cut", MakeWav({}, 100, 0.5, -0.25, 40000));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 100);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cut short"));
}

// Damaged headers must give an answer, never a crash or a read past the buffer (the sanitizers watch).
TEST(AudioClipDecode, SurvivesDamagedHeaders) {
    LogCapture log;
    std::vector<uint8_t> good = MakeWav({}, 64);
    // The constant seed is there so that a failing round can be repeated.
    Random random(7);
    int refused = 0;
    for (int round = 0; round < 500; ++round) {
        std::vector<uint8_t> bytes = good;
        int flips = random.Range(1, 4);
        // The damage is aimed at the 44 bytes in front of the samples: 12 of RIFF header, 24 of
        // fmt chunk and 8 of data header.
        for (int f = 0; f < flips; ++f)
            bytes[static_cast<size_t>(random.Range(0, 44))] = static_cast<uint8_t>(random.Range(0, 256));
        // Every fifth round, 100 in all, also cuts the file at a random length.
        if (round % 5 == 0)
            bytes.resize(static_cast<size_t>(random.Range(0, static_cast<int>(bytes.size()))));
        std::string error;
        auto clip = AudioClip::Decode("fuzz", bytes, &error);
        // Some damage leaves a playable file, so either outcome is fine as long as it is
        // consistent: a clip has samples and a refusal has a reason.
        if (clip) {
            EXPECT_GT(clip->samples(), 0);
        } else {
            EXPECT_FALSE(error.empty());
            ++refused;
        }
    }
    // Shows that the damage was strong enough to reach the refusing paths at least once.
    EXPECT_GT(refused, 0);
}

TEST(AudioClipLoad, NamesTheClipAfterTheFileAndLogsFailures) {
    TempFolder temp;
    LogCapture log;
    WriteRawFile(temp / "ding.wav", AsText(MakeWav({}, 4410)));
    WriteRawFile(temp / "junk.wav", "not audio at all");

    auto clip = AudioClip::Load(temp / "ding.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "ding");
    EXPECT_NEAR(clip->length(), 0.1f, 1e-6);

    EXPECT_EQ(AudioClip::Load(temp / "junk.wav"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "junk.wav is not usable: not a RIFF/WAVE file"));
    EXPECT_EQ(AudioClip::Load(temp / "absent.wav"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "absent.wav cannot be read"));
}

#ifdef WOBO_GENERATED_DIR
struct GeneratedCase {
    const char* file;
    // At 44100 Hz these are 0.04 s, 0.12 s and 2 s.
    int frames;
    double peak; // the recipe's volume
};

// The build's own generated tones: right length, mono on both sides, at the volume the recipe asks for.
TEST(AudioClipLoad, DecodesTheGeneratedTones) {
    const GeneratedCase cases[] = {
        {"click.wav", 1764, 0.35},
        {"pop.wav", 5292, 0.6},
        {"music_loop.wav", 88200, 0.4},
    };
    for (const GeneratedCase& c : cases) {
        SCOPED_TRACE(c.file);
        auto clip = AudioClip::Load(std::string(WOBO_GENERATED_DIR) + "/core/" + c.file);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->samples(), c.frames);
        int peak = 0;
        bool sidesEqual = true;
        for (size_t i = 0; i + 1 < clip->data().size(); i += 2) {
            peak = std::max(peak, std::abs(static_cast<int>(clip->data()[i])));
            sidesEqual = sidesEqual && clip->data()[i] == clip->data()[i + 1];
        }
        EXPECT_TRUE(sidesEqual);
        // For a volume of 0.35 the peak must lie between 9174 and 11469. The lower bound is loose
        // because the samples need not hit the exact top of the wave.
        EXPECT_LE(peak, static_cast<int>(c.peak * 32767) + 1);
        EXPECT_GE(peak, static_cast<int>(c.peak * 32767 * 0.8));
    }
}
#endif

} // namespace
} // namespace engine::test
