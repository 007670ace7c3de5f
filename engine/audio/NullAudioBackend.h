#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Plays nothing and writes down everything it was asked, for tests and headless runs.
class NullAudioBackend : public AudioBackend {
public:
    struct Record {
        enum class Kind { Play, Stop, Pause, Resume };
        Kind kind = Kind::Play;
        int voice = 0;
        int sourceId = 0;
        std::string clip;    // the clip's name
        float volume = 0.0f; // as heard: the source's volume times the listener's, at the time of the record
        float pitch = 1.0f;
        bool oneShot = false;
        bool loop = false;
    };

    const char* name() const override { return "null"; }
    int Play(const AudioPlay& play) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    void SetListener(float volume, bool paused) override;

    const std::vector<Record>& records() const { return records_; }
    std::vector<Record> Plays() const { return OfKind(Record::Kind::Play); }
    std::vector<Record> Stops() const { return OfKind(Record::Kind::Stop); }
    void Clear() { records_.clear(); }

    // The volume a voice not yet stopped is heard at now; nothing for stopped or unknown voices.
    std::optional<float> HeardVolume(int voice) const;
    bool IsPaused(int voice) const;
    // Voices played and not stopped; the null backend cannot tell when a clip runs out.
    int liveVoiceCount() const { return static_cast<int>(voices_.size()); }
    float listenerVolume() const { return listenerVolume_; }
    bool listenerPaused() const { return listenerPaused_; }

private:
    struct Voice {
        AudioPlay play;
        bool paused = false;
    };
    std::vector<Record> OfKind(Record::Kind kind) const;
    void Add(Record::Kind kind, int voice, const Voice& v);

    std::vector<Record> records_;
    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
};

} // namespace engine
