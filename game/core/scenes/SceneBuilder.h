#pragma once

#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/routine/Routine.h"
#include "game/core/game/ConfigNode.h"
#include "game/core/scenes/SceneDelegate.h"

#include <string>

namespace wobo {

class CharacterPalette;
class AnimationPalette;
class SceneTransition;

// The persistent scene loader: one scene change at a time, behind the loading screen; the
// outgoing scene saves itself, the next one is loaded additively, the old one unloaded, the new
// one restores itself, and OnNextSceneLoaded is raised once the loader is idle again. A next scene
// that cannot be loaded leaves the child in the outgoing one: loaded afresh when it was a room
// that had already saved and taken itself down, else as it stayed.
class SceneBuilder : public engine::Component {
public:
    static SceneBuilder* Instance() { return instance_.Get(); }

    wobo::SceneDelegate sceneDelegate;
    engine::Ref<engine::GameObject> fakeLoadingPanel;
    engine::Ref<CharacterPalette> characterPalette;
    engine::Ref<AnimationPalette> animationPalette;
    ConfigNode currentConfigData;
    engine::AssetRef LoadingScreenTemplate;
    engine::Ref<SceneTransition> currGO;
    engine::RoutineHandle loadingRoutine;
    bool isLoading = false;
    engine::Event<std::string> OnNextSceneLoaded;

    void Awake() override;
    void OnDestroy() override;

    // Ignored while a load runs or the loader is finishing one.
    void LoadScene(std::string sceneName, ConfigNode configData);
    // True from the start of a load until the new scene has restored itself.
    bool IsSceneLoading() const { return static_cast<bool>(loadingRoutine); }
    wobo::SceneDelegate& SceneDelegate() { return sceneDelegate; }
    void Init();

    // The first root object of the scene carrying a T; root objects only.
    template <typename T> static T* FetchObjectFromScene(const engine::Scene* scene) {
        if (!scene || !scene->IsValid())
            return nullptr;
        return scene->FindRootComponent<T>();
    }

private:
    // The load routine behind a guard: whatever escapes it is logged and the loader is idle after.
    engine::Routine GuardedLoad(std::string sceneName, ConfigNode configData);
    engine::Routine LoadRoutine(std::string sceneName, ConfigNode configData);
    // Awaits one of the scene's own routines; an exception out of it is logged with its room.
    engine::Routine RunSceneRoutine(engine::Routine routine, std::string what);
    engine::Routine ShowPendingInterstitial(ConfigNode configData);
    void SwitchEffectPlayer(bool on);
    void SetSceneMusic(bool play);
    void SetUpBackButton(const std::string& sceneName);

    inline static engine::Ref<SceneBuilder> instance_;
};

} // namespace wobo
