/*
 * Keeps one game manager across scenes and runs scene changes, the back key and the back button. A
 * change passes CanLoadScene, then ChangeScene pushes the history and hands the same node to
 * SceneBuilder; SceneChangeEnded closes the change or puts the old state back. Update feeds the
 * back key to OnBack, which asks BackChain first and steps back in historyS when nothing takes it.
 * Awake has to set instance before the static methods can find a manager. Screens, camera,
 * services and settings may be missing and are checked before use.
 */
#include "game/core/game/GameManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Statics.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/game/BackChain.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/scenes/IRoom.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/core/screens/ScreenManager.h"
#include "game/core/util/EnumText.h"
#include "sdk/dialogs/NativeDialogs.h"
#include "sdk/games/GamesOverlay.h"

#include <utility>

namespace wobo {

namespace {
// nullptr while no engine runs; callers then use a default or skip the write.
engine::SettingsStore* Settings() {
    engine::Engine* running = engine::Engine::Current();
    return running ? &running->settings() : nullptr;
}

engine::DateTime Now() {
    return engine::Time::Now();
}

engine::Scene* ActiveScene() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    return scenes ? scenes->GetActiveScene() : nullptr;
}

bool ActiveSceneIs(std::string_view name) {
    engine::Scene* scene = ActiveScene();
    return scene && scene->name() == name;
}
} // namespace

// The resetter puts these static fields back to their starting values. ChangeScene and
// ResetInterstitialAdTimer register it again just before they write one of them.
void GameManager::RegisterStatics() {
    engine::Statics::Register(&instance, [] {
        instance.Reset();
        nextInterstitialTime = engine::DateTime{};
        CurrentSceneType = SceneType::NONE;
        SelectionSceneName.clear();
        preMadeTime = 0.0;
        buildTime = 0.0;
    });
}

GameManager* GameManager::Instance() {
    if (GameManager* existing = instance.Get())
        return existing;
    // The new component enters itself in instance from Awake, so the answer is read back from
    // there.
    engine::GameObject* go = engine::GameObject::Create("GameManager");
    go->AddComponent<GameManager>();
    return instance.Get();
}

void GameManager::Awake() {
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetSleepTimeout(60.0f);
    // A second manager removes its own object and leaves the first one's history and statics
    // alone.
    if (GameManager* existing = instance.Get()) {
        if (existing != this)
            engine::Destroy(gameObject());
        return;
    }
    instance = this;
    RegisterStatics();
    engine::DontDestroyOnLoad(gameObject());

    // The back steps and ShowBackButton find the manager through instance, so this must follow the
    // assignment above.
    InstallBackSteps();
    if (IGameServices* services = GameHooks::services)
        services->Start(*this);

    historyS = SceneStack();
    engine::Log::Info("instance.historyS.Count: " + std::to_string(historyS.Count()));
    ShowBackButton(false);
    engine::AudioListener::SetVolume(static_cast<float>(GlobalVolume()));
    if (ScreenManager* screens = screenManager.Get())
        screens->Init(gameObject()->GetComponentInChildren<engine::Canvas>(true));
}

// A duplicate being destroyed must not clear the surviving manager's entry.
void GameManager::OnDestroy() {
    if (instance.Get() == this)
        instance.Reset();
}

void GameManager::Start() {
    if (instance.Get() != this)
        return;
    StartRoutine(StartSequence());
}

engine::Routine GameManager::StartSequence() {
    ResetInterstitialAdTimer();
    CurrentSceneType = SceneType::NONE;
    // Remembers the picture the button starts with; ResetBackButtonVisual puts it back.
    if (engine::Button* button = backButton.Get())
        if (auto* image = button->gameObject()->GetComponent<engine::UiImage>())
            defaultBackSprite = image->sprite();
    if (IPhotoCamera* camera = screenShotCamera.Get())
        camera->Init();
    if (moreAppsBtn)
        moreAppsBtn->SetActive(false);
    while (!AssetLoader::instance || !AssetLoader::instance->AllBundlesLoaded())
        co_await engine::NextFrame{};
}

