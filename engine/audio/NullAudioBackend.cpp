/*
 * Stands in for a sound device with a table of live voices and a log of requests. Play and Stop
 * add and remove table entries, SetPaused and SetVolume change them, and Add turns an entry into a
 * log record. The listener's volume is kept apart and multiplied in when a record is made or a
 * volume is asked for.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

int NullAudioBackend::Play(const AudioPlay& play) {
    if (!play.clip)
        return 0;
    // Ids start at 1 and are not reused, so 0 can mean that nothing was played.
    int voice = nextVoice_++;
    Voice& v = voices_[voice];
    v.play = play;
    Add(Record::Kind::Play, voice, v);
    return voice;
}

void NullAudioBackend::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    // Recorded before the erase, because Add still reads the voice's entry.
    Add(Record::Kind::Stop, voice, it->second);
    voices_.erase(it);
}

void NullAudioBackend::SetPaused(int voice, bool paused) {
    auto it = voices_.find(voice);
    // Repeating the current state leaves no record: pausing twice logs one Pause.
    if (it == voices_.end() || it->second.paused == paused)
        return;
    it->second.paused = paused;
    Add(paused ? Record::Kind::Pause : Record::Kind::Resume, voice, it->second);
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.play.volume = volume;
}

void NullAudioBackend::SetListener(float volume, bool paused) {
    listenerVolume_ = volume;
    listenerPaused_ = paused;
}

std::optional<float> NullAudioBackend::HeardVolume(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return std::nullopt;
    return it->second.play.volume * listenerVolume_;
}

bool NullAudioBackend::IsPaused(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.paused;
}

std::vector<NullAudioBackend::Record> NullAudioBackend::OfKind(Record::Kind kind) const {
    std::vector<Record> out;
    for (const Record& r : records_)
        if (r.kind == kind)
            out.push_back(r);
    return out;
}

void NullAudioBackend::Add(Record::Kind kind, int voice, const Voice& v) {
    Record r;
    r.kind = kind;
    r.voice = voice;
    r.sourceId = v.play.sourceId;
    r.clip = v.play.clip ? v.play.clip->name() : std::string();
    // Fixed at this moment: 0.5 under a listener volume of 0.5 is logged as 0.25, whatever changes
    // later.
    r.volume = v.play.volume * listenerVolume_;
    r.pitch = v.play.pitch;
    r.oneShot = v.play.oneShot;
    r.loop = v.play.loop;
    records_.push_back(std::move(r));
}

} // namespace engine
