/*
 * Plays sound effects, fades scene music from one clip to another and silences everything while an
 * ad shows. An effect id goes through the sound table to a clip, which is cached and played on the
 * effect source. Music runs on a separate source that the scene registers: a change fades it out,
 * switches the clip at zero and fades it in again. The ad events are shared by all enabled
 * managers through file-level state, and muting acts on the listener, leaving the sources' volumes
 * alone.
 */
#include "game/core/audio/SoundManager.h"

#include "engine/anim/Tweens.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Engine.h"
#include "game/core/assets/AssetLoader.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace wobo {

namespace {

// The events are plain pointers, not owned here. The list of enabled managers lets SetAdEvents
// move their subscriptions when the events are replaced.
struct AdEvents {
    engine::Event<>* show = nullptr;
    engine::Event<>* close = nullptr;
    std::vector<engine::Ref<SoundManager>> enabled;
};
AdEvents gAdEvents;

// Called by both OnEnable and SetAdEvents, as either may be the first to fill the shared state.
void RegisterAdEventsReset() {
    engine::Statics::Register(&gAdEvents, [] { gAdEvents = AdEvents{}; });
}

std::string NameOf(const engine::Component& component) {
    return component.gameObject() ? component.gameObject()->name() : std::string("?");
}

} // namespace

void SoundManager::Awake() {
    // A source that is already assigned is kept; otherwise one on the same object is used.
    if (!audioPlayer)
        audioPlayer = GetComponent<engine::AudioSource>();
}

void SoundManager::OnEnable() {
    RegisterAdEventsReset();
    // Joining the list matters even when no events are set yet: SetAdEvents subscribes the listed
    // managers later.
    gAdEvents.enabled.emplace_back(this);
    Subscribe();
}

void SoundManager::OnDisable() {
    Unsubscribe();
    // Also sweeps out references whose manager is gone.
    std::erase_if(gAdEvents.enabled, [this](const engine::Ref<SoundManager>& m) { return !m || m.Get() == this; });
}

// Forgets the cached clips and the warnings given, so sounds are looked up afresh and a missing
// one is reported again.
void SoundManager::Init() {
    soundsDictionary.clear();
    reported_.clear();
}

std::shared_ptr<engine::AudioClip> SoundManager::GetAudioClip(std::string_view id) {
    if (id.empty())
        return nullptr;
    const std::string key(id);
    if (auto it = soundsDictionary.find(key); it != soundsDictionary.end())
        return it->second;
    return LoadClip(key);
}

std::shared_ptr<engine::AudioClip> SoundManager::LoadClip(const std::string& id) {
    std::shared_ptr<SoundDataScriptable> table = soundDataScriptable.Get();
    // No table, no row and a row with an empty path all end in an empty path, for which no load is
    // tried.
    const std::string path = table ? table->GetSoundPath(id) : std::string();
    // A missing clip is reported below, once a scene, in the sound's own words.
    std::shared_ptr<engine::AudioClip> clip =
        path.empty() ? nullptr : AssetLoader::LoadAssetByPath<engine::AudioClip>(path, AssetLoader::Missing::Quiet);
    if (clip) {
        soundsDictionary[id] = clip;
        return clip;
    }
    // Not cached: a later call tries again. Reported once a scene.
    if (reported_.insert(id).second) {
        // The missing table has to be tested first, since the next branch asks the table for its
        // name.
        if (!table)
            engine::Log::Warning("SoundManager on " + NameOf(*this) + " has no sound table; sound \"" + id +
                                 "\" plays nothing");
        else if (path.empty())
            engine::Log::Warning("Sound \"" + id + "\" is not in the sound table " + table->name() +
                                 " (or has no path); it plays nothing");
        else
            engine::Log::Warning("Sound \"" + id + "\": no loaded asset bundle holds a clip at " + path +
                                 "; it plays nothing");
    }
    return nullptr;
}

engine::AudioSource* SoundManager::EffectSource() {
    engine::AudioSource* source = audioPlayer.Get();
    // The marker shares the set with sound ids; its leading control character keeps it apart from
    // any ordinary id.
    if (!source && reported_.insert("\x01no effect source").second)
        engine::Log::Warning("SoundManager on " + NameOf(*this) + " has no effect source; effects play nothing");
    return source;
}

