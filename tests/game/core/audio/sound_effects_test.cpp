/*
 * Covers short effects from id to backend: the manager looks the id up in the table, loads the
 * clip, keeps it in its dictionary and plays it on its one effect source. The tests read the
 * backend's records to see what was started or stopped, and the log to see what was reported.
 * Warnings are counted as well as matched, because a problem should be told once and not at every
 * play. The fixture's table holds the duplicate and the missing file these cases need.
 */
#include "tests/game/core/audio/SoundTest.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

using Kind = engine::NullAudioBackend::Record::Kind;

TEST_F(SoundTest, EffectsShareOneSourceAndANewOneCutsOffTheLast) {
    sound->PlayOneShot("tap");
    sound->PlayOneShot("pop", 0.5f);

    const auto& records = backend->records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, Kind::Play);
    EXPECT_EQ(records[0].clip, "tap");
    EXPECT_TRUE(records[0].oneShot);
    EXPECT_FLOAT_EQ(records[0].volume, 1.0f);
    // The first effect is stopped before the second starts, on the same source.
    EXPECT_EQ(records[1].kind, Kind::Stop);
    EXPECT_EQ(records[1].voice, records[0].voice);
    EXPECT_EQ(records[2].kind, Kind::Play);
    EXPECT_EQ(records[2].clip, "pop");
    EXPECT_EQ(records[2].sourceId, records[0].sourceId);
    EXPECT_FLOAT_EQ(records[2].volume, 0.5f);
    EXPECT_EQ(backend->liveVoiceCount(), 1);

    // The id form leaves the source's volume behind for later clip plays.
    EXPECT_FLOAT_EQ(effects->volume, 0.5f);
    sound->PlayOneShot(sound->GetAudioClip("tap"));
    EXPECT_FLOAT_EQ(backend->Plays().back().volume, 0.5f);
    // The source's volume and the call's own scale multiply: 0.5 left by the id form times 0.5
    // gives 0.25.
    sound->PlayOneShot(sound->GetAudioClip("tap"), 0.5f);
    EXPECT_FLOAT_EQ(backend->Plays().back().volume, 0.25f);
}

TEST_F(SoundTest, TheFirstRowOfAnIdWinsAndComparisonIsExact) {
    std::shared_ptr<SoundDataScriptable> table = Table();
    ASSERT_TRUE(table);
    // Both rows for "tap" are in the table, with tap.wav before pop.wav. No case folding or
    // trimming is done, so an id must match letter for letter.
    EXPECT_EQ(table->GetSoundPath("tap"), "Sfx/tap.wav");
    EXPECT_EQ(table->GetSoundPath("Tap"), "");
    EXPECT_EQ(table->GetSoundPath("tap "), "");
    EXPECT_EQ(table->GetSoundPath(""), "");
    EXPECT_EQ(SoundDataScriptable().GetSoundPath("tap"), "");
}

TEST_F(SoundTest, ClipsAreCachedUntilTheNextSceneInitialisesTheManager) {
    std::shared_ptr<engine::AudioClip> tap = sound->GetAudioClip("tap");
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->name(), "tap");
    ASSERT_EQ(sound->soundsDictionary.count("tap"), 1u);

    // Within the scene the cache answers, whatever the table says now.
    Table()->soundData.front().clipPath = "Sfx/pop.wav";
    // The same object comes back, not an equal one: the row edited above is not read while the id
    // is in the dictionary.
    EXPECT_EQ(sound->GetAudioClip("tap"), tap);
    sound->PlayOneShot("tap");
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"tap"});

    // A new scene starts with an empty cache and reads the table again.
    sound->Init();
    EXPECT_TRUE(sound->soundsDictionary.empty());
    std::shared_ptr<engine::AudioClip> again = sound->GetAudioClip("tap");
    ASSERT_TRUE(again);
    // A clip is named after its file, not its id, so "pop" here shows that the edited row was
    // read.
    EXPECT_EQ(again->name(), "pop");
}

TEST_F(SoundTest, BadIdsPlayNothingAreLoggedOnceAndAreNotCached) {
    struct Case {
        const char* id;
        const char* logged; // "" when nothing should be said
    };
    const Case cases[] = {
        {"", ""},
        {"nope", "Sound \"nope\" is not in the sound table"},
        {"blank", "Sound \"blank\" is not in the sound table"},
        {"ghost", "Sound \"ghost\": no loaded asset bundle holds a clip at Sfx/ghost.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Cleared for each id, so the counts below cover only its own two tries.
        log.Clear();
        EXPECT_EQ(sound->GetAudioClip(c.id), nullptr);
        sound->PlayOneShot(c.id);
        EXPECT_TRUE(backend->records().empty());
        EXPECT_EQ(sound->soundsDictionary.count(c.id), 0u);
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1); // the second try says nothing more
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
        }
    }

    // Not cached: once the table knows the id, the next call finds it.
    Table()->soundData.push_back({"nope", "Sfx/pop.wav"});
    // The earlier warning for this id does not block it; only the message is held back, not the
    // lookup.
    sound->PlayOneShot("nope");
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"pop"});
}

TEST_F(SoundTest, WithoutATableEveryIdIsLoggedAndNothingPlays) {
    sound->soundDataScriptable = {};
    sound->PlayOneShot("tap");
    EXPECT_TRUE(backend->records().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no sound table; sound \"tap\" plays nothing"));
}

TEST_F(SoundTest, DisabledAudioOrASwitchedOffSourcePlaysNothingQuietly) {
    sound->audioDisabled = true;
    sound->PlayOneShot("tap");
    sound->PlayOneShot(sound->GetAudioClip("pop"));
    EXPECT_TRUE(backend->records().empty());

    // The scene loader switches the source off between scenes; effects then vanish without a word.
    sound->audioDisabled = false;
    sound->ToggleAudioSource(false);
    log.Clear();
    sound->PlayOneShot("tap");
    EXPECT_TRUE(backend->records().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    sound->ToggleAudioSource(true);
    sound->PlayOneShot("tap");
    // One entry only: the effect asked for while the source was off is dropped, not held for
    // later.
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"tap"});
}

TEST_F(SoundTest, AManagerWithoutAnEffectSourceSaysSoAndPlaysNothing) {
    SoundManager* bare = engine::GameObject::Create("Bare")->AddComponent<SoundManager>();
    // The table is shared, so the missing source is the only thing that can keep this manager
    // quiet.
    bare->soundDataScriptable = sound->soundDataScriptable;
    bare->PlayOneShot("tap");
    bare->PlayOneShot("pop");
    EXPECT_TRUE(backend->records().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no effect source"));
    // Two different ids but one warning: the lack of a source is reported once for the manager,
    // not for each id.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

} // namespace
} // namespace wobo::test