engine::RectTransform* GameManager::backBtnRectTransform() const {
    engine::Button* button = backButton.Get();
    return button ? dynamic_cast<engine::RectTransform*>(button->transform()) : nullptr;
}

void GameManager::Update() {
    // An open native dialog is modal: the back key is its, as on the phone. So is a games-service
    // screen's, which closes itself on it.
    if (engine::Input::GetBackKeyDown() && sdk::NativeDialogs::OpenCount() == 0 && !sdk::GamesOverlay::TakesBackKey())
        OnBack();

    const float target = static_cast<float>(static_cast<int>(isBackButtonShowing));
    // Covers a share of the remaining distance: from 0 towards 1, a frame of 0.025 s gives 8 *
    // 0.025 = 0.2, so visibility becomes 0.2 and x becomes 0.2 * 200 - 100 = -60. The clamp makes
    // a frame of 0.125 s or longer land on the target instead of passing it.
    visibility += (target - visibility) * engine::Mathf::Clamp01(8.0f * engine::Time::deltaTime());
    if (engine::RectTransform* rect = backBtnRectTransform()) {
        const engine::Vector2 at = rect->anchoredPosition();
        // x runs from -100 at visibility 0 to 100 at 1; y is kept, so the height set by
        // MoveUIButtonsUp or MoveUIButtonsDown stays.
        rect->SetAnchoredPosition({visibility * 200.0f - 100.0f, at.y});
    }

    if (ScreenManager* screens = screenManager.Get())
        screens->UIUpdate();
    if (IPhotoCamera* camera = screenShotCamera.Get())
        camera->UIUpdate();

    if (engine::Button* button = backButton.Get()) {
        SceneBuilder* builder = SceneBuilder::Instance();
        // Off during a scene load; with fewer than two history entries it follows the first
        // screen, otherwise it is on.
        bool on = true;
        if (builder && builder->IsSceneLoading())
            on = false;
        else if (historyS.Count() < 2)
            on = ScreenManager::FirstScreenLoaded();
        if (button->gameObject()->activeSelf() != on)
            button->gameObject()->SetActive(on);
    }
}

bool GameManager::CanLoadScene(const std::string& sceneName) {
    SceneBuilder* builder = SceneBuilder::Instance();
    if (!builder) {
        engine::Log::Error("GameManager.LoadScene(\"" + sceneName + "\"): there is no scene loader; ignored");
        return false;
    }
    // A second request during a change is dropped without a log entry, unlike the two error cases.
    if (builder->IsSceneLoading() || builder->isLoading)
        return false;
    // Checked before anything changes: a failed load half-way would leave the room saved and
    // unloaded, the history pushed and the music off.
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes || !scenes->HasScene(sceneName)) {
        engine::Log::Error("GameManager.LoadScene(\"" + sceneName + "\"): there is no such scene; ignored");
        return false;
    }
    return true;
}

bool GameManager::LoadScene(std::string sceneName, ConfigNode configData) {
    // Asked before Instance(), so a refused call does not create a manager.
    if (!CanLoadScene(sceneName))
        return false;
    GameManager* manager = Instance();
    SceneStack before = manager->historyS;
    manager->ChangeScene(std::move(sceneName), std::move(configData), std::move(before));
    return true;
}

// Expects CanLoadScene to have passed, as the scene loader is used unchecked here. historyBefore
// is what a failed load returns to; after a step back it is longer than the present history.
void GameManager::ChangeScene(std::string sceneName, ConfigNode configData, SceneStack historyBefore) {
    if (configData && !configData->is_object()) {
        engine::Log::Warning("GameManager.LoadScene(\"" + sceneName +
                             "\"): the configuration node is not an object; using an empty one");
        configData = nullptr;
    }
    if (!configData)
        configData = NewConfigNode();
    historyS.PushIfNewTop(sceneName, configData);
    // Read before the loader runs, since the loader may alter the shared node.
    const SceneType nextType = FW_JSONHelper::GetNextSceneType(*configData);
    engine::Log::Info(std::string("configData.GetNextSceneType() :: ") + ToString(nextType));
    // Recorded before the loader is called, because a failure can arrive through SceneChangeEnded
    // inside that very call. The scene type and selection name still hold their old values here.
    change_ = PendingChange{true, sceneName, std::move(historyBefore), CurrentSceneType, SelectionSceneName};
    SceneBuilder::Instance()->LoadScene(sceneName, configData);
    // A change that failed inside the call has put everything back already.
    if (!change_.active && change_.sceneName == sceneName)
        return;
    RegisterStatics();
    CurrentSceneType = nextType;
    // Other scene types leave the name of the last selection scene in place.
    if (nextType == SceneType::SCENE_SELECTION)
        SelectionSceneName = sceneName;
}

