#include "game/services/ads/AdsHandler.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/core/audio/SoundManager.h"
#include "game/services/ads/InterstitialAdViewer.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/plugin/PluginManager.h"

namespace wobo {

namespace {
engine::Event<>& StaticEvent(int which) {
    static engine::Event<> events[3];
    engine::Statics::Register(&events[which], [which] { events[which].Clear(); });
    return events[which];
}
} // namespace

engine::Event<>& AdsHandler::OnConsentStatusSet() { return StaticEvent(0); }
engine::Event<>& AdsHandler::AdShowEvent() { return StaticEvent(1); }
engine::Event<>& AdsHandler::AdCloseEvent() { return StaticEvent(2); }

void AdsHandler::Awake() {
    if (selfInitialize)
        Initialize();
}

void AdsHandler::Initialize() {
    if (AdsHandler* existing = Instance(); existing && existing != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::Statics::Register(&instance_, [] { instance_.Reset(); });
    engine::DontDestroyOnLoad(gameObject());
    // The sound manager sits below the services and follows these events once handed them.
    SoundManager::SetAdEvents(&AdShowEvent(), &AdCloseEvent());
}

void AdsHandler::OnDestroy() {
    if (instance_.Get() == this)
        instance_.Reset();
}

void AdsHandler::Start() {
    if (Instance() != this)
        return;
    StartRoutine(CheckInternetConnection());
    StartRoutine(DelayRoutine(3.0f));
}

bool AdsHandler::IsCountryRussia() const {
    PluginManager* registry = PluginManager::Instance();
    return registry && registry->IsCountryRussia;
}

bool AdsHandler::IsNetworkReachable() {
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable)
        return true;
    engine::Log::Warning("No Internet Connection");
    return false;
}

engine::Routine AdsHandler::CheckInternetConnection() {
    // No network test is made yet: the start-up counts as offline, so no consent step runs.
    hasInternet = false;
    networkTestDone_ = true;
    engine::Log::Info(" ********************  Internet is not reachable");
    co_return;
}

engine::Routine AdsHandler::DelayRoutine(float seconds) {
    co_await engine::WaitSeconds{seconds};
    engine::Log::Info(std::string("AdsPreferences") + " : Ads preferences in use --------------------------------------------- ");
    if (hasInternet && networkTestDone_) {
        // The online consent flow needs the consent SDK; until it exists this settles without ads.
        LoadHomeScreen(false);
    } else {
        StartRoutine(WaitForInternetThenContinueChecking());
    }
    const int height = engine::Screen::height();
    engine::Camera* cam = engine::Camera::main();
    if (height > 0 && cam)
        defaultBannerHeightInUnits = 150.0f / static_cast<float>(height) * 2.0f * cam->orthographicSize;
}

engine::Routine AdsHandler::WaitForInternetThenContinueChecking() {
    LoadHomeScreen(false);
    // Polled quietly each frame: a warning per frame would bury the log of an offline run.
    while (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        co_await engine::NextFrame{};
    if (PluginManager* registry = PluginManager::Instance())
        if (AnalyticsManager* analytics = registry->GetAnalyticsManager())
            StartRoutine(analytics->ReInit());
    OnConsentStatusSet().Clear();
    LoadHomeScreen(true);
}

void AdsHandler::LoadHomeScreen(bool withAds) {
    if (withAds)
        InitializeAd();
    OnConsentStatusSet().Raise();
}

void AdsHandler::InitializeAd() {
    // No advertising SDK to start: IsInitialized stays false and no viewer ever loads.
    engine::Log::Info("Ads start-up skipped: no advertising SDK on this platform");
}

bool AdsHandler::ShowInterstitialAd(AdPlacements placement, InterstitialAdViewer*& viewer) {
    viewer = nullptr;
    if (ShowAdsForRussia())
        placement = AdPlacements::Mediation;
    auto found = interstitialAdViewers.find(placement);
    if (found == interstitialAdViewers.end() || !found->second)
        return false;
    viewer = found->second.Get();
    return viewer->ShowInterstitialAd();
}

bool AdsHandler::ShowInterstitialAd(InterstitialAdViewer*& viewer) {
    viewer = nullptr;
    auto found = interstitialAdViewers.find(AdPlacements::Default);
    if (found == interstitialAdViewers.end() || !found->second)
        return false;
    viewer = found->second.Get();
    return viewer->ShowInterstitialAd();
}

bool AdsHandler::IsInterstitialAdReady(AdPlacements placement) const {
    auto found = interstitialAdViewers.find(placement);
    return found != interstitialAdViewers.end() && found->second && found->second->IsAdLoaded();
}

void AdsHandler::LoadInterstitialAd(AdPlacements placement) {
    auto found = interstitialAdViewers.find(placement);
    if (found != interstitialAdViewers.end() && found->second)
        found->second->LoadInterstitialAd();
}

void AdsHandler::ShowBannerAd(AdPlacements) {}
void AdsHandler::HideBannerAd(AdPlacements) {}

float AdsHandler::GetBannerHeightInUnits(AdPlacements) const { return defaultBannerHeightInUnits; }

} // namespace wobo