void SoundManager::PlayOneShot(std::string_view id, float volume) {
    if (id.empty() || audioDisabled)
        return;
    std::shared_ptr<engine::AudioClip> clip = GetAudioClip(id);
    if (!clip)
        return;
    engine::AudioSource* source = EffectSource();
    if (!source)
        return;
    // The volume is set on the source and 1.0f is passed on, so it is not applied a second time.
    // The source keeps this value afterwards.
    source->volume = volume;
    PlayOneShot(clip, 1.0f);
}

void SoundManager::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (!clip || audioDisabled)
        return;
    engine::AudioSource* source = EffectSource();
    // Switched off by the scene loader between scenes: effects then make no sound, quietly.
    if (!source || !source->isActiveAndEnabled())
        return;
    // The source is stopped first, so a new effect replaces the previous one instead of mixing
    // with it.
    source->Stop();
    source->PlayOneShot(clip, volume);
}

void SoundManager::SetSceneAudioPlayer(engine::AudioSource* audioSource) {
    sceneAudioPlayer = audioSource;
    if (!audioSource) {
        engine::Log::Warning("SoundManager.SetSceneAudioPlayer with no music source; music changes do nothing "
                             "until a scene registers one");
        return;
    }
    // Taken at registration, before any fade lowers it, because SwitchMusic fades back up to this
    // value. A null source leaves the earlier value in place.
    defaultSceneAudioVolume = audioSource->volume;
}

engine::AudioSource* SoundManager::MusicSource(const char* operation) {
    engine::AudioSource* source = sceneAudioPlayer.Get();
    if (!source)
        engine::Log::Info(std::string("SoundManager.") + operation + ": no scene music source; nothing changes");
    return source;
}

// Gives the clip without assigning it to the source; the result is null when the source has
// neither a clip nor a clip reference.
std::shared_ptr<engine::AudioClip> SoundManager::PresentClip(engine::AudioSource& source) {
    if (source.clip || source.clipAsset.empty())
        return source.clip;
    // A scene's music named by GUID that has not played yet.
    return AssetLoader::LoadReferencedAsset<engine::AudioClip>(source.clipAsset);
}

void SoundManager::ChangeBgAudio(std::shared_ptr<engine::AudioClip> newClip, float fadeSpeed) {
    engine::AudioSource* source = MusicSource("ChangeBgAudio");
    if (!source)
        return;
    // Has to be noted before the fade, since SwitchMusic replaces the clip and clears the
    // reference. ResetSceneAudioToDefault fades back to it.
    defaultSceneAudioClip = PresentClip(*source);
    FadeInOutAudio(std::move(newClip), fadeSpeed);
}

void SoundManager::ResetSceneAudioToDefault(float fadeSpeed) {
    if (!MusicSource("ResetSceneAudioToDefault"))
        return;
    FadeInOutAudio(defaultSceneAudioClip, fadeSpeed);
}

// Settles an unfinished change before a new one starts; otherwise the old fade-out could still
// switch the clip in the middle of the new fade. If only a fade-in is running, one pass is enough.
void SoundManager::EndRunningFade() {
    // Completing the fade-out switches the clip and starts the fade-in, which is then completed too.
    for (int i = 0; i < 2 && fade_.IsActive(); ++i)
        fade_.Complete();
}

void SoundManager::FadeInOutAudio(std::shared_ptr<engine::AudioClip> clip, float fadeSpeed) {
    engine::AudioSource* source = MusicSource("FadeInOutAudio");
    if (!source)
        return;
    if (!clip) {
        engine::Log::Warning("SoundManager.FadeInOutAudio with no clip; the music on " + NameOf(*source) +
                             " stays as it is");
        return;
    }
    // Comes after the checks above, so a refused call leaves a running fade alone.
    EndRunningFade();
    // The tween can outlast the source or this manager, so the lambdas hold references and test
    // them on each use.
    engine::Ref<engine::AudioSource> music = source;
    engine::Ref<SoundManager> self = this;
    // First half of the change. With a registered volume of 0.6, the music goes from 0.6 to 0, the
    // clip is switched, and SwitchMusic brings it from 0 back to 0.6.
    fade_ = engine::Tweens::To<float>([music] { return music ? music->volume : 0.0f; },
                                      [music](float v) {
                                          if (music)
                                              music->volume = v;
                                      },
                                      0.0f, fadeSpeed, source)
                .SetEase(engine::Ease::InQuad)
                .OnComplete([self, clip, fadeSpeed] {
                    if (self)
                        self->SwitchMusic(clip, fadeSpeed);
                });
}