// A report for another scene, or a second one for the same change, finds nothing pending and is
// ignored.
void GameManager::SceneChangeEnded(const std::string& sceneName, bool loaded) {
    if (!change_.active || change_.sceneName != sceneName)
        return;
    change_.active = false;
    if (loaded)
        return;
    // If loading B from history [A] had made it [A, B], a failure brings back [A] together with
    // the old scene type and selection name.
    historyS = change_.historyBefore;
    CurrentSceneType = change_.typeBefore;
    SelectionSceneName = change_.selectionBefore;
}

// The order of these calls does not matter, as BackStep fixes the order of asking. The handlers
// capture nothing and look up the manager or scene loader at each press, so they keep working
// after either is replaced and answer false without one.
void GameManager::InstallBackSteps() {
    BackChain::Install(BackStep::PromotionCard, [] {
        GameManager* manager = instance.Get();
        IPromotionCard* card = manager ? manager->SceneMoreApp.Get() : nullptr;
        return card && card->OnBack();
    });
    BackChain::Install(BackStep::Screens, [] { return ScreenManager::OnBack(); });
    BackChain::Install(BackStep::Photo, [] {
        GameManager* manager = instance.Get();
        IPhotoCamera* camera = manager ? manager->screenShotCamera.Get() : nullptr;
        return camera && camera->OnBack();
    });
    // An active tutorial takes the key and does nothing with it, so neither the room nor the
    // history sees it.
    BackChain::Install(BackStep::Tutorial, [] {
        GameManager* manager = instance.Get();
        return manager && manager->IsTutorialModeActive();
    });
    BackChain::Install(BackStep::Loading, [] {
        SceneBuilder* builder = SceneBuilder::Instance();
        return builder && builder->isLoading;
    });
    BackChain::Install(BackStep::Room, [] {
        SceneBuilder* builder = SceneBuilder::Instance();
        IRoom* room = builder ? builder->sceneDelegate.InteractiveSystem() : nullptr;
        return room && room->OnBackButton();
    });
}

void GameManager::OnBack() {
    if (BackChain::Take())
        return;
    if (historyS.Count() > 1) {
        // Works on a copy: with [A, B] the first Pop drops the shown scene B, the second takes out
        // A, and A is pushed again with its node, leaving [A].
        SceneStack back = historyS;
        back.Pop();
        SceneStack::Entry top = back.Pop();
        // The history moves only when the loader takes the step, so it always names the scene shown.
        if (!CanLoadScene(top.sceneName))
            return;
        // The flag is written on each step back, true or false, so an earlier answer in a reused
        // node does not linger.
        ConfigNode node = top.config && top.config->is_object() ? top.config : NewConfigNode();
        (*node)["showInterstitial"] = Now() >= nextInterstitialTime;
        // A missing node becomes the entry's own, so later steps back see what was set on it.
        back.Push(top.sceneName, node);
        // The untouched old history, [A, B] in that case, goes along for a failed load to restore.
        SceneStack before = std::exchange(historyS, std::move(back));
        ChangeScene(top.sceneName, node, std::move(before));
        return;
    }
    // Reached with at most one history entry. CheckExitPanel toggles, so a second press closes the
    // panel again; the key is deleted either way.
    if (ActiveSceneIs("HomeScreen") || ActiveSceneIs("MoreAppsScenesNew")) {
        CheckExitPanel();
        if (engine::SettingsStore* settings = Settings())
            settings->DeleteKey(kFirstTimeVisitKey);
    }
}

