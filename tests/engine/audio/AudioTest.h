#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "tests/engine/object/WorldTest.h"

#include <memory>
#include <string>

namespace engine::test {

// A world stepped in 1/60 s frames with a fresh null backend to read what was played.
class AudioTest : public WorldTest {
protected:
    AudioTest() : backend(Audio::UseNullBackend()) {
        Audio::SetListenerVolume(1.0f);
        RegisterAudioTypes(); // copies go through the registry
    }
    ~AudioTest() override { Audio::Reset(); }

    // An active object carrying a source that does not play by itself.
    AudioSource* MakeSource(const std::string& name = "Speaker") {
        AudioSource* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->playOnAwake = false;
        return source;
    }

    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
        return AudioClip::Silence(name, seconds);
    }

    LogCapture log;
    NullAudioBackend& backend;
};

} // namespace engine::test
