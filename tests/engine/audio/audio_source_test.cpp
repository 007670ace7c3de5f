/*
 * Checks what an AudioSource tells the audio backend and what it reports about itself while time
 * passes. The tests set fields on a source, call it, move on with Step in frames of 1/60 s, and
 * compare the null backend's records of plays and stops with isPlaying, time and volume. Records
 * are matched to a source by its id and to a single sound by its voice number. A changed volume or
 * mute on the source reaches the voices at the next Step, whereas the listener's volume reaches
 * them at once.
 */
#include "engine/audio/AudioListener.h"
#include "engine/object/ObjectWorld.h"
#include "tests/engine/audio/AudioTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

using Record = NullAudioBackend::Record;

struct PlayCase {
    const char* label;
    float volume;
    bool mute;
    float listener;
    float pitch;
    bool loop;
    // The source's volume, limited to 1, times the listener's, or 0 when muted: a volume of 3.0
    // with the listener at 0.5 is heard at 0.5.
    float heard;
};

TEST_F(AudioTest, PlayIsRecordedWithTheSourcesSettingsAndTheListenerVolume) {
    const PlayCase cases[] = {
        {"plain", 1.0f, false, 1.0f, 1.0f, false, 1.0f},
        {"source and listener multiply", 0.5f, false, 0.5f, 1.0f, false, 0.25f},
        {"muted", 0.8f, true, 1.0f, 1.0f, false, 0.0f},
        {"looping and pitched", 0.6f, false, 1.0f, 1.5f, true, 0.6f},
        {"volume above 1 is clamped", 3.0f, false, 0.5f, 1.0f, false, 0.5f},
    };
    auto clip = Clip("ding", 0.5f);
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.label);
        AudioSource* source = MakeSource();
        source->clip = clip;
        source->volume = c.volume;
        source->mute = c.mute;
        source->pitch = c.pitch;
        source->loop = c.loop;
        // Has to come before Play, since the record holds the volume at the moment of the call.
        AudioListener::SetVolume(c.listener);
        source->Play();

        ASSERT_FALSE(backend.records().empty());
        // The records pile up over the cases, so the last one is the Play just made.
        const Record& r = backend.records().back();
        EXPECT_EQ(r.kind, Record::Kind::Play);
        EXPECT_EQ(r.clip, "ding");
        EXPECT_EQ(r.sourceId, source->GetInstanceID());
        EXPECT_FLOAT_EQ(r.volume, c.heard);
        EXPECT_FLOAT_EQ(r.pitch, c.pitch);
        EXPECT_EQ(r.loop, c.loop);
        EXPECT_FALSE(r.oneShot);
        EXPECT_TRUE(source->isPlaying());
    }
}