// Rewrites the history without loading anything. HomeScreen lies below the selection scene, so one
// step back from there leads home.
void GameManager::ChangeStack(const std::string& levelSelectScene, ConfigNode configData) {
    SceneStack stack;
    stack.Push("HomeScreen", nullptr);
    stack.Push(levelSelectScene, std::move(configData));
    historyS = std::move(stack);
}

void GameManager::ChangeStack(const std::vector<std::string>& sceneNames) {
    historyS = SceneStack::FromNames(sceneNames);
}

void GameManager::ChangeStack(SceneStack newStack) {
    historyS = std::move(newStack);
}

// Does nothing without a manager. Update decides the same flag anew from the loading state and the
// history.
void GameManager::ShowBackButton(bool show) {
    GameManager* manager = instance.Get();
    if (engine::Button* button = manager ? manager->backButton.Get() : nullptr)
        button->gameObject()->SetActive(show);
}

// Sets only where the button should slide to; Update moves it. Interaction switches at once, so a
// button still sliding out takes no press.
void GameManager::ToggleBackButtonVisibility(State newState) {
    isBackButtonShowing = newState;
    ToggleBackButtonInteraction(newState == State::Visible);
}

void GameManager::ToggleBackButtonInteraction(bool value) {
    if (engine::Button* button = backButton.Get())
        button->interactable = value;
}

void GameManager::ChangeBackButtonVisual(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Button* button = backButton.Get())
        if (auto* image = button->gameObject()->GetComponent<engine::UiImage>())
            image->SetSprite(std::move(sprite));
}

void GameManager::ResetBackButtonVisual() {
    ChangeBackButtonVisual(defaultBackSprite);
}

void GameManager::MoveUIButtonsUp() {
    if (engine::RectTransform* rect = backBtnRectTransform())
        rect->SetAnchoredPosition({100.0f, -100.0f});
}

// Puts the button 110 units lower than MoveUIButtonsUp does; the next Update sets x from
// visibility again.
void GameManager::MoveUIButtonsDown() {
    if (engine::RectTransform* rect = backBtnRectTransform())
        rect->SetAnchoredPosition({100.0f, -210.0f});
}

// Saves the camera and back button states before changing them. There is one pair of saved flags,
// so each call needs its ResetCanvasForEmptyScreen before the next, or the screen's own state is
// saved over the first.
void GameManager::SetCanvasForScreen() {
    IPhotoCamera* camera = screenShotCamera.Get();
    previousCameraShowState = camera && camera->IsShowing();
    previousBackButtonShowState = isBackButtonShowing == State::Visible;
    if (camera)
        camera->ToggleButtonVisibility(State::Hidden);
    ToggleBackButtonVisibility(State::Visible);
}

void GameManager::ResetCanvasForEmptyScreen() {
    // The scene type is checked now, not when the state was saved, so the camera button returns
    // only if a game scene is current at this point.
    if (IPhotoCamera* camera = screenShotCamera.Get())
        camera->ToggleButtonVisibility(
            previousCameraShowState && CurrentSceneType == SceneType::GAME_SCENE ? State::Visible : State::Hidden);
    ToggleBackButtonVisibility(previousBackButtonShowState ? State::Visible : State::Hidden);
}

void GameManager::OpenMoreAppsPanel() {
    if (!moreAppsBtn || !moreAppsPanel)
        return;
    moreAppsPanel->SetActive(true);
    moreAppsBtn->SetActive(false);
}

void GameManager::CloseMoreAppsPanel() {
    if (!moreAppsBtn || !moreAppsPanel)
        return;
    moreAppsPanel->SetActive(false);
    moreAppsBtn->SetActive(true);
}

void GameManager::CheckExitPanel() {
    if (exitDialogPanel)
        exitDialogPanel->SetActive(!exitDialogPanel->activeSelf());
}

void GameManager::ShowExitPanel() {
    if (exitDialogPanel)
        exitDialogPanel->SetActive(true);
}

void GameManager::CloseExitPanel() {
    if (exitDialogPanel)
        exitDialogPanel->SetActive(false);
}

void GameManager::ExitGame() {
    engine::Application::Quit();
}

void GameManager::ShowExitDialog() {
    if (IGameServices* services = GameHooks::services)
        services->ShowExitDialog();
}

