/*
 * Runs the start-up of the ads and then serves requests for them by placement. Once a handler owns
 * the static instance and has started, it tests the network, waits a set delay, and then creates
 * the viewers and settles consent side by side; without a network it first waits for one. Consent
 * outcomes end in LoadHomeScreen, which starts an ad SDK if allowed and raises the consent event.
 * ShowAdsForRussia switches loading, readiness and showing between one mediation viewer and the
 * viewers kept per placement.
 */
#include "game/services/ads/AdsHandler.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/core/audio/SoundManager.h"
#include "game/services/ads/BannerAdViewer.h"
#include "game/services/ads/InterstitialAdViewer.h"
#include "game/services/ads/MediationAdViewer.h"
#include "game/services/ads/RewardedAdViewer.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/plugin/PluginManager.h"
#include "sdk/ServicesConfig.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/consent/ConsentForm.h"
#include "sdk/consent/ConsentInformation.h"
#include "sdk/mediation/MediationAds.h"

namespace wobo {

namespace {
// The events are function statics made on first use, so callers may subscribe before a handler
// exists. Index 0 is consent, 1 an ad shown, 2 an ad closed; an index above 2 would run past the
// array.
engine::Event<>& StaticEvent(int which) {
    static engine::Event<> events[3];
    engine::Statics::Register(&events[which], [which] { events[which].Clear(); });
    return events[which];
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// A positive number of seconds from the services settings; anything else is logged and gives the fallback.
float SecondsSetting(const std::string& key, float fallback) {
    const engine::Json& value = sdk::ServicesConfig::Get().Value(key);
    // Null is the one case that falls back without a log line. A text such as "5", a zero or -1 is
    // warned about, and the warning cuts the fallback to whole seconds: 2.5 is logged as 2 but
    // still returned as 2.5.
    if (value.is_null())
        return fallback;
    if (!value.is_number() || value.get<double>() <= 0.0) {
        engine::Log::Warning("Services setting \"" + key + "\" is not a positive number of seconds; " +
                             std::to_string(static_cast<int>(fallback)) + " s is used");
        return fallback;
    }
    return static_cast<float>(value.get<double>());
}

const char* kAdStartLine = "Consent settled: starting the ads.";
} // namespace

engine::Event<>& AdsHandler::OnConsentStatusSet() {
    return StaticEvent(0);
}
engine::Event<>& AdsHandler::AdShowEvent() {
    return StaticEvent(1);
}
engine::Event<>& AdsHandler::AdCloseEvent() {
    return StaticEvent(2);
}

void AdsHandler::Awake() {
    if (selfInitialize)
        Initialize();
}

// Claims the static instance for the first handler that gets here. A repeated call on the owner
// does nothing, while a second handler destroys its own game object and leaves the owner in place.
void AdsHandler::Initialize() {
    AdsHandler* existing = Instance();
    if (existing == this)
        return;
    if (existing) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::Statics::Register(&instance_, [] { instance_.Reset(); });
    engine::DontDestroyOnLoad(gameObject());
    sdk::MobileAds::RaiseAdEventsOnMainThread(true);
    // The sound manager sits below the services and follows these events once handed them.
    SoundManager::SetAdEvents(&AdShowEvent(), &AdCloseEvent());
    // Told to initialise after its start, it begins the flow now.
    if (started_)
        StartFlow();
}

void AdsHandler::OnDestroy() {
    if (networkTestRequest_ != 0)
        if (engine::Engine* running = engine::Engine::Current())
            running->web().Cancel(networkTestRequest_);
    // A duplicate destroyed by Initialize must not clear the reference to the owner.
    if (instance_.Get() == this)
        instance_.Reset();
}

void AdsHandler::Start() {
    // Remembered so that Initialize, when called after Start, knows to begin the flow itself. When
    // Initialize ran first, from Awake, the check below begins it instead.
    started_ = true;
    // A handler that does not initialise itself waits here until it is told to.
    if (Instance() == this)
        StartFlow();
}

void AdsHandler::StartFlow() {
    // Start and a late Initialize can both lead here; the flag keeps the network test and the
    // delay from running twice.
    if (flowStarted_)
        return;
    flowStarted_ = true;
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

// Starts the test and returns without waiting for it; the outcome arrives in the callback as
// hasInternet and networkTestDone_, which DelayRoutine reads later.
engine::Routine AdsHandler::CheckInternetConnection() {
    const std::string url = sdk::ServicesConfig::Get().String("ads.networkTestUrl");
    engine::Engine* running = engine::Engine::Current();
    // With nothing to ask, the test is marked as done and failed, which sends DelayRoutine to the
    // wait for a network.
    if (url.empty() || !running) {
        engine::Log::Warning("Services setting \"ads.networkTestUrl\" is missing; the start-up counts as offline");
        hasInternet = false;
        networkTestDone_ = true;
        engine::Log::Info(" ********************  Internet is not reachable");
        co_return;
    }
    networkTestRequest_ = running->web().Get(
        url,
        [self = engine::Ref<AdsHandler>(this)](const engine::WebResponse& response) {
            if (!self)
                return;
            self->networkTestRequest_ = 0;
            self->hasInternet = response.ok;
            self->networkTestDone_ = true;
            engine::Log::Info(response.ok ? " ******************** Internet is reachable"
                                          : " ********************  Internet is not reachable");
        },
        SecondsSetting("ads.networkTestTimeout", 3.0f));
    co_return;
}

// Gives the network test a set time, then chooses the path. The delay caps the test whatever its
// own timeout: with a timeout of 10 s and a delay of 3 s, an unanswered request is cancelled at
// about 3 s and the start-up goes on as offline.
engine::Routine AdsHandler::DelayRoutine(float seconds) {
    co_await engine::WaitSeconds{seconds};
    std::shared_ptr<AdsPreferencesSO> preferences = adData.Get();
    engine::Log::Info((preferences ? preferences->name() : std::string("(no ads preferences)")) +
                      " : Ads preferences in use --------------------------------------------- ");
    // A test that has not answered by now counts as offline, and its late answer is not wanted.
    if (!networkTestDone_ && networkTestRequest_ != 0) {
        if (engine::Engine* running = engine::Engine::Current())
            running->web().Cancel(networkTestRequest_);
        networkTestRequest_ = 0;
    }
    if (hasInternet && networkTestDone_) {
        StartRoutine(CreateAdViewers());
        StartRoutine(CheckConsentUpdate());
    } else {
        StartRoutine(WaitForInternetThenContinueChecking());
    }
    const int height = engine::Screen::height();
    engine::Camera* cam = engine::Camera::main();
    // orthographicSize is half the height of the view, so doubling it gives the whole. For a
    // screen 1500 pixels high and a size of 5 the result is 150 / 1500 * 2 * 5 = 1 unit. Without a
    // screen height or a main camera the member keeps its earlier value.
    if (height > 0 && cam)
        defaultBannerHeightInUnits = 150.0f / static_cast<float>(height) * 2.0f * cam->orthographicSize;
}

// Waits a frame at a time until remote configuration is initialised and, with registryToo, the
// registry is ready as well. Running out of time is only logged, so callers go on either way and
// must cope with a missing registry. With a limit of 10 s begun at time 4, it ends on the first
// frame at 14 or later.
engine::Routine AdsHandler::WaitForRemoteConfig(bool registryToo) {
    auto ready = [registryToo] {
        PluginManager* registry = PluginManager::Instance();
        return registry && registry->IsRemoteConfigInitialised && (!registryToo || registry->IsReady);
    };
    const float limit = SecondsSetting("ads.remoteConfigWaitSeconds", kRemoteConfigWaitSeconds);
    const float start = engine::Time::time();
    // Remote configuration is ready only after a fetch that worked; without one the defaults stand.
    while (!ready()) {
        if (engine::Time::time() - start >= limit) {
            engine::Log::Warning("Remote configuration not ready after " + std::to_string(static_cast<int>(limit)) +
                                 " s; the ads continue with its defaults");
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// The country is read only after the wait for remote configuration. A Russian country skips the
// consent request and goes straight to starting the ads.
engine::Routine AdsHandler::CheckConsentUpdate() {
    co_await WaitForRemoteConfig(false);
    PluginManager* registry = PluginManager::Instance();
    engine::Log::Info(std::string("Is Remote Config Initialised :") +
                      TrueFalse(registry && registry->IsRemoteConfigInitialised));
    engine::Log::Info(std::string("Is Country Russia :") + TrueFalse(IsCountryRussia()));
    if (IsCountryRussia())
        LoadHomeScreen(true);
    else
        CheckConsentStatus();
}

void AdsHandler::CheckConsentStatus() {
    sdk::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.consentDebugSettings.debugGeography = sdk::DebugGeography::EEA;
    sdk::ConsentInformation::Update(parameters,
                                    [self = engine::Ref<AdsHandler>(this)](std::optional<sdk::FormError> error) {
                                        if (self)
                                            self->OnConsentInfoUpdated(error);
                                    });
}

// Turns the consent status into one LoadHomeScreen call, made here or, when a form must be shown,
// by the form's callbacks. Ads start only for Obtained and NotRequired; an error, Unknown or a
// required form that is not available raises the event without them.
void AdsHandler::OnConsentInfoUpdated(const std::optional<sdk::FormError>& error) {
    if (error) {
        LoadHomeScreen(false);
        engine::Log::Error(error->ToString());
        return;
    }
    switch (sdk::ConsentInformation::GetConsentStatus()) {
    case sdk::ConsentStatus::Obtained:
    case sdk::ConsentStatus::NotRequired:
        engine::Log::Info(kAdStartLine);
        LoadHomeScreen(true);
        return;
    case sdk::ConsentStatus::Required:
        if (sdk::ConsentInformation::IsConsentFormAvailable()) {
            engine::Log::Info("Show popup");
            LoadConsentForm();
        } else {
            LoadHomeScreen(false);
        }
        return;
    case sdk::ConsentStatus::Unknown:
        engine::Log::Info("NoNetWork");
        LoadHomeScreen(false);
        return;
    }
}

void AdsHandler::LoadConsentForm() {
    sdk::ConsentForm::Load([self = engine::Ref<AdsHandler>(this)](std::shared_ptr<sdk::ConsentForm> form,
                                                                  std::optional<sdk::FormError> error) {
        if (self)
            self->OnLoadConsentForm(std::move(form), error);
    });
}

void AdsHandler::OnLoadConsentForm(std::shared_ptr<sdk::ConsentForm> form, const std::optional<sdk::FormError>& error) {
    if (error || !form) {
        // A missing form that came without an error is turned into an internal error, so both
        // failures are logged the same way.
        const sdk::FormError e = error.value_or(sdk::FormError{sdk::FormErrorCode::kInternal, "no form"});
        engine::Log::Error(e.ToString() + "error code " + std::to_string(e.errorCode) + "-------error message " +
                           e.message);
        LoadHomeScreen(false);
        return;
    }
    // Kept in a member so that this reference to the form outlasts the callback while the form is
    // on screen.
    consentForm_ = std::move(form);
    if (sdk::ConsentInformation::GetConsentStatus() != sdk::ConsentStatus::Required) {
        LoadHomeScreen(false);
        return;
    }
    consentForm_->Show([self = engine::Ref<AdsHandler>(this)](std::optional<sdk::FormError> dismissError) {
        if (self)
            self->OnShowForm(dismissError);
    });
}

// Closing the form is not itself consent: CanRequestAds decides whether the ads start.
void AdsHandler::OnShowForm(const std::optional<sdk::FormError>& error) {
    if (error) {
        LoadHomeScreen(false);
        engine::Log::Error(error->ToString());
        return;
    }
    if (sdk::ConsentInformation::CanRequestAds()) {
        engine::Log::Info(kAdStartLine);
        LoadHomeScreen(true);
        return;
    }
    LoadHomeScreen(false);
}

// Raises the consent event without ads at once, so nothing has to wait for the network, then waits
// for as long as it stays away. Once it is back, analytics is initialised again, the ads are
// started and the viewers are created.
engine::Routine AdsHandler::WaitForInternetThenContinueChecking() {
    LoadHomeScreen(false);
    // Polled quietly each frame: a warning per frame would bury the log of an offline run.
    while (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        co_await engine::NextFrame{};
    if (PluginManager* registry = PluginManager::Instance())
        if (AnalyticsManager* analytics = registry->GetAnalyticsManager())
            StartRoutine(analytics->ReInit());
    // The event was already raised by the first LoadHomeScreen above. Clearing it before the
    // second call keeps those listeners from being told again.
    OnConsentStatusSet().Clear();
    LoadHomeScreen(true);
    StartRoutine(CreateAdViewers());
}

// Initialises first and raises afterwards, so on the mediation path with an app key IsInitialized
// is already set when listeners run. On the other path only the SDK's callback sets it, so
// listeners must not count on it.
void AdsHandler::LoadHomeScreen(bool withAds) {
    if (withAds)
        InitializeAd();
    OnConsentStatusSet().Raise();
}

void AdsHandler::InitializeAd() {
    // One call starts one SDK, never both. An empty app key ends the mediation path with
    // IsInitialized unchanged.
    if (ShowAdsForRussia()) {
        if (mediationAppKey.empty()) {
            engine::Log::Error("App key is should not be null");
            return;
        }
        sdk::MediationAds::ValidateIntegration();
        sdk::MediationAds::Init(mediationAppKey);
        engine::Log::Info("Consent not asked: starting the mediation ads.");
        // Not waiting for the network's own start event: its loads answer once it is up.
        IsInitialized = true;
        return;
    }
    // The child-directed tag is set before Initialize so that it is in place when the SDK starts.
    if (isChildDirected) {
        sdk::RequestConfiguration configuration;
        configuration.tagForChildDirectedTreatment = true;
        sdk::MobileAds::SetRequestConfiguration(configuration);
    }
    sdk::MobileAds::Initialize([self = engine::Ref<AdsHandler>(this)](const sdk::InitializationStatus& status) {
        for (const auto& [name, adapter] : status.adapters) {
            if (adapter.initializationState == sdk::AdapterStatus::State::NotReady)
                engine::Log::Info("Adapter: " + name + " not ready.");
            else
                engine::Log::Info("Adapter: " + name + " is initialized.");
        }
        if (self)
            self->IsInitialized = true;
    });
}

// Builds the viewers as children of the handler, once the registry is ready or the wait for it has
// run out. The mediation path makes one rewarded viewer, which also shows interstitials, and a
// placeholder; the other path goes through the ad units in the preferences.
engine::Routine AdsHandler::CreateAdViewers() {
    co_await engine::NextFrame{};
    co_await WaitForRemoteConfig(true);
    if (ShowAdsForRussia()) {
        engine::GameObject* mediationObject =
            engine::GameObject::CreateChild("Mediation_RewardedAdViewer", transform());
        auto* mediation = mediationObject->AddComponent<MediationAdViewer>();
        mediation->StartLoadingAd();
        rewardedAdViewers.try_emplace(AdPlacements::Mediation, mediation);
        mediationAdViewer = mediation;
        // The placeholder whose state callers watch while a mediation interstitial is up; it never loads.
        engine::GameObject* child = engine::GameObject::CreateChild("Mediation_InterstitialAdViewer", transform());
        auto* placeholder = child->AddComponent<InterstitialAdViewer>();
        if (!placeholder->removedItself())
            interstitialAdViewers.try_emplace(AdPlacements::Mediation, placeholder);
        engine::Log::Info("Ads Loading ------------------------------------------- ");
        co_return;
    }
    std::shared_ptr<AdsPreferencesSO> preferences = adData.Get();
    if (!preferences)
        engine::Log::Warning("AdsHandler: no ads preferences; no ad viewer is made");
    // The conditional yields a copy of the list, or an empty one without preferences, so the loop
    // needs no null check of its own.
    for (const AdInfo& entry : preferences ? preferences->interstitialAdData : std::vector<AdInfo>{}) {
        engine::GameObject* child = engine::GameObject::CreateChild("InterstitialAdViewer", transform());
        auto* viewer = child->AddComponent<InterstitialAdViewer>();
        // A viewer that found another serving has removed itself: it is neither kept nor called.
        if (viewer->removedItself())
            continue;
        interstitialAdViewers.try_emplace(entry.placementName, viewer);
        viewer->SetData(entry);
        if (entry.loadAtStart)
            viewer->StartLoadingAd();
    }
    for (const AdInfo& entry : preferences ? preferences->rewardedAdData : std::vector<AdInfo>{}) {
        engine::GameObject* child = engine::GameObject::CreateChild(
            "RewardedAdViewer(" + PlacementName(entry.placementName) + ")", transform());
        auto* viewer = child->AddComponent<RewardedAdViewer>();
        viewer->SetData(entry);
        if (entry.loadAtStart)
            viewer->StartLoadingAd();
        rewardedAdViewers.try_emplace(entry.placementName, viewer);
    }
    engine::Log::Info("Ads Loading ------------------------------------------- ");
}

// Finds a live viewer and drops the entry of a dead one, so null covers both never made and
// already gone. The destroyed flags are tested besides the Ref, so a viewer already marked as
// destroyed is not handed out.
InterstitialAdViewer* AdsHandler::FindInterstitialViewer(AdPlacements placement) {
    auto found = interstitialAdViewers.find(placement);
    if (found == interstitialAdViewers.end())
        return nullptr;
    InterstitialAdViewer* viewer = found->second.Get();
    if (!viewer || viewer->removedItself() || viewer->IsDestroyed() || viewer->gameObject()->IsDestroyed()) {
        interstitialAdViewers.erase(found);
        return nullptr;
    }
    return viewer;
}

RewardedAdViewer* AdsHandler::FindRewardedViewer(AdPlacements placement) {
    auto found = rewardedAdViewers.find(placement);
    if (found == rewardedAdViewers.end())
        return nullptr;
    RewardedAdViewer* viewer = found->second.Get();
    if (!viewer || viewer->IsDestroyed() || viewer->gameObject()->IsDestroyed()) {
        rewardedAdViewers.erase(found);
        return nullptr;
    }
    return viewer;
}

// Being const, this lookup leaves the entry of a destroyed banner in the map;
// RegisterBannerAdViewer can overwrite it later.
BannerAdViewer* AdsHandler::FindBannerViewer(AdPlacements placement) const {
    auto found = bannerAdViewers.find(placement);
    if (found == bannerAdViewers.end())
        return nullptr;
    BannerAdViewer* viewer = found->second.Get();
    return viewer && !viewer->IsDestroyed() ? viewer : nullptr;
}

MediationAdViewer* AdsHandler::Mediation() const {
    if (!ShowAdsForRussia())
        return nullptr;
    MediationAdViewer* viewer = mediationAdViewer.Get();
    return viewer && !viewer->IsDestroyed() ? viewer : nullptr;
}

// On the mediation path the requested placement gives way to the placeholder's key. The viewer can
// be set even when the result is false, so callers must test the return value as well.
bool AdsHandler::ShowInterstitialAd(AdPlacements placement, InterstitialAdViewer*& viewer) {
    viewer = nullptr;
    const bool secondPath = ShowAdsForRussia();
    if (secondPath)
        placement = AdPlacements::Mediation;
    InterstitialAdViewer* found = FindInterstitialViewer(placement);
    if (!found)
        return false;
    viewer = found;
    if (!secondPath)
        return found->ShowInterstitialAd();
    MediationAdViewer* mediation = Mediation();
    if (!mediation)
        return false;
    if (!mediation->IsInterstitialAdReady())
        return false;
    // The placeholder is marked as showing before the ad starts and is closed by the callback, so
    // a caller polling its state sees one span from show to close.
    found->SetStateToShowing();
    mediation->ShowInterstitialAd([placeholder = engine::Ref<InterstitialAdViewer>(found)] {
        if (placeholder)
            placeholder->AdCloseEvent();
    });
    return true;
}

bool AdsHandler::ShowInterstitialAd(InterstitialAdViewer*& viewer) {
    viewer = FindInterstitialViewer(AdPlacements::Default);
    return viewer && viewer->ShowInterstitialAd();
}

bool AdsHandler::IsInterstitialAdReady(AdPlacements placement) {
    if (ShowAdsForRussia()) {
        MediationAdViewer* mediation = Mediation();
        return mediation && mediation->IsInterstitialAdReady();
    }
    InterstitialAdViewer* viewer = FindInterstitialViewer(placement);
    return viewer && viewer->IsAdLoaded();
}

void AdsHandler::LoadInterstitialAd(AdPlacements placement) {
    if (ShowAdsForRussia()) {
        if (MediationAdViewer* mediation = Mediation())
            mediation->LoadInterstitialAd();
        return;
    }
    if (InterstitialAdViewer* viewer = FindInterstitialViewer(placement))
        viewer->LoadInterstitialAd();
}

bool AdsHandler::IsRewardedAdReady(AdPlacements placement) {
    if (ShowAdsForRussia()) {
        MediationAdViewer* mediation = Mediation();
        return mediation && mediation->IsRewardAdReady();
    }
    RewardedAdViewer* viewer = FindRewardedViewer(placement);
    return viewer && viewer->IsAdLoaded();
}

void AdsHandler::LoadRewardedAd(AdPlacements placement) {
    if (ShowAdsForRussia()) {
        if (MediationAdViewer* mediation = Mediation())
            mediation->LoadRewardedAd();
        return;
    }
    if (RewardedAdViewer* viewer = FindRewardedViewer(placement))
        viewer->StartLoadingAd();
}

bool AdsHandler::ShowRewardedAd(AdPlacements placement, RewardedAdViewer*& viewer) {
    viewer = nullptr;
    if (ShowAdsForRussia()) {
        MediationAdViewer* mediation = Mediation();
        // The mediation viewer is itself a rewarded viewer, so callers get it through the same out
        // parameter, null when it does not exist.
        viewer = mediation;
        return mediation && mediation->ShowRewardedAd();
    }
    viewer = FindRewardedViewer(placement);
    return viewer && viewer->ShowRewardedAd();
}

// The first live viewer keeps a placement: a later one is ignored until that viewer has been
// destroyed.
void AdsHandler::RegisterBannerAdViewer(AdPlacements placement, BannerAdViewer* viewer) {
    if (!viewer)
        return;
    if (FindBannerViewer(placement))
        return;
    bannerAdViewers[placement] = viewer;
}

void AdsHandler::LoadBannerAd(AdPlacements placement) {
    if (BannerAdViewer* viewer = FindBannerViewer(placement))
        viewer->LoadBannerAd();
}

void AdsHandler::DestroyBannerAd(AdPlacements placement) {
    if (BannerAdViewer* viewer = FindBannerViewer(placement))
        viewer->DestroyAd();
}

void AdsHandler::ShowBannerAd(AdPlacements) {}
void AdsHandler::HideBannerAd(AdPlacements) {}

// A loaded banner that reports a height other than zero gives its own value; otherwise callers get
// the estimate worked out in DelayRoutine.
float AdsHandler::GetBannerHeightInUnits(AdPlacements placement) const {
    if (BannerAdViewer* viewer = FindBannerViewer(placement);
        viewer && viewer->IsAdLoaded() && viewer->BannerAdHeightInWorldUnits != 0.0f)
        return viewer->BannerAdHeightInWorldUnits;
    return defaultBannerHeightInUnits;
}

} // namespace wobo