void SoundManager::SwitchMusic(std::shared_ptr<engine::AudioClip> clip, float fadeSpeed) {
    // Looked up again rather than passed in, because the scene's source may have gone or been
    // replaced during the fade-out.
    engine::AudioSource* source = sceneAudioPlayer.Get();
    if (!source)
        return;
    // Our clip, not the one the scene file named.
    source->clipAsset = {};
    source->clip = std::move(clip);
    source->Play();
    engine::Ref<engine::AudioSource> music = source;
    // Replaces the finished fade-out in fade_, so EndRunningFade can find and complete the fade-in
    // as well.
    fade_ = engine::Tweens::To<float>([music] { return music ? music->volume : 0.0f; },
                                      [music](float v) {
                                          if (music)
                                              music->volume = v;
                                      },
                                      defaultSceneAudioVolume, fadeSpeed, source)
                .SetEase(engine::Ease::OutCubic);
}

// While the effect source is disabled, PlayOneShot returns without a sound or a warning. The music
// source is not touched.
void SoundManager::ToggleAudioSource(bool value) {
    if (engine::AudioSource* source = EffectSource())
        source->SetEnabled(value);
}

void SoundManager::MuteSoundCallBack() {
    // Works on the listener, so a music fade can go on changing its source's volume meanwhile.
    engine::AudioListener::SetVolume(0.0f);
}

void SoundManager::PlaySoundCallBack() {
    engine::Engine* running = engine::Engine::Current();
    // Goes back to the stored setting, not simply to full volume: a stored 0 keeps the game silent
    // after an ad. Without a running engine it is 1.
    const int volume = running ? running->settings().GetInt(kGlobalVolumeKey, 1) : 1;
    engine::AudioListener::SetVolume(static_cast<float>(volume));
}

void SoundManager::SetAdEvents(engine::Event<>* adShowEvent, engine::Event<>* adCloseEvent) {
    RegisterAdEventsReset();
    // Works on a copy of the list. All managers unsubscribe before the pointers change, because
    // Unsubscribe removes a handler only from an event that is still the current one.
    std::vector<engine::Ref<SoundManager>> enabled = gAdEvents.enabled;
    for (const engine::Ref<SoundManager>& manager : enabled)
        if (manager)
            manager->Unsubscribe();
    gAdEvents.show = adShowEvent;
    gAdEvents.close = adCloseEvent;
    for (const engine::Ref<SoundManager>& manager : enabled)
        if (manager)
            manager->Subscribe();
}

// Keeps the event along with its token, so Unsubscribe can tell whether that event is still in
// use. An event that is null is passed over.
void SoundManager::Subscribe() {
    if (gAdEvents.show) {
        showToken_ = gAdEvents.show->Add(this, [this] { MuteSoundCallBack(); });
        subscribedShow_ = gAdEvents.show;
    }
    if (gAdEvents.close) {
        closeToken_ = gAdEvents.close->Add(this, [this] { PlaySoundCallBack(); });
        subscribedClose_ = gAdEvents.close;
    }
}

void SoundManager::Unsubscribe() {
    // Only from events still handed in: one dropped by a reset may be gone.
    if (subscribedShow_ && subscribedShow_ == gAdEvents.show)
        subscribedShow_->Remove(showToken_);
    if (subscribedClose_ && subscribedClose_ == gAdEvents.close)
        subscribedClose_->Remove(closeToken_);
    // Clearing the pointers and tokens makes a second call harmless, for instance OnDisable after
    // SetAdEvents has set both events to null.
    subscribedShow_ = subscribedClose_ = nullptr;
    showToken_ = closeToken_ = 0;
}

// Null is an ordinary result here, with a warning that tells a missing object from one without a
// source.
engine::AudioSource* SoundManager::SceneMusicOf(engine::GameObject* systemObject) {
    if (!systemObject) {
        engine::Log::Warning("The scene has no interactive system object; its music is skipped");
        return nullptr;
    }
    engine::AudioSource* source = systemObject->GetComponent<engine::AudioSource>();
    if (!source)
        engine::Log::Warning("The scene object " + systemObject->name() + " has no music source; its music is skipped");
    return source;
}

} // namespace wobo
