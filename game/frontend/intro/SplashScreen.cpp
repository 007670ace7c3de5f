/*
 * Moves the start-up on to the second scene of the build. SplashScreen waits for the consent
 * event, passes through StartVideo and EndReached, and loads with its panel showing;
 * SplashScreenLegacy only waits for a set delay. Both share LoadSecondScene, which may give no
 * operation at all.
 */
#include "game/frontend/intro/SplashScreen.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/frontend/intro/BuildIndex.h"
#include "game/services/ads/AdsHandler.h"

#include <algorithm>

namespace wobo {

namespace {

// The caller's name is used only in the warning. A null result means there is nothing to wait for,
// and LoadNext copes with it.
std::shared_ptr<engine::AsyncOperation> LoadSecondScene(const char* who) {
    const std::string next = SceneAtBuildIndex(1);
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (next.empty() || !scenes) {
        engine::Log::Warning(std::string(who) + ": the build has no second scene to go on to");
        return nullptr;
    }
    return scenes->LoadSceneAsync(next, engine::LoadSceneMode::Single);
}

} // namespace

void SplashScreen::OnEnable() {
    consentToken_ = AdsHandler::OnConsentStatusSet().Add(this, [this] { StartVideo(); });
    subscribed_ = true;
}

void SplashScreen::OnDisable() {
    if (subscribed_)
        AdsHandler::OnConsentStatusSet().Remove(consentToken_);
    subscribed_ = false;
}

void SplashScreen::LateUpdate() {
    if (exit)
        engine::Application::Quit();
}

void SplashScreen::StartVideo() {
    // The consent event may be raised more than once; a repeat must not restart the clip or the
    // load.
    if (playing_ || ended_)
        return;
    if (loadingPanel)
        loadingPanel->SetActive(false);
    playing_ = true;
    // A Single load removes the old scene's objects, and LoadNext runs on this one: it has to
    // survive the change to hide the panel afterwards.
    engine::DontDestroyOnLoad(gameObject());
    // Without a player the clip has nothing to show, so it ends where it starts.
    engine::Log::Info("SplashScreen: no video player in this build; the intro clip counts as ended");
    EndReached(vp.Get());
}

void SplashScreen::EndReached(engine::GameObject* /*player*/) {
    if (ended_)
        return;
    // Set before the routine starts, so a second end signal cannot request another load.
    ended_ = true;
    playing_ = false;
    engine::Log::Info("HomeSceneController");
    engine::Log::Info("Loading Intro Video");
    StartRoutine(LoadNext());
}

engine::Routine SplashScreen::LoadNext() {
    std::shared_ptr<engine::AsyncOperation> load = LoadSecondScene("SplashScreen");
    if (loadingPanel)
        loadingPanel->SetActive(true);
    while (load && !load->isDone())
        co_await engine::NextFrame{};
    if (loadingPanel)
        loadingPanel->SetActive(false);
    // Having been kept across the scene change, the object must be removed by hand. This also
    // happens when no load could be started.
    engine::Destroy(gameObject());
}

void SplashScreenLegacy::Start() {
    StartRoutine(Wait());
}

engine::Routine SplashScreenLegacy::Wait() {
    // A negative delay counts as zero: -2 goes on without a pause.
    co_await engine::WaitSeconds{std::max(0.0f, loadingDelay)};
    LoadSecondScene("SplashScreenLegacy");
}

} // namespace wobo
