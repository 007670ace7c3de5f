/*
 * Drives the SDL mixer backend through SDL's dummy driver and checks voice volumes, channel
 * growth, reuse of converted clips and the fallback when a device can't be opened. The fixture
 * sets SDL_AUDIODRIVER before a test body runs, so a backend has to be opened inside the test. The
 * first three tests own a backend through Open, while the last goes through the global Audio
 * selection, which TearDown resets.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace engine::test {
namespace {

// SDL's dummy driver: the real mixer code path with no sound device.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Copy the text before setenv runs, since the pointer from getenv may not survive a change
        // to the environment.
        previous_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        Audio::Reset();
        // An empty optional means the variable was not set at all, which differs from set but
        // empty, hence the unsetenv branch.
        if (previous_)
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    // Long enough never to run out while a test looks at it.
    static std::shared_ptr<const AudioClip> LongClip(const std::string& name) { return AudioClip::Silence(name, 20); }

    // Capturing from construction on means that messages logged by Open can explain a failed
    // assertion.
    LogCapture log;

private:
    std::optional<std::string> previous_;
};

TEST_F(SdlAudioBackendTest, ChannelVolumeIsTheSourcesTimesTheListeners) {
    std::unique_ptr<SdlAudioBackend> sdl = SdlAudioBackend::Open();
    ASSERT_NE(sdl, nullptr) << (log.entries().empty() ? "" : log.entries()[0].message);
    sdl->SetListener(0.5f, false);
    AudioPlay play;
    play.clip = LongClip("music");
    play.volume = 0.5f;
    int voice = sdl->Play(play);
    ASSERT_GT(voice, 0);
    // Full volume is 128 in SDL_mixer, so 0.5 * 0.5 * 128 gives 32.
    EXPECT_EQ(sdl->ChannelVolume(voice), 32);

    // A listener change must reach voices that are already playing: 0.5 * 1.0 * 128 = 64.
    sdl->SetListener(1.0f, false);
    EXPECT_EQ(sdl->ChannelVolume(voice), 64);
    sdl->SetVolume(voice, 1.0f);
    EXPECT_EQ(sdl->ChannelVolume(voice), 128);

    sdl->Stop(voice);
    EXPECT_EQ(sdl->ChannelVolume(voice), -1);
    sdl->Stop(voice); // already gone: ignored
}

TEST_F(SdlAudioBackendTest, ManyVoicesAtOnceGetMoreChannels) {
    std::unique_ptr<SdlAudioBackend> sdl = SdlAudioBackend::Open(2);
    ASSERT_NE(sdl, nullptr);
    AudioPlay play;
    play.clip = LongClip("pop");
    int voices[5];
    // Five long clips overlap while the backend was opened with 2, so the later plays can't wait
    // for a finished voice.
    for (int& v : voices) {
        v = sdl->Play(play);
        EXPECT_GT(v, 0);
    }
    for (int v : voices)
        EXPECT_EQ(sdl->ChannelVolume(v), 128);
    EXPECT_EQ(sdl->convertedClipCount(), 1) << "one converted copy per clip and pitch";
}

TEST_F(SdlAudioBackendTest, CopiesOfClipsNoLongerHeldAreFreedOnceSilent) {
    std::unique_ptr<SdlAudioBackend> sdl = SdlAudioBackend::Open();
    ASSERT_NE(sdl, nullptr);
    AudioPlay play;
    play.clip = LongClip("a");
    int first = sdl->Play(play);
    play.pitch = 2.0f;
    sdl->Play(play);
    EXPECT_EQ(sdl->convertedClipCount(), 2);

    sdl->Stop(first);
    // Drop the test's own reference too, otherwise the clip still counts as held.
    play.clip.reset();
    play.clip = LongClip("b");
    play.pitch = 1.0f;
    // This Play adds a third copy, so a count of 2 shows that one was freed.
    sdl->Play(play);
    // "a" at pitch 1 is gone; "a" at pitch 2 still plays and stays.
    EXPECT_EQ(sdl->convertedClipCount(), 2);
}

TEST_F(SdlAudioBackendTest, AnUnopenableDeviceFallsBackToTheNullBackend) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Audio::UseSdlBackend());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "playing silently"));
    EXPECT_NE(Audio::nullBackend(), nullptr);

    // A failed attempt must not block a later one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(Audio::UseSdlBackend());
    EXPECT_STREQ(Audio::backend().name(), "sdl");
}

} // namespace
} // namespace engine::test