// With an interval of 90, a reset at 12:00:00 makes steps back ask for an interstitial from
// 12:01:30 on, that second included. The same 90 serves when there is no manager.
void GameManager::ResetInterstitialAdTimer() {
    GameManager* manager = instance.Get();
    const int interval = manager ? manager->interstitialInterval : 90;
    RegisterStatics();
    nextInterstitialTime = Now().AddSeconds(interval);
}

int GameManager::GlobalVolume() {
    engine::SettingsStore* settings = Settings();
    return settings ? settings->GetInt(kGlobalVolumeKey, 1) : 1;
}

// Stores the value only; Awake is where the listener takes it up.
void GameManager::SetGlobalVolume(int value) {
    if (engine::SettingsStore* settings = Settings())
        settings->SetInt(kGlobalVolumeKey, value);
}

void GameManager::UpdateConsent() {
    if (IGameServices* services = GameHooks::services)
        services->ShowConsentDialog();
}

bool GameManager::IsNetworkReachable() const {
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable)
        return true;
    engine::Log::Info("No Internet Connection ---------------------------------------------- ");
    return false;
}

// A second call keeps the tutorial already made. An empty template reference and a failed load end
// in the same error and leave the field empty.
void GameManager::LoadTutorialSystem() {
    if (CurrentTutorialSystem)
        return;
    engine::SceneManager* scenes = engine::SceneManager::Current();
    engine::GameObject* source =
        scenes && !tutorialSystemTemplate.empty() ? scenes->LoadTemplate(tutorialSystemTemplate.guid) : nullptr;
    if (!source) {
        engine::Log::Error("GameManager: no tutorial template to load; the tutorial stays off");
        return;
    }
    engine::GameObject* made = engine::Instantiate(*source, engine::Vector3{0, 0, 0}, engine::Quaternion::identity());
    CurrentTutorialSystem = made->GetComponent<ITutorial>();
}

bool GameManager::IsTutorialModeActive() const {
    ITutorial* tutorial = CurrentTutorialSystem.Get();
    return tutorial && !tutorial->IsDestroyed() && tutorial->IsGameTutorialActive();
}

// Any stored text counts as completed, whatever it says; without settings the answer is no.
bool GameManager::IsTutorialCompleted() {
    engine::SettingsStore* settings = Settings();
    return settings && !settings->GetString(kTutorialStateKey, "").empty();
}

// An unset type reads as Adult. Inside the class this method hides the enumeration of the same
// name, hence the wobo:: prefix.
wobo::CharacterType GameManager::CharacterType() const {
    return characterType == wobo::CharacterType::None ? wobo::CharacterType::Adult : characterType;
}

wobo::ObjectType GameManager::ObjectType() const {
    return objectType == wobo::ObjectType::None ? wobo::ObjectType::Hat : objectType;
}

// Upper bounds are exclusive: 9.9 gives "< 10 minutes", 10 gives "10 - 20 minutes", and exactly 50
// already gives "more than 50 minutes".
std::string GameManager::TimeBucket(double minutes) {
    if (minutes < 10)
        return "< 10 minutes";
    if (minutes < 20)
        return "10 - 20 minutes";
    if (minutes < 30)
        return "20 - 30 minutes";
    if (minutes < 40)
        return "30 - 40 minutes";
    if (minutes < 50)
        return "40 - 50 minutes";
    return "more than 50 minutes";
}

// Gives the current room the call a pause would give it; without a scene loader or a room nothing
// happens.
void GameManager::SaveLikeAPause() {
    // A desktop quits without pausing first; the room would lose what a pause would have saved.
    if (engine::Application::isPaused())
        return;
    SceneBuilder* builder = SceneBuilder::Instance();
    if (IRoom* room = builder ? builder->sceneDelegate.InteractiveSystem() : nullptr)
        room->OnApplicationPause(true);
}

void GameManager::OnApplicationQuit() {
    // A duplicate must not save the room or report the session a second time.
    if (instance.Get() != this)
        return;
    SaveLikeAPause();
    if (IGameServices* services = GameHooks::services)
        services->SessionEnded();
}

} // namespace wobo
