/*
 * Checks how AudioLibrary finds, caches and releases clips, and how an AudioSource gets its clip
 * from a GUID. The fixture writes a bundle with one good and one broken WAV file, restarts the
 * engine so that the bundle is loaded, and switches to a null backend whose records show what was
 * played. The tests then go through the shared library or through components, and count log
 * entries to see that a failure is reported once and not at every call.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/object/TypeRegistry.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace engine::test {
namespace {

// Clips from real bundle folders, through a running engine.
class AudioLibraryTest : public HeadlessEngine {
protected:
    // The order matters: the bundle has to exist before the restart that loads it, and the backend
    // is fetched after the restart so that the pointer refers to the one in use. Clearing the log
    // last lets the tests count only their own messages.
    void SetUp() override {
        HeadlessEngine::SetUp();
        guids =
            WriteBundle("sounds", {{"sfx/beep.wav", AsText(MakeWav({}, 4410))}, {"broken.wav", "RIFF? no."}}, false);
        RestartEngine();
        RegisterAudioTypes();
        backend = &Audio::UseNullBackend();
        log.Clear();
    }

    // Shared() is null once the engine has stopped, so this may be called only while it runs.
    AudioLibrary& library() { return *AudioLibrary::Shared(); }
    // The GUIDs come in the order in which the files were handed to WriteBundle.
    std::string beep() const { return guids[0]; }
    std::string broken() const { return guids[1]; }
    // Has the form of a GUID, 32 hex digits, but is not in the bundle, so the lookup fails and not
    // the parsing.
    static std::string Missing() { return "0123456789abcdef0123456789abcdef"; }

    std::vector<std::string> guids;
    NullAudioBackend* backend = nullptr;
};

TEST_F(AudioLibraryTest, LoadsAClipOnceAndKeepsIt) {
    std::shared_ptr<AudioClip> clip = library().Get(beep());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_NEAR(clip->length(), 0.1f, 1e-6);

    // GUIDs are matched without regard to case. The cache count of 1 further down shows that all
    // three lookups ended at the same entry.
    std::string upper = beep();
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_EQ(library().Get(upper), clip);
    EXPECT_EQ(library().GetByName("beep.wav"), clip);
    EXPECT_EQ(library().cachedCount(), 1);
    EXPECT_TRUE(log.entries().empty());
}

struct BadCase {
    const char* label;
    std::string guid;
    LogLevel level;
    std::string fragment;
};

TEST_F(AudioLibraryTest, AMissingOrUnreadableClipIsLoggedOnceAndGivesNull) {
    const BadCase cases[] = {
        {"unknown GUID", Missing(), LogLevel::Warning, Missing() + " is not in any loaded bundle"},
        {"not a WAV", broken(), LogLevel::Error, "broken.wav is not usable"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.label);
        log.Clear();
        EXPECT_EQ(library().Get(c.guid), nullptr);
        // The second request fails just as the first did but must not log again.
        EXPECT_EQ(library().Get(c.guid), nullptr);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, c.level);
        EXPECT_NE(log.entries()[0].message.find(c.fragment), std::string::npos) << log.entries()[0].message;
    }
    log.Clear();
    EXPECT_EQ(library().Get(""), nullptr);
    EXPECT_EQ(library().GetByName("nothing.wav"), nullptr);
    EXPECT_EQ(library().GetByName("nothing.wav"), nullptr);
    // Three lookups leave one entry: the empty GUID adds none, and the unknown name is reported
    // the first time only.
    EXPECT_EQ(log.entries().size(), 1u) << "an empty GUID is no clip, not an error";
}

// A source set up as a scene file would: fields through the registry, the clip by GUID.
TEST_F(AudioLibraryTest, ASourceReadFromFieldsPlaysItsClipByGuid) {
    const TypeInfo* info = TypeRegistry::Instance().Find("AudioSource");
    ASSERT_NE(info, nullptr);
    GameObject* go = GameObject::Create("Speaker");
    auto* source = go->AddComponent<AudioSource>();
    // 0.25 and 1.5 are exact in binary, so they survive the trip through a float field and compare
    // equal when written back. A value such as 0.1 might not.
    Json fields = {{"clip", beep()}, {"volume", 0.25},       {"pitch", 1.5},
                   {"loop", true},   {"playOnAwake", false}, {"mute", false}};
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* field = info->FindField(name);
        ASSERT_NE(field, nullptr) << name;
        std::string error;
        ASSERT_TRUE(field->read(*source, value, nullptr, error)) << name << ": " << error;
        EXPECT_EQ(field->write(*source), value) << name;
    }
    EXPECT_TRUE(TypeRegistry::Instance().Call(*source, "Play"));
    ASSERT_EQ(backend->Plays().size(), 1u);
    EXPECT_EQ(backend->Plays()[0].clip, "beep");
    EXPECT_FLOAT_EQ(backend->Plays()[0].volume, 0.25f);
    EXPECT_TRUE(backend->Plays()[0].loop);
    EXPECT_NE(TypeRegistry::Instance().Find("AudioListener"), nullptr);
}

TEST_F(AudioLibraryTest, ASourceWithAMissingClipStaysSilent) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clipAsset.guid = Missing();
    source->Play();
    // The repeated call checks that the missing clip is warned about once, not at each Play.
    source->Play();
    Step(5);
    EXPECT_TRUE(backend->records().empty());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AudioLibraryTest, TheSharedLibraryGoesWithTheEngine) {
    // A weak_ptr does not keep the clip alive, so its expiry after StopEngine shows that the
    // library let go of it and that nobody else held it.
    std::weak_ptr<AudioClip> clip = library().Get(beep());
    ASSERT_FALSE(clip.expired());
    StopEngine();
    EXPECT_TRUE(clip.expired());
    EXPECT_EQ(AudioLibrary::Shared(), nullptr);
    EXPECT_NE(Audio::nullBackend(), nullptr) << "shutdown leaves a null backend";
}

} // namespace
} // namespace engine::test
