/*
 * Builds the world the sound tests run in: generated clips and a sound table are written as a
 * bundle, the engine is restarted over it, and output goes to a null backend that records instead
 * of playing. A sound manager and its effect source then share one game object, with the table
 * reached through the first guid of the bundle. Tests act on the manager and read the result from
 * the backend's records.
 */
#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/object/GameObject.h"
#include "game/core/audio/SoundManager.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <string>
#include <vector>

namespace wobo::test {

// A bundle of short clips and a sound table over them, a sound manager with its effect source, and a
// null backend to read what played.
class SoundTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        engine::Json rows = engine::Json::array();
        // Row order matters: "tap" stands twice with different files, so tests can tell which row
        // a lookup took.
        for (const auto& [id, path] : std::vector<std::pair<std::string, std::string>>{
                 {"tap", "Sfx/tap.wav"},
                 {"pop", "Sfx/pop.wav"},
                 {"ghost", "Sfx/ghost.wav"}, // named in the table, absent from the bundle
                 {"blank", ""},
                 {"tap", "Sfx/pop.wav"}}) // a later duplicate never wins
            rows.push_back({{"clipName", id}, {"clipPath", path}});
        engine::Json table = {{"type", "SoundDataScriptable"}, {"fields", {{"soundData", rows}}}};
        guids = WriteBundle("sounds",
                            {{"SoundTable.asset.json", engine::DumpJson(table)},
                             {"Sfx/tap.wav", Wav(0.25)},
                             {"Sfx/pop.wav", Wav(0.1)},
                             {"Music/room.wav", Wav(2.0)},
                             {"Music/build.wav", Wav(2.0)}},
                            false);
        RestartEngine();
        backend = &engine::Audio::UseNullBackend();
        engine::AudioListener::SetVolume(1.0f);

        engine::GameObject* go = engine::GameObject::Create("SoundManager");
        effects = go->AddComponent<engine::AudioSource>();
        effects->playOnAwake = false;
        sound = go->AddComponent<SoundManager>();
        // The guids follow the order of the files handed to WriteBundle, so the table has to stay
        // first in that list.
        sound->soundDataScriptable = DataAssetRef<SoundDataScriptable>(guids[0]);
    }

    static std::string Wav(double seconds) {
        engine::test::WavFormat format;
        // The length goes in as a sample count at 44100 a second: 0.25 s gives 11025.
        std::vector<uint8_t> bytes = engine::test::MakeWav(format, static_cast<size_t>(seconds * 44100));
        return std::string(bytes.begin(), bytes.end());
    }

    std::shared_ptr<SoundDataScriptable> Table() { return sound->soundDataScriptable.Get(); }

    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> names;
        // Names come in playing order, so a test can compare the whole list at once.
        for (const auto& play : backend->Plays())
            names.push_back(play.clip);
        return names;
    }

    std::vector<std::string> guids;
    engine::NullAudioBackend* backend = nullptr;
    engine::AudioSource* effects = nullptr;
    SoundManager* sound = nullptr;
};

} // namespace wobo::test
