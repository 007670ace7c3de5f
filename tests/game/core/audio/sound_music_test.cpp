/*
 * Steps the engine frame by frame through the manager's music changes. A scene registers its music
 * source; a change remembers the clip then playing, fades it out, switches clips at silence and
 * fades the new one in, and a reset does the same back to the remembered clip. The fixture keeps a
 * looping "room" clip on a source of its own, apart from the effect source. The timing cases
 * depend on a step of one sixtieth of a second.
 */
#include "tests/game/core/audio/SoundTest.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/object/ObjectWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wobo::test {
namespace {

constexpr float kFade = 0.325f; // build mode's fade, each way
constexpr float kVolume = 0.8f;
constexpr double kFrame = 1.0 / 60.0;

class SoundMusicTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        engine::AudioLibrary* library = engine::AudioLibrary::Shared();
        room = library->GetByName("room.wav");
        build = library->GetByName("build.wav");
        ASSERT_TRUE(room && build);
        music = engine::GameObject::Create("InteractiveSystem")->AddComponent<engine::AudioSource>();
        music->playOnAwake = false;
        music->loop = true;
        music->clip = room;
        music->volume = kVolume;
        music->Play();
    }

    // Steps one frame; the music's volume after it, and whether the build clip started in it.
    std::pair<float, bool> Frame() {
        // The count is taken before the step, so a last play named "build" from an earlier frame
        // is not mistaken for a new start.
        size_t before = backend->Plays().size();
        Step();
        auto plays = backend->Plays();
        bool started = plays.size() > before && plays.back().clip == "build";
        return {music->volume, started};
    }

    std::shared_ptr<engine::AudioClip> room;
    std::shared_ptr<engine::AudioClip> build;
    engine::AudioSource* music = nullptr;
};

TEST_F(SoundMusicTest, BuildModeFadesOutInQuadSwitchesThenFadesInOutCubic) {
    sound->SetSceneAudioPlayer(music);
    EXPECT_FLOAT_EQ(sound->defaultSceneAudioVolume, kVolume);
    sound->ChangeBgAudio(build, kFade);
    EXPECT_EQ(sound->defaultSceneAudioClip, room);

    // 0.325 s is 19.5 frames: the fade-out ends in frame 20; the fade-in, made in that frame's
    // tween step, starts with frame 21 and ends in frame 40.
    int switchFrame = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        auto [volume, started] = Frame();
        SCOPED_TRACE(frame);
        if (started)
            switchFrame = frame;
        float expected;
        if (frame < 20) {
            // Halfway in time is not halfway in volume: at frame 10, t is about 0.513 and the
            // volume about 0.8 * (1 - 0.263) = 0.59.
            double t = frame * kFrame / kFade;
            expected = static_cast<float>(kVolume * (1.0 - t * t));
        } else if (frame == 20) {
            expected = 0.0f;
        } else {
            // Frame 40 would give t = 1.026, hence the clamp. At frame 30, t is about 0.513 again,
            // but the cubic curve has already reached 0.8 * (1 - 0.487^3), about 0.71.
            double t = std::min(1.0, (frame - 20) * kFrame / kFade);
            expected = static_cast<float>(kVolume * (1.0 - std::pow(1.0 - t, 3.0)));
        }
        EXPECT_NEAR(volume, expected, 1e-4);
        EXPECT_EQ(music->clip, frame < 20 ? room : build);
    }
    EXPECT_EQ(switchFrame, 20);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(sound->IsFading());

    // And back to the room's own music at its registered volume, over the same 40 frames.
    sound->ResetSceneAudioToDefault(kFade);
    Step(19);
    EXPECT_EQ(music->clip, build);
    Step();
    EXPECT_EQ(music->clip, room);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    Step(20);
    EXPECT_FLOAT_EQ(music->volume, kVolume);
    EXPECT_FALSE(sound->IsFading());
}

TEST_F(SoundMusicTest, ANewFadeFirstEndsTheRunningOneAtItsEnd) {
    sound->SetSceneAudioPlayer(music);
    sound->ChangeBgAudio(build, kFade);
    Step(5);
    EXPECT_EQ(music->clip, room);

    // Leaving build mode mid-fade: the pending switch to the build music happens at once, at full
    // volume, and then the fade back starts from there.
    sound->ResetSceneAudioToDefault(kFade);
    EXPECT_EQ(music->clip, build);
    // Five frames in, the volume had dropped to about 0.8 * (1 - 0.256^2) = 0.75; ending the fade
    // lifts it to the registered 0.8 at once.
    EXPECT_FLOAT_EQ(music->volume, kVolume);
    EXPECT_TRUE(sound->IsFading());
    Step(40);
    EXPECT_EQ(music->clip, room);
    EXPECT_FLOAT_EQ(music->volume, kVolume);
}

TEST_F(SoundMusicTest, TheDefaultClipIsWhatPlayedWhenTheLastChangeBegan) {
    sound->SetSceneAudioPlayer(music);
    sound->ChangeBgAudio(build, kFade);
    Step(40);
    sound->ChangeBgAudio(build, kFade);
    // The second change overwrote the remembered "room", so a reset from here would lead to
    // "build".
    EXPECT_EQ(sound->defaultSceneAudioClip, build);
}

TEST_F(SoundMusicTest, WithoutAMusicSourceMusicChangesDoNothing) {
    // Never registered, registered as none, and registered but destroyed with its scene.
    auto changeAndReset = [&] {
        sound->ChangeBgAudio(build, kFade);
        sound->ResetSceneAudioToDefault(kFade);
        // A change or reset would be over after 40 frames, so 45 leave no room for a late switch.
        Step(45);
        EXPECT_EQ(music->clip, room);
        EXPECT_FALSE(sound->IsFading());
    };
    changeAndReset();

    sound->SetSceneAudioPlayer(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SetSceneAudioPlayer with no music source"));
    changeAndReset();

    engine::AudioSource* gone = engine::GameObject::Create("OldRoom")->AddComponent<engine::AudioSource>();
    sound->SetSceneAudioPlayer(gone);
    // The manager was given a source that no longer exists; it must notice that rather than use
    // it.
    engine::DestroyImmediate(gone->gameObject());
    changeAndReset();
}

TEST_F(SoundMusicTest, ResettingBeforeAnyChangeKeepsTheMusic) {
    sound->SetSceneAudioPlayer(music);
    // Registering a source stores its volume but no clip to go back to, so the reset has no target
    // and leaves the music as it was.
    sound->ResetSceneAudioToDefault(kFade);
    Step(45);
    EXPECT_EQ(music->clip, room);
    EXPECT_FLOAT_EQ(music->volume, kVolume);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FadeInOutAudio with no clip"));
}

TEST_F(SoundMusicTest, ASceneWithoutAMusicSourceIsReportedAndSkipped) {
    EXPECT_EQ(SoundManager::SceneMusicOf(music->gameObject()), music);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    engine::GameObject* silent = engine::GameObject::Create("QuietRoomSystem");
    EXPECT_EQ(SoundManager::SceneMusicOf(silent), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "QuietRoomSystem has no music source; its music is skipped"));
    EXPECT_EQ(SoundManager::SceneMusicOf(nullptr), nullptr);
    // The null root warns too, which makes two together with the silent room.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

} // namespace
} // namespace wobo::test