TEST_F(AudioTest, OneShotsAreMarkedScaledAndNeverLoop) {
    AudioSource* source = MakeSource();
    source->volume = 0.5f;
    source->loop = true;
    AudioListener::SetVolume(0.8f);
    source->PlayOneShot(Clip("pop", 0.2f), 0.5f);

    ASSERT_EQ(backend.Plays().size(), 1u);
    const Record r = backend.Plays()[0];
    EXPECT_TRUE(r.oneShot);
    EXPECT_FALSE(r.loop);
    EXPECT_EQ(r.clip, "pop");
    // Three factors: source 0.5, listener 0.8 and the shot's own scale 0.5 give 0.2.
    EXPECT_FLOAT_EQ(r.volume, 0.2f);
    EXPECT_EQ(r.sourceId, source->GetInstanceID());
    EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's clip";

    // A null clip plays nothing and is answered with a warning.
    source->PlayOneShot(nullptr);
    EXPECT_EQ(backend.Plays().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot() with no clip"));
}

TEST_F(AudioTest, StopEndsTheClipAndEveryOneShotOfTheSourceOnly) {
    AudioSource* source = MakeSource();
    AudioSource* other = MakeSource("Other");
    source->clip = Clip("music", 5.0f);
    other->clip = Clip("birds", 5.0f);
    source->Play();
    other->Play();
    source->PlayOneShot(Clip("pop", 1.0f));
    source->PlayOneShot(Clip("pop", 1.0f));
    // Collects the three voices of this source, its clip and two one-shots, and leaves out the
    // other source's voice.
    std::vector<int> voices;
    for (const Record& r : backend.Plays())
        if (r.sourceId == source->GetInstanceID())
            voices.push_back(r.voice);

    source->Stop();
    std::vector<int> stopped;
    for (const Record& r : backend.Stops())
        stopped.push_back(r.voice);
    // The vectors are compared in order, so the voices must also be stopped in the order in which
    // they started.
    EXPECT_EQ(stopped, voices);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(other->isPlaying());

    source->Stop();
    EXPECT_EQ(backend.Stops().size(), voices.size()) << "nothing left to stop";
}

TEST_F(AudioTest, PlayAgainRestartsTheClipOnANewVoice) {
    AudioSource* source = MakeSource();
    source->clip = Clip("music", 1.0f);
    source->Play();
    Step(20);
    source->Play();
    ASSERT_EQ(backend.Plays().size(), 2u);
    ASSERT_EQ(backend.Stops().size(), 1u);
    // The old voice is ended and a new one takes over, and the clock goes back to zero although 20
    // frames had passed.
    EXPECT_EQ(backend.Stops()[0].voice, backend.Plays()[0].voice);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, VolumeChangesReachTheVoicesThatPlay) {
    AudioSource* source = MakeSource();
    source->clip = Clip("music", 5.0f);
    source->Play();
    source->PlayOneShot(Clip("pop", 5.0f), 0.5f);
    int voice = backend.Plays()[0].voice;
    int shot = backend.Plays()[1].voice;

    source->volume = 0.4f;
    Step();
    // -1 stands in when the backend has no volume for the voice, and it cannot be mistaken for a
    // real one.
    EXPECT_FLOAT_EQ(backend.HeardVolume(voice).value_or(-1), 0.4f);
    // The one-shot keeps its own scale of 0.5 on top of the source's new volume: 0.4 times 0.5 is
    // 0.2.
    EXPECT_FLOAT_EQ(backend.HeardVolume(shot).value_or(-1), 0.2f);

    AudioListener::SetVolume(0.5f);
    // There is no Step before this check: a listener change must not wait for the next frame.
    EXPECT_FLOAT_EQ(backend.HeardVolume(voice).value_or(-1), 0.2f);

    source->mute = true;
    Step();
    EXPECT_FLOAT_EQ(backend.HeardVolume(voice).value_or(-1), 0.0f);
    EXPECT_FLOAT_EQ(backend.HeardVolume(shot).value_or(-1), 0.0f);
}

struct LengthCase {
    float seconds;
    float pitch;
    // Seconds divided by pitch, times 60: 0.5 s at pitch 2 lasts 15 frames, and 0.25 s at pitch
    // 0.5 lasts 30.
    int frames; // of 1/60 s until isPlaying turns false
};

TEST_F(AudioTest, IsPlayingEndsWhenTheClipHasRunItsLengthAtItsPitch) {
    const LengthCase cases[] = {{0.5f, 1.0f, 30}, {0.5f, 2.0f, 15}, {0.25f, 0.5f, 30}, {1.0f, 1.0f, 60}};
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at pitch " + std::to_string(c.pitch));
        AudioSource* source = MakeSource();
        source->clip = Clip("tone", c.seconds);
        source->pitch = c.pitch;
        source->Play();
        // Stops one frame short, so the two checks around the next Step pin the end to a single
        // frame.
        Step(c.frames - 1);
        EXPECT_TRUE(source->isPlaying());
        // The time is a position in the clip, not time on the clock: 14 frames at pitch 2 give
        // about 0.467 s.
        EXPECT_NEAR(source->time(), (c.frames - 1) / 60.0f * c.pitch, 1e-4);
        Step();
        EXPECT_FALSE(source->isPlaying());
        EXPECT_FLOAT_EQ(source->time(), 0.0f);
        EXPECT_TRUE(backend.Stops().empty()) << "a clip that ran out was not stopped";
    }
}

