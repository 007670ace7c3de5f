#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "game/core/audio/SoundDataScriptable.h"
#include "game/core/util/DataAsset.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace wobo {

// Plays the game's effects by sound id on one shared source and cross-fades the scene music.
// Lives in the first scene for the whole run; mutes the game while a full-screen ad shows.
class SoundManager : public engine::Component {
public:
    static constexpr const char* kGlobalVolumeKey = "Global_volume";

    // The one source for effects; the scene loader switches it off and on. Defaults to the object's own.
    engine::Ref<engine::AudioSource> audioPlayer;
    // Clips already loaded this scene, by sound id.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> soundsDictionary;
    DataAssetRef<SoundDataScriptable> soundDataScriptable;
    // Editor data: no effects at all when set.
    bool audioDisabled = false;
    engine::Ref<engine::AudioSource> sceneAudioPlayer;
    float defaultSceneAudioVolume = 1.0f;
    std::shared_ptr<engine::AudioClip> defaultSceneAudioClip;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Empties the clip cache; every scene's interactive system calls it, so clips are cached per scene.
    void Init();
    // nullptr for an empty id, an id the table lacks or a clip the bundles lack (logged; not cached).
    std::shared_ptr<engine::AudioClip> GetAudioClip(std::string_view id);
    // Leaves the effect source at volume, then plays the clip once on it, cutting off the last effect.
    void PlayOneShot(std::string_view id, float volume = 1.0f);
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1.0f);

    // Registers the scene's music and remembers its volume as the one to fade back to.
    void SetSceneAudioPlayer(engine::AudioSource* audioSource);
    // Remembers the present music as the default and cross-fades to newClip.
    void ChangeBgAudio(std::shared_ptr<engine::AudioClip> newClip, float fadeSpeed);
    void ResetSceneAudioToDefault(float fadeSpeed);
    // Out over fadeSpeed seconds (in-quad), switch clip and restart, in over fadeSpeed seconds (out-cubic).
    void FadeInOutAudio(std::shared_ptr<engine::AudioClip> clip, float fadeSpeed);
    bool IsFading() const { return fade_.IsActive(); }

    void ToggleAudioSource(bool value);

    // Ad hooks: silence while a full-screen ad shows, then back to the player's own volume.
    void MuteSoundCallBack();
    void PlaySoundCallBack();

    // The ad handler's static ad-shown and ad-closed events, handed in by the ad handler at start-up
    // (it sits above core). Managers enabled from then on follow them; an enabled one re-subscribes.
    static void SetAdEvents(engine::Event<>* adShowEvent, engine::Event<>* adCloseEvent);

    // The music source on a scene's interactive-system object; nullptr, logged, when there is none,
    // so the scene loader can skip a scene without music instead of failing.
    static engine::AudioSource* SceneMusicOf(engine::GameObject* systemObject);

private:
    std::shared_ptr<engine::AudioClip> LoadClip(const std::string& id);
    static std::shared_ptr<engine::AudioClip> PresentClip(engine::AudioSource& source);
    engine::AudioSource* EffectSource();
    engine::AudioSource* MusicSource(const char* operation);
    void EndRunningFade();
    void SwitchMusic(std::shared_ptr<engine::AudioClip> clip, float fadeSpeed);
    void Subscribe();
    void Unsubscribe();

    engine::TweenHandle fade_;
    // Ids already reported this scene, so a tap-happy child does not flood the log.
    std::set<std::string> reported_;
    engine::EventToken showToken_ = 0;
    engine::EventToken closeToken_ = 0;
    engine::Event<>* subscribedShow_ = nullptr;
    engine::Event<>* subscribedClose_ = nullptr;
};

} // namespace wobo
