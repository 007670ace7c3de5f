#include "game/core/scenes/SceneBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameHooks.h"
#include "game/core/game/GameManager.h"
#include "game/core/scenes/IRoom.h"
#include "game/core/scenes/SceneTransition.h"

#include <array>
#include <exception>
#include <string_view>

namespace wobo {

namespace {
constexpr const char* kShowInterstitial = "showInterstitial";
// Stands for the load routine until its handle is known.
constexpr uint64_t kStarting = ~uint64_t{0};

GameManager* Manager() {
    return GameManager::instance.Get();
}

bool IsTrue(const engine::Json& node, const char* key) {
    const engine::Json* value = engine::FindMember(node, key);
    return value && value->is_boolean() && value->get<bool>();
}

bool OneOf(const std::string& name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (name == n)
            return true;
    return false;
}
} // namespace

void SceneBuilder::Awake() {
    sceneDelegate.iSystem = nullptr;
    for (engine::Scene* scene : gameObject()->world()->scenes()) {
        if (IRoom* room = scene->FindComponent<IRoom>(false)) {
            sceneDelegate.iSystem = room;
            break;
        }
    }
    if (SceneBuilder* existing = Instance(); existing && existing != this) {
        // Scenes may carry their own loader; only the first one lives.
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::Statics::Register(&instance_, [] { instance_.Reset(); });
    Init();
    engine::DontDestroyOnLoad(gameObject());
}

void SceneBuilder::OnDestroy() {
    if (instance_.Get() == this)
        instance_.Reset();
}

void SceneBuilder::Init() {
    if (AssetLoader* loader = GetComponent<AssetLoader>())
        loader->Init();
}

void SceneBuilder::LoadScene(std::string sceneName, ConfigNode configData) {
    if (IsSceneLoading() || isLoading)
        return;
    // Later steps set and erase keys on the node: it has to be an object.
    if (!configData || !configData->is_object())
        configData = NewConfigNode();
    // The routine runs its first steps inside this call, before the game manager switches the
    // current scene type; it relies on that.
    // Marked before the start: a load that fails at once clears it inside the call, and must stay cleared.
    loadingRoutine = engine::RoutineHandle{kStarting};
    engine::RoutineHandle started = StartRoutine(GuardedLoad(std::move(sceneName), std::move(configData)));
    if (loadingRoutine)
        loadingRoutine = started;
}

void SceneBuilder::SwitchEffectPlayer(bool on) {
    GameManager* gm = Manager();
    if (SoundManager* sound = gm ? gm->soundManager.Get() : nullptr)
        sound->ToggleAudioSource(on);
}

void SceneBuilder::SetSceneMusic(bool play) {
    IRoom* room = sceneDelegate.InteractiveSystem();
    engine::AudioSource* music = SoundManager::SceneMusicOf(room ? room->gameObject() : nullptr);
    if (!music)
        return;
    if (play)
        music->Play();
    else
        music->Stop();
}

void SceneBuilder::SetUpBackButton(const std::string& sceneName) {
    GameManager* gm = Manager();
    if (!gm)
        return;
    if (sceneName == "HomeScreen")
        gm->ToggleBackButtonVisibility(State::Hidden);
    else if (OneOf(sceneName, {"CharacterCreator", "LevelSelectionScene", "UIBasedSelectionScene"}))
        gm->ToggleBackButtonVisibility(State::Visible);
}

engine::Routine SceneBuilder::ShowPendingInterstitial(ConfigNode configData) {
    IAdsHook* ads = GameHooks::ads;
    if (std::function<bool()> showing = ads ? ads->ShowInterstitial() : nullptr) {
        if (fakeLoadingPanel)
            fakeLoadingPanel->SetActive(true);
        while (showing())
            co_await engine::NextFrame{};
        GameManager::ResetInterstitialAdTimer();
    }
    configData->erase(kShowInterstitial);
}

engine::Routine SceneBuilder::GuardedLoad(std::string sceneName, ConfigNode configData) {
    const std::string name = sceneName;
    bool threw = false;
    try {
        engine::Routine load = LoadRoutine(std::move(sceneName), std::move(configData));
        co_await load;
    } catch (...) {
        threw = true;
        engine::Log::Error("SceneBuilder: the change to the scene \"" + name + "\" threw: " +
                           engine::ExceptionText(std::current_exception()) + "; the loader is free again");
    }
    // A change that ended on its own may already have started the next one; one that threw did not
    // get to free the loader.
    if (threw) {
        if (SceneTransition* transition = currGO.Get())
            engine::Destroy(transition->gameObject());
        currGO.Reset();
        loadingRoutine = {};
        isLoading = false;
    }
}

engine::Routine SceneBuilder::RunSceneRoutine(engine::Routine routine, std::string what) {
    // The scene's own routine may throw; the system it belongs to is named, and the load goes on.
    IRoom* room = sceneDelegate.InteractiveSystem();
    const std::string owner = room ? room->gameObject()->name() : std::string("(no room)");
    try {
        co_await routine;
    } catch (...) {
        engine::Log::Error("SceneBuilder: " + owner + " threw while " + what + ": " +
                           engine::ExceptionText(std::current_exception()) + "; the scene change goes on");
    }
}

engine::Routine SceneBuilder::LoadRoutine(std::string sceneName, ConfigNode configData) {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    // 1. Start: still the outgoing scene's type here.
    const ConfigNode previousConfig = currentConfigData;
    const SceneType outgoingType = GameManager::CurrentSceneType;
    const std::string requested = sceneName;
    currentConfigData = nullptr;
    isLoading = true;
    const SceneType nextType = FW_JSONHelper::GetNextSceneType(*configData);
    const bool startTimer = nextType == SceneType::GAME_SCENE;
    if (IGameServices* services = GameHooks::services; services && !startTimer)
        services->StopPlayTimer();
    if (GameManager::CurrentSceneType == SceneType::GAME_SCENE) {
        if (IRoom* outgoing = sceneDelegate.InteractiveSystem())
            outgoing->SendAnalyticsEvents();
        if (GameManager* gm = Manager(); gm && gm->screenShotCamera)
            gm->screenShotCamera->OnSceneUnload();
    }
    if (IsTrue(*configData, kShowInterstitial))
        co_await ShowPendingInterstitial(configData);
    else if (const engine::Json* flag = engine::FindMember(*configData, kShowInterstitial); flag && !flag->is_boolean())
        configData->erase(kShowInterstitial); // not a yes or no: treated as no, and not kept
    if (nextType == SceneType::SCENE_SELECTION || nextType == SceneType::CHARACTER_CREATOR ||
        nextType == SceneType::OBJECTCREATOR) {
        if (GameManager* gm = Manager(); gm && gm->screenShotCamera)
            gm->screenShotCamera->ToggleButtonVisibility(State::Hidden);
    }
    if (GameManager::CurrentSceneType != SceneType::NONE) {
        SetSceneMusic(false);
        SwitchEffectPlayer(false);
    }
    engine::GameObject* loadingTemplate =
        scenes && !LoadingScreenTemplate.empty() ? scenes->LoadTemplate(LoadingScreenTemplate.guid) : nullptr;
    if (loadingTemplate) {
        engine::GameObject* screen =
            engine::Instantiate(*loadingTemplate, engine::Vector3{0, 0, 0}, engine::Quaternion::identity());
        currGO = screen->GetComponent<SceneTransition>();
        if (!currGO)
            engine::Log::Error("SceneBuilder: the loading screen template has no SceneTransition; loading without it");
    }
    if (SceneTransition* transition = currGO.Get())
        co_await transition->OnEnter();

    // 2. Outgoing scene.
    if (fakeLoadingPanel)
        fakeLoadingPanel->SetActive(false);
    IRoom* outgoingSystem = sceneDelegate.InteractiveSystem();
    if (sceneName != "ObjectCreator" && outgoingSystem && !outgoingSystem->SceneName().empty()) {
        engine::Engine* running = engine::Engine::Current();
        GameManager* gm = Manager();
        IPromotionCard* card = gm ? gm->SceneMoreApp.Get() : nullptr;
        if (running && card && running->settings().GetInt(outgoingSystem->SceneName(), 0) == 0) {
            card->gameObject()->SetActive(true);
            card->SetLabel("Download Now");
            card->LoadMoreApp(outgoingSystem->SceneName());
        }
    }
    engine::Scene* outgoing = scenes ? scenes->GetActiveScene() : nullptr;
    const int outgoingHandle = outgoing ? outgoing->handle() : 0;
    const std::string outgoingName = outgoing ? outgoing->name() : std::string();
    // A room saves and takes itself down here; past this point it cannot simply be shown again.
    const bool outgoingTornDown = sceneDelegate.InteractiveSystem() != nullptr;
    engine::Routine unload =
        RunSceneRoutine(sceneDelegate.OnSceneUnload(), "the scene \"" + outgoingName + "\" unloaded");
    co_await unload;

    // 3. The next scene, additively.
    std::shared_ptr<engine::AsyncOperation> load =
        scenes ? scenes->LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive) : nullptr;
    if (load)
        co_await engine::Wait(load);
    engine::Scene* loaded = load ? load->scene() : nullptr;
    if (!loaded) {
        // The change did not happen: the history and the scene type go back to the outgoing scene's.
        GameManager::CurrentSceneType = outgoingType;
        if (GameManager* gm = Manager())
            gm->SceneChangeEnded(requested, false);
        if (outgoingTornDown && scenes && !outgoingName.empty() && scenes->HasScene(outgoingName)) {
            engine::Log::Error("SceneBuilder: the scene \"" + sceneName + "\" could not be loaded; going back to \"" +
                               outgoingName + "\"");
            sceneName = outgoingName;
            configData = previousConfig && previousConfig->is_object() ? previousConfig : NewConfigNode();
            load = scenes->LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
            if (load)
                co_await engine::Wait(load);
            loaded = load ? load->scene() : nullptr;
            if (!loaded)
                engine::Log::Error("SceneBuilder: the scene \"" + sceneName + "\" could not be loaded again either");
        } else {
            engine::Log::Error("SceneBuilder: the scene \"" + sceneName +
                               "\" could not be loaded; staying in the current scene");
            // Nothing was taken down: the outgoing scene is set up again below, music and all.
            if (!outgoingName.empty())
                sceneName = outgoingName;
            configData = previousConfig && previousConfig->is_object() ? previousConfig : NewConfigNode();
        }
    } else if (GameManager* gm = Manager()) {
        gm->SceneChangeEnded(requested, true);
    }
    // The scene the child sees once the loader is done: the new one, else the outgoing one as it stayed.
    engine::Scene* entered = loaded;
    if (!entered && !outgoingTornDown && scenes)
        for (engine::Scene* scene : scenes->world().scenes())
            if (scene->handle() == outgoingHandle)
                entered = scene;

    // 4. The outgoing scene goes, unless the load failed (then it stays where it was).
    if (loaded && scenes) {
        for (engine::Scene* scene : scenes->world().scenes()) {
            if (scene->handle() == outgoingHandle && scene != scenes->world().persistentScene() && scene != loaded) {
                co_await engine::Wait(scenes->UnloadSceneAsync(scene));
                break;
            }
        }
    }

    // 5. The new scene restores itself.
    if (loaded && scenes) {
        scenes->SetActiveScene(loaded);
        sceneDelegate.iSystem = FetchObjectFromScene<IRoom>(loaded);
        engine::Routine restore =
            RunSceneRoutine(sceneDelegate.OnSceneLoaded(configData), "the scene \"" + sceneName + "\" loaded");
        co_await restore;
    }

    // 6. Restored: objects animate normally again, but no new load is taken until the end.
    loadingRoutine = {};
    if (SceneTransition* transition = currGO.Get())
        co_await transition->OnExit();

    // 7. Loading screen away; banners are never shown on this platform, the calls stay for later.
    if (SceneTransition* transition = currGO.Get())
        engine::Destroy(transition->gameObject());
    currGO.Reset();
    GameManager* gm = Manager();
    if (IAdsHook* ads = GameHooks::ads) {
        IPromotionCard* card = gm ? gm->SceneMoreApp.Get() : nullptr;
        if (card && card->gameObject()->activeInHierarchy())
            ads->HideBanner();
        else
            ads->ShowBanner();
        if (GameManager::CurrentSceneType == SceneType::SCENE_SELECTION)
            ads->HideBanner();
    }

    // 8. New scene set-up, by the incoming scene's type.
    if (entered) {
        const SceneType type = GameManager::CurrentSceneType;
        if (type != SceneType::NONE)
            SetSceneMusic(true);
        SetUpBackButton(sceneName);
        switch (type) {
        case SceneType::CHARACTER_CREATOR:
        case SceneType::OBJECTCREATOR:
            SetSceneMusic(true);
            SwitchEffectPlayer(true);
            break;
        case SceneType::SCENE_SELECTION:
            SetSceneMusic(true);
            break;
        case SceneType::GAME_SCENE:
            if (gm && gm->screenShotCamera)
                gm->screenShotCamera->SetUpScreenShotCamera(sceneDelegate.InteractiveSystem());
            SwitchEffectPlayer(true);
            SetSceneMusic(true);
            break;
        default:
            break;
        }
    }
    // Unused assets go with their last holder here; there is nothing further to unload or collect.

    // 9. End.
    if (gm && gm->moreAppsBtn) {
        const bool hide = GameManager::CurrentSceneType == SceneType::GAME_SCENE ||
                          OneOf(sceneName, {"HomeScreen", "CharacterCreator", "ObjectCreator", "LevelSelectionScene",
                                            "MoreAppsScenesNew"});
        gm->moreAppsBtn->SetActive(!hide);
    }
    if (IGameServices* services = GameHooks::services; services && startTimer)
        services->StartPlayTimer(sceneDelegate.InteractiveSystem());
    currentConfigData = configData;
    isLoading = false;
    if (loaded)
        OnNextSceneLoaded.Raise(sceneName);
}

} // namespace wobo