TEST_F(AudioTest, ALoopingClipPlaysOnAndItsTimeWraps) {
    AudioSource* source = MakeSource();
    source->clip = Clip("music", 0.5f);
    source->loop = true;
    source->Play();
    Step(45);
    EXPECT_TRUE(source->isPlaying());
    // 45 frames are 0.75 s; less one full pass of 0.5 s, that leaves 0.25 s.
    EXPECT_NEAR(source->time(), 0.25f, 1e-4);
}

// Started by another component during a frame: the clock starts with the next frame, as the device does.
struct PlaysInFirstUpdate : Component {
    Ref<AudioSource> source;
    bool done = false;
    void Update() override {
        if (!done && source)
            source->Play();
        // Set even when there was no source, so the source has to be assigned before the first
        // Step.
        done = true;
    }
};

TEST_F(AudioTest, AClipStartedDuringAFrameCountsFromTheNextOne) {
    auto* trigger = GameObject::Create("Trigger")->AddComponent<PlaysInFirstUpdate>();
    AudioSource* source = MakeSource();
    source->clip = Clip("tone", 0.5f);
    trigger->source = source;
    Step();
    ASSERT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // The frame in which Play was called does not count, so the 30 frames of this clip end with
    // the 31st Step: 1, then 29, then 1.
    Step(29);
    EXPECT_TRUE(source->isPlaying());
    Step();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PausingHoldsTheClockAndTheVoices) {
    AudioSource* source = MakeSource();
    source->clip = Clip("tone", 0.5f);
    source->Play();
    source->PlayOneShot(Clip("pop", 1.0f));
    int voice = backend.Plays()[0].voice;
    int shot = backend.Plays()[1].voice;
    Step(10);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_TRUE(backend.IsPaused(voice));
    EXPECT_TRUE(backend.IsPaused(shot));
    float held = source->time();
    // Far longer than the clip, so a clock that kept running would have ended it.
    Step(100);
    EXPECT_FLOAT_EQ(source->time(), held);

    source->UnPause();
    EXPECT_FALSE(backend.IsPaused(voice));
    // 10 frames before the pause and 20 after it make up the clip's 30; the 100 in between add
    // nothing.
    Step(19);
    EXPECT_TRUE(source->isPlaying());
    Step();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PausingTheListenerHoldsEverySourcesClock) {
    AudioSource* source = MakeSource();
    source->clip = Clip("tone", 0.5f);
    source->Play();
    Step(10);
    AudioListener::SetPause(true);
    EXPECT_TRUE(backend.listenerPaused());
    Step(100);
    // Unlike Pause() on the source itself, a paused listener leaves isPlaying true while the clock
    // stands still.
    EXPECT_TRUE(source->isPlaying());
    AudioListener::SetPause(false);
    Step(20);
    EXPECT_FALSE(source->isPlaying());
}

struct FadeCase {
    float from;
    float to;
    float seconds;
    int frames; // the frame on which the volume reaches the target
};

TEST_F(AudioTest, FadeReachesItsTargetOnTheExpectedFrame) {
    const FadeCase cases[] = {{1.0f, 0.0f, 0.5f, 30}, {0.2f, 1.0f, 1.0f, 60}, {0.5f, 0.25f, 1.0f / 60, 1}};
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + " in " + std::to_string(c.seconds));
        AudioSource* source = MakeSource();
        source->clip = Clip("music", 5.0f);
        source->volume = c.from;
        source->Play();
        int voice = backend.records().back().voice;
        source->FadeTo(c.to, c.seconds);
        // A fade of a single frame has no halfway point to look at.
        if (c.frames > 1) {
            Step(c.frames / 2);
            // A fade is linear: from 0.2 to 1.0 over 60 frames, the volume is 0.6 after 30.
            float expected = c.from + (c.to - c.from) * (c.frames / 2) / static_cast<float>(c.frames);
            EXPECT_NEAR(source->volume, expected, 1e-4);
            EXPECT_NEAR(backend.HeardVolume(voice).value_or(-1), expected, 1e-4);
            // Moves to one frame before the end: of 30 frames, 15 are done, so 14 more.
            Step(c.frames - 1 - c.frames / 2);
            EXPECT_TRUE(source->isFading());
            EXPECT_NE(source->volume, c.to);
        }
        Step();
        EXPECT_FALSE(source->isFading());
        // Compared exactly, because the fade has to land on the target itself and not on a sum of
        // small steps close to it.
        EXPECT_EQ(source->volume, c.to);
        EXPECT_FLOAT_EQ(backend.HeardVolume(voice).value_or(-1), c.to);
        EXPECT_TRUE(source->isPlaying());
    }
}

