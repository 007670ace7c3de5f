/*
 * Holds the intro until consent is settled or a wait runs out, then moves on to the next scene.
 * OnEnable picks the wait: a countdown when offline, or the consent event with a timeout beside it
 * when online. All of these end in NextLevel, whose loading_ flag lets the first one through and
 * ignores the rest. LoadNext then resets the history, starts the load and shows the loading panel
 * until it is done.
 */
#include "game/frontend/intro/SkipVideo.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/game/GameManager.h"
#include "game/core/screens/ScreenManager.h"
#include "game/frontend/intro/BuildIndex.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/plugin/PluginManager.h"
#include "sdk/ServicesConfig.h"

#include <string>

namespace wobo {

float SkipVideo::ConsentTimeout() {
    const double seconds = sdk::ServicesConfig::Get().Number("consent.timeout", kDefaultConsentTimeout);
    // Written as a negated comparison so that a NaN is refused too. 600 is still accepted; 0, -5
    // and 601 fall back to the default of 10 seconds.
    if (!(seconds > 0.0) || seconds > 600.0) {
        engine::Log::Warning("SkipVideo: consent timeout " + std::to_string(seconds) + " is out of range; waiting " +
                             std::to_string(static_cast<int>(kDefaultConsentTimeout)) + " s");
        return kDefaultConsentTimeout;
    }
    return static_cast<float>(seconds);
}

void SkipVideo::Start() {
    if (skipButton)
        skipButton->gameObject()->SetActive(false);
}

void SkipVideo::OnEnable() {
    engine::Log::Info("Intro video start ---------------------------");
    GameManager* manager = GameManager::Instance();
    // Offline, or without a game manager, the consent event is not subscribed to, and the fixed
    // countdown takes its place.
    if (!manager || !manager->IsNetworkReachable()) {
        waitHandle_ = StartRoutine(Countdown());
        return;
    }
    consentToken_ = AdsHandler::OnConsentStatusSet().Add(this, [this] {
        // The timeout is stopped once consent arrives. The handle is still empty if the event
        // comes before the wait below has started.
        if (waitHandle_)
            StopRoutine(waitHandle_);
        waitHandle_ = {};
        NextLevel();
    });
    subscribed_ = true;
    if (manager->InternetRequest)
        manager->InternetRequest->SetActive(false);
    // The ad module raises the event once its flow is over; should it never come, the child still
    // gets past the intro.
    waitHandle_ = StartRoutine(ConsentWait(ConsentTimeout()));
}

// The offline path never subscribes, so the flag keeps an unset token from being removed.
void SkipVideo::OnDisable() {
    if (subscribed_)
        AdsHandler::OnConsentStatusSet().Remove(consentToken_);
    subscribed_ = false;
}

engine::Routine SkipVideo::Countdown() {
    for (int counter = 5; counter > 0; --counter) {
        engine::Log::Info(std::to_string(counter) + " : Time to Wait ---------------------------- ");
        co_await engine::WaitSeconds{1.0f};
    }
    engine::Log::Info("Skip Level -------------------------- ");
    NextLevel();
}

engine::Routine SkipVideo::ConsentWait(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // If the load is already running, the timeout has nothing left to do and must not log that
    // consent failed to settle.
    if (loading_)
        co_return;
    engine::Log::Warning("SkipVideo: consent did not settle within " + std::to_string(static_cast<int>(seconds)) +
                         " s; going on without it");
    NextLevel();
}

void SkipVideo::NextLevel() {
    if (loading_)
        return;
    // Set before the routine starts and not cleared again, so one component starts this load at
    // most once, whichever wait ends first.
    loading_ = true;
    loadHandle_ = StartRoutine(LoadNext());
}

engine::Routine SkipVideo::LoadNext() {
    engine::Log::Info("MoreAppsScenesNew--------------------------------");
    // The history is replaced before the load begins, so the next scene finds only the home screen
    // in it.
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStack(std::vector<std::string>{"HomeScreen"});
    engine::SceneManager* scenes = engine::SceneManager::Current();
    std::shared_ptr<engine::AsyncOperation> load =
        scenes ? scenes->LoadSceneAsync(kNextScene, engine::LoadSceneMode::Single) : nullptr;
    if (loadingPanel)
        loadingPanel->SetActive(true);
    // Without a scene manager there is no operation to wait for; the loop is skipped and the panel
    // is hidden again at once.
    while (load && !load->isDone())
        co_await engine::NextFrame{};
    if (loadingPanel)
        loadingPanel->SetActive(false);
}

// The caption is set while the button is still hidden by Start, so it already has its text when it
// appears four seconds later.
engine::Routine SkipVideo::ShowSkipButton() {
    if (skipButton) {
        if (auto* caption = skipButton->GetComponentInChildren<engine::Text>(true))
            caption->text = PluginManager::Text("skip", "Skip");
    }
    co_await engine::WaitSeconds{4.0f};
    if (skipButton)
        skipButton->gameObject()->SetActive(true);
}

// Ends at once if the age is already recorded. Otherwise it shows the screen and waits until no
// screen is current; it only reads the setting and leaves writing it to others.
engine::Routine SkipVideo::AskAgeGroup() {
    engine::Engine* running = engine::Engine::Current();
    if (!running || running->settings().GetInt(kUserAgeDefinedKey, 0) != 0)
        co_return;
    if (UIScreen* screen = ScreenManager::LoadScreen(kAgeGroupScreen)) {
        ScreenManager::SetScreen(screen);
        while (ScreenManager::CurrentScreen())
            co_await engine::NextFrame{};
    }
}

// Picks the scene by its place, where index 1 is the second scene, and leaves the history alone,
// unlike LoadNext. A build with one scene gives an empty name and no load.
engine::Routine SkipVideo::LoadBuildIndexOne() {
    const std::string next = SceneAtBuildIndex(1);
    engine::SceneManager* scenes = engine::SceneManager::Current();
    std::shared_ptr<engine::AsyncOperation> load =
        (scenes && !next.empty()) ? scenes->LoadSceneAsync(next, engine::LoadSceneMode::Single) : nullptr;
    if (loadingPanel)
        loadingPanel->SetActive(true);
    while (load && !load->isDone())
        co_await engine::NextFrame{};
    if (loadingPanel)
        loadingPanel->SetActive(false);
}

// Goes through GameManager with no configuration node instead of calling the scene manager, and
// does not wait for the load to finish.
engine::Routine SkipVideo::LoadTutorialScene() {
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStack(std::vector<std::string>{kNextScene});
    GameManager::LoadScene(kNextScene, nullptr);
    co_return;
}

} // namespace wobo
