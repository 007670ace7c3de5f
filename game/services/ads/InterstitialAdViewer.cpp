/*
 * Keeps an interstitial ready by moving adLoadState through loading, loaded, showing and back.
 * Requests to load set Loading at once and hand over to LoadRoutine, which waits, drops the old ad
 * and asks the network for a new one. OnAdLoaded either stores the ad and attaches its handlers or
 * schedules another attempt. Once shown, the ad's close and failure events start the next load, so
 * the state must be right before each load call, as the guards there read it.
 */
#include "game/services/ads/InterstitialAdViewer.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "game/core/util/ComponentExtensions.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/AdsPreferencesSO.h"
#include "sdk/ServicesConfig.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/MobileAds.h"

namespace wobo {

namespace {
constexpr float kStandardDelay = 2.0f;
constexpr float kDelayAfterClose = 5.0f;
} // namespace

void InterstitialAdViewer::Awake() {
    if (InterstitialAdViewer* existing = Instance(); existing && existing != this) {
        // Set before the object is destroyed, so that load calls still reaching this viewer do
        // nothing and OnDestroy knows it never became the instance.
        removed_ = true;
        engine::Destroy(gameObject());
        return;
    }
    SingletonComponent::Awake();
    // Under the ad handler it is kept with it; alone it keeps itself.
    if (!transform()->parent())
        engine::DontDestroyOnLoad(gameObject());
}

void InterstitialAdViewer::OnDestroy() {
    ForgetAd();
    // A duplicate that removed itself must not take the serving viewer's instance with it.
    if (!removed_)
        SingletonComponent::OnDestroy();
}

void InterstitialAdViewer::StartLoadingAd() {
    if (removed_)
        return;
    ComponentExtensions::WaitUntilAndInvoke(
        this, [] { return AdsHandler::Instance() && AdsHandler::Instance()->IsInitialized; },
        [self = engine::Ref<InterstitialAdViewer>(this)] {
            if (self)
                self->LoadInterstitialAd();
        });
}

void InterstitialAdViewer::LoadInterstitialAd() {
    if (removed_ || adLoadState == AdLoadState::Loading || !AdsHandler::IsNetworkReachable())
        return;
    engine::Log::Info("Loading the interstitial ad.");
    // Set before the delay begins, not when the request goes out, so a second call during the wait
    // is turned away. A Loaded state is accepted here, unlike in the overload with a delay, and
    // LoadRoutine then replaces the held ad.
    adLoadState = AdLoadState::Loading;
    StartRoutine(LoadRoutine(kStandardDelay));
}

void InterstitialAdViewer::LoadInterstitialAd(float delay) {
    // The negative test is how retries end: kNoRetry arrives here as the delay, and the state
    // stays Failed until a show request or a direct load starts again.
    if (removed_ || adLoadState == AdLoadState::Loading || adLoadState == AdLoadState::Loaded || delay < 0.0f)
        return;
    engine::Log::Info("Loading the interstitial ad.");
    adLoadState = AdLoadState::Loading;
    StartRoutine(LoadRoutine(delay));
}

std::string InterstitialAdViewer::UnitToRequest() const {
    AdsHandler* handler = AdsHandler::Instance();
    std::shared_ptr<AdsPreferencesSO> preferences = handler ? handler->adData.Get() : nullptr;
    if (preferences && preferences->useTestAds)
        return sdk::MobileAds::TestUnit(sdk::AdFormat::Interstitial);
    if (!adData.AdID().empty())
        return adData.AdID();
    // An entry without an id of its own asks for the unit the services settings name.
    return sdk::ServicesConfig::Get().String("ads.units.interstitial");
}

engine::Routine InterstitialAdViewer::LoadRoutine(float delay) {
    co_await engine::WaitSeconds{delay};
    // The old ad is dropped after the wait, so an ad that has just closed is not destroyed from
    // inside its own close event. The unit is also chosen now, so data set during the wait still
    // counts.
    ForgetAd();
    requestedUnit_ = UnitToRequest();
    sdk::InterstitialAd::Load(requestedUnit_, sdk::AdRequest{},
                              [self = engine::Ref<InterstitialAdViewer>(this)](std::shared_ptr<sdk::InterstitialAd> ad,
                                                                               std::optional<sdk::LoadAdError> error) {
                                  if (self) {
                                      self->OnAdLoaded(std::move(ad), error);
                                  } else if (ad) {
                                      // The viewer went away while the request was running; nobody
                                      // else here would take the ad, so it is destroyed.
                                      ad->Destroy();
                                  }
                              });
}

void InterstitialAdViewer::OnAdLoaded(std::shared_ptr<sdk::InterstitialAd> ad,
                                      const std::optional<sdk::LoadAdError>& error) {
    if (!ad || error) {
        // Loading must be left before the retry call, which refuses to run in that state, and the
        // counter must be raised first because the delay is computed from it.
        adLoadState = AdLoadState::Failed;
        ++adFailedRetryCounter;
        engine::Log::Error("Interstitial ad failed to load an ad with error : " +
                           (error ? error->ToString() : std::string("no ad")));
        LoadInterstitialAd(GetDelayForReloadingAfterFail());
        return;
    }
    adLoadState = AdLoadState::Loaded;
    adFailedRetryCounter = 0;
    engine::Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
    interstitialAd_ = std::move(ad);
    // Both functions add handlers to the close and open-failure events: the first reports them,
    // the second changes state and reloads.
    RegisterEventHandlers(*interstitialAd_);
    RegisterReloadHandlers(*interstitialAd_);
}

void InterstitialAdViewer::RegisterEventHandlers(sdk::InterstitialAd& ad) {
    ad.OnAdPaid.Add(this, [](sdk::AdValue value) {
        engine::Log::Info("Interstitial ad paid " + std::to_string(value.Value()) + " " + value.currencyCode + ".");
    });
    ad.OnAdImpressionRecorded.Add(this, [] { engine::Log::Info("Interstitial ad recorded an impression."); });
    ad.OnAdClicked.Add(this, [] { engine::Log::Info("Interstitial ad was clicked."); });
    ad.OnAdFullScreenContentOpened.Add(this, [] {
        AdsHandler::AdShowEvent().Raise();
        engine::Log::Info("Interstitial ad full screen content opened.");
    });
    ad.OnAdFullScreenContentClosed.Add(this, [] {
        AdsHandler::AdCloseEvent().Raise();
        engine::Log::Info("Interstitial ad full screen content closed.");
    });
    ad.OnAdFullScreenContentFailed.Add(this, [](sdk::AdError error) {
        engine::Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
    });
}

void InterstitialAdViewer::RegisterReloadHandlers(sdk::InterstitialAd& ad) {
    ad.OnAdFullScreenContentClosed.Add(this, [this] {
        adLoadState = AdLoadState::None;
        engine::Log::Info("Interstitial Ad full screen content closed.");
        // This sets Loading immediately though the request goes out later, so a show request in
        // between returns false.
        LoadInterstitialAd(kDelayAfterClose);
    });
    ad.OnAdFullScreenContentFailed.Add(this, [this](sdk::AdError error) { OnFailedToOpen(error); });
}

void InterstitialAdViewer::OnFailedToOpen(const sdk::AdError& error) {
    adLoadState = AdLoadState::Failed;
    // Load and open failures share this counter. A successful load has reset it to 0, so the first
    // failure to open counts as 1 and waits 20 s with the default delay.
    ++adFailedRetryCounter;
    engine::Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
    LoadInterstitialAd(GetDelayForReloadingAfterFail());
}

bool InterstitialAdViewer::ShowInterstitialAd() {
    engine::Log::Info("Inside ShowInterstitialAd");
    switch (adLoadState) {
    case AdLoadState::None:
    case AdLoadState::Failed:
        engine::Log::Warning("Interstitial ad is not loaded yet. Loading Now!!");
        // A show request also revives a viewer whose retries have run out. The counter is not
        // reset here, so another failure stops it again, while a success sets it to 0.
        LoadInterstitialAd();
        return false;
    case AdLoadState::Loading:
        engine::Log::Warning("Interstitial ad is not ready yet.");
        return false;
    default:
        break;
    }
    if (interstitialAd_ && interstitialAd_->CanShowAd()) {
        engine::Log::Info("Showing interstitial ad.");
        // The state changes before Show, so a failure reported from within that call is not
        // overwritten with Showing. The true returned below means that Show was called, not that
        // the ad has opened.
        adLoadState = AdLoadState::Showing;
        interstitialAd_->Show();
        return true;
    }
    engine::Log::Warning("Interstitial ad is not ready yet.");
    // A held ad the network will no longer show (expired) would stay Loaded for good: load a fresh one.
    if (adLoadState == AdLoadState::Loaded) {
        ForgetAd();
        // If the device is offline, the load below returns without touching the state; None then
        // lets the next show request try again. A viewer in Showing skips this block, so an ad on
        // screen is not destroyed.
        adLoadState = AdLoadState::None;
        LoadInterstitialAd();
    }
    return false;
}

float InterstitialAdViewer::GetDelayForReloadingAfterFail() const {
    // With the default delay of 10, failures 1 to 5 give 20, 40, 60, 80 and 100 s; the sixth gives
    // kNoRetry.
    if (adFailedRetryCounter > 5)
        return kNoRetry;
    return adFailedRetryDelay * static_cast<float>(adFailedRetryCounter) * 2.0f;
}

// Leaves adLoadState alone, so callers set the state that fits. Calling it with no ad held does
// nothing.
void InterstitialAdViewer::ForgetAd() {
    if (interstitialAd_)
        interstitialAd_->Destroy();
    interstitialAd_.reset();
}

} // namespace wobo