TEST_F(AudioTest, FadeCanStopTheSourceOrJumpAtOnce) {
    AudioSource* music = MakeSource("Music");
    music->clip = Clip("music", 5.0f);
    music->loop = true;
    music->Play();
    // The last argument asks for a stop when the fade ends. 0.25 s is 15 frames, so the clip still
    // plays after 14 and is stopped on the next.
    music->FadeTo(0.0f, 0.25f, true);
    Step(14);
    EXPECT_TRUE(music->isPlaying());
    Step();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(backend.Stops().size(), 1u);

    AudioSource* jump = MakeSource("Jump");
    // A duration of zero sets the volume within the call, without a Step and without a clip.
    jump->FadeTo(0.3f, 0.0f);
    EXPECT_FALSE(jump->isFading());
    EXPECT_FLOAT_EQ(jump->volume, 0.3f);
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
    GameObject* go = GameObject::Create("Jukebox");
    // The object is inactive while it is being set up, so the source has its clip before it is
    // first enabled.
    go->SetActive(false);
    AudioSource* source = go->AddComponent<AudioSource>();
    source->clip = Clip("music", 5.0f);
    EXPECT_TRUE(backend.Plays().empty());

    // Activation alone starts the clip, with no call to Play and no Step.
    go->SetActive(true);
    ASSERT_EQ(backend.Plays().size(), 1u);
    EXPECT_TRUE(source->isPlaying());

    go->SetActive(false);
    EXPECT_EQ(backend.Stops().size(), 1u);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    // The count is still 1, from the activation above: Play on an inactive object adds no record.
    EXPECT_EQ(backend.Plays().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot play while disabled or inactive"));
}

TEST_F(AudioTest, PlayWithoutAClipWarnsOnceAndPlaysNothing) {
    AudioSource* source = MakeSource();
    source->Play();
    source->Play();
    EXPECT_TRUE(backend.records().empty());
    EXPECT_FALSE(source->isPlaying());
    // Two calls, one warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AudioTest, VoicesOfAnEarlierBackendAreNeverStoppedOnALaterOne) {
    AudioSource* first = MakeSource("First");
    first->clip = Clip("music", 5.0f);
    first->Play();

    // Replaces the backend while the first source still holds a voice of the old one. Voice
    // numbers mean something only to the backend that gave them out, so the old number must not be
    // passed on to this one.
    NullAudioBackend& later = Audio::UseNullBackend();
    AudioSource* second = MakeSource("Second");
    second->clip = Clip("birds", 5.0f);
    second->Play();
    ASSERT_EQ(later.Plays().size(), 1u);

    first->Stop();
    EXPECT_TRUE(later.Stops().empty());
    // The second source's voice is still alive, so the first Stop did not hit it by a matching
    // number.
    EXPECT_EQ(later.liveVoiceCount(), 1);
}

TEST_F(AudioTest, ACopyTakesTheSettingsButNotTheVoice) {
    AudioSource* source = MakeSource();
    source->clip = Clip("music", 5.0f);
    source->volume = 0.4f;
    source->loop = true;
    source->Play();

    // The copy is made while the original plays, which is when a voice number could be copied
    // along with the settings.
    GameObject* copy = Instantiate(*source->gameObject());
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->volume, 0.4f);
    EXPECT_TRUE(copied->loop);
    EXPECT_EQ(copied->clip, source->clip);
    EXPECT_FALSE(copied->isPlaying());

    // Destroying the copy is the real test: had it taken over the voice, it would end the
    // original's sound here. The Step gives the destruction time to take effect.
    Destroy(copy);
    Step();
    EXPECT_TRUE(backend.Stops().empty()) << "the copy stopped the original's voice";
    EXPECT_TRUE(source->isPlaying());
}

} // namespace
} // namespace engine::test
