/*
 * Drives the mediation network's rewarded video, interstitial and banner through static SDK calls
 * and learns the outcome from its events. StartLoadingAd waits for the ad handler, LoadAds checks
 * the network, and a routine one frame later requests the three formats. A closed rewarded video
 * or interstitial leads to a request for the next one, while failed interstitial and banner loads
 * share one delayed retry path, with a counter and a handle per format. The event handlers capture
 * the bare this pointer, so they have to be removed before the viewer is gone.
 */
#include "game/services/ads/MediationAdViewer.h"

#include "engine/base/Log.h"
#include "game/core/util/ComponentExtensions.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "sdk/mediation/MediationAds.h"

namespace wobo {

namespace {
using sdk::MediationAds;

// Subscribes handler to event and gives what removes it again.
template <typename E, typename F> std::function<void()> Listen(E& event, const engine::Object* owner, F handler) {
    const engine::EventToken token = event.Add(owner, std::move(handler));
    // The event is captured by reference and the token by value, so the event has to outlive the
    // returned function.
    return [&event, token] { event.Remove(token); };
}
} // namespace

void MediationAdViewer::OnEnable() {
    // Once for the viewer's life: a handler per enable would pay every reward and send every event
    // once more after each disable and enable.
    if (tokens_.empty())
        Subscribe();
}

void MediationAdViewer::OnDestroy() {
    // The subscriptions go first, so that no network event reaches the viewer while the base class
    // takes it down.
    Unsubscribe();
    RewardedAdViewer::OnDestroy();
}

void MediationAdViewer::Subscribe() {
    tokens_.push_back(Listen(MediationAds::OnInitializationCompleted(), this,
                             [] { engine::Log::Info("Mediation: initialisation completed"); }));
    tokens_.push_back(Listen(MediationAds::OnRewardedVideoAvailable(), this, [this](sdk::MediationAdInfo info) {
        engine::Log::Info("Mediation: rewarded video available " + info.ToString());
        // LoadRewardedAd of this class does not set Loading, so this event takes the state
        // straight to Loaded.
        adLoadState = AdLoadState::Loaded;
    }));
    tokens_.push_back(Listen(MediationAds::OnRewardedVideoClosed(), this, [this](sdk::MediationAdInfo info) {
        engine::Log::Info("Mediation: rewarded video closed " + info.ToString());
        adLoadState = AdLoadState::None;
        LoadRewardedAd();
    }));
    tokens_.push_back(Listen(MediationAds::OnRewardedVideoRewarded(), this,
                             [this](sdk::MediationPlacement placement, sdk::MediationAdInfo info) {
                                 engine::Log::Info("Mediation: rewarded video rewarded " + placement.placementName +
                                                   " " + info.ToString());
                                 OnRewardEarnedCallback();
                                 AnalyticsManager::Builder(EventName::MediationAd)
                                     .Add(ParameterName::Category_01, "MediationAd_Watched")
                                     .Send();
                                 LoadRewardedAd();
                             }));
    tokens_.push_back(Listen(MediationAds::OnInterstitialReady(), this, [this](sdk::MediationAdInfo info) {
        engine::Log::Info("Mediation: interstitial ready " + info.ToString());
        // A ready ad ends the run of failures, so the next failure starts again at the shortest
        // delay.
        interstitialFailedRetryCounter = 0;
    }));
    tokens_.push_back(Listen(MediationAds::OnInterstitialLoadFailed(), this, [this](sdk::MediationError error) {
        engine::Log::Info("Mediation: interstitial load failed " + error.ToString());
        RetryAfterFailure(interstitialFailedRetryCounter, interstitialRetry_, &MediationAdViewer::LoadInterstitialAd,
                          "interstitial");
    }));
    tokens_.push_back(Listen(MediationAds::OnInterstitialClosed(), this, [this](sdk::MediationAdInfo info) {
        // A callback serves one close. It is moved out for the call and the member is emptied
        // afterwards, because a moved-from std::function has an unspecified value.
        if (std::function<void()> closed = std::move(interstitialAdClosedCallback))
            closed();
        interstitialAdClosedCallback = nullptr;
        engine::Log::Info("Mediation: interstitial closed " + info.ToString());
        LoadInterstitialAd();
    }));
    tokens_.push_back(Listen(MediationAds::OnBannerLoaded(), this, [this](sdk::MediationAdInfo info) {
        engine::Log::Info("Mediation: banner loaded " + info.ToString());
        bannerFailedRetryCounter = 0;
    }));
    tokens_.push_back(Listen(MediationAds::OnBannerLoadFailed(), this, [this](sdk::MediationError error) {
        engine::Log::Info("Mediation: banner load failed " + error.ToString());
        RetryAfterFailure(bannerFailedRetryCounter, bannerRetry_, &MediationAdViewer::LoadBannerAd, "banner");
    }));
}

void MediationAdViewer::Unsubscribe() {
    for (const std::function<void()>& remove : tokens_)
        remove();
    // The empty list makes subscribed() false and lets a later OnEnable subscribe again.
    tokens_.clear();
}

// With the default adFailedRetryDelay of 10, one failure gives 10 * 1 * 2 = 20 s and five give 100
// s; six or more give kNoRetry.
float MediationAdViewer::RetryDelay(int failures) const {
    if (failures > 5)
        return kNoRetry;
    return adFailedRetryDelay * static_cast<float>(failures) * 2.0f;
}

void MediationAdViewer::RetryAfterFailure(int& counter, engine::RoutineHandle& pending,
                                          void (MediationAdViewer::*load)(), const char* what) {
    ++counter;
    const float delay = RetryDelay(counter);
    // kNoRetry is negative. The counter is not reset here, so a load asked for later that fails
    // again also ends at this point, until a success sets the counter to 0.
    if (delay < 0.0f) {
        engine::Log::Warning(std::string("Mediation: the ") + what + " has failed " + std::to_string(counter) +
                             " times in a row; no more retries until it is asked for again");
        return;
    }
    // One waiting retry per format: if a second failure comes in while a 20 s retry is waiting,
    // the counter goes to 2 but that retry keeps its 20 s.
    if (IsRunning(pending))
        return;
    engine::Log::Info(std::string("Mediation: the ") + what + " is loaded again in " + FormatNumber(delay) + " s");
    pending = Invoke([this, load] { (this->*load)(); }, delay);
}

void MediationAdViewer::StartLoadingAd() {
    ComponentExtensions::WaitUntilAndInvoke(
        this, [] { return AdsHandler::Instance() && AdsHandler::Instance()->IsInitialized; },
        [self = engine::Ref<MediationAdViewer>(this)] {
            if (self)
                self->LoadAds();
        });
}

void MediationAdViewer::LoadAds() {
    if (AdsHandler::IsNetworkReachable())
        StartRoutine(NextFrameLoadAds());
}

engine::Routine MediationAdViewer::NextFrameLoadAds() {
    // LoadRewardedAd waits one more frame of its own, so the interstitial and the banner are
    // requested before the rewarded video, although it is called first.
    co_await engine::NextFrame{};
    engine::Log::Info("Mediation: loading the rewarded video, the interstitial and the banner");
    LoadRewardedAd();
    LoadInterstitialAd();
    LoadBannerAd();
}

void MediationAdViewer::LoadRewardedAd() {
    if (!AdsHandler::IsNetworkReachable() && adLoadState == AdLoadState::Loaded)
        return;
    StartRoutine(NextFrameLoadRewarded());
}

engine::Routine MediationAdViewer::NextFrameLoadRewarded() {
    co_await engine::NextFrame{};
    MediationAds::LoadRewardedVideo();
    engine::Log::Info("Mediation: loading a rewarded video");
}

bool MediationAdViewer::IsRewardAdReady() {
    if (MediationAds::IsRewardedVideoAvailable())
        return true;
    // Asking starts a load when no video is available. The request goes out a frame later, so the
    // caller has to ask again.
    LoadRewardedAd();
    return MediationAds::IsRewardedVideoAvailable();
}

bool MediationAdViewer::ShowRewardedAd() {
    const bool available = MediationAds::IsRewardedVideoAvailable();
    if (available) {
        engine::Log::Info("Mediation: showing the rewarded video");
        // Set before the show call, so that an event raised during the call overwrites this state
        // and not the other way round.
        adLoadState = AdLoadState::Showing;
        MediationAds::ShowRewardedVideo();
    } else {
        LoadRewardedAd();
        engine::Log::Info("Mediation: the rewarded video is not ready");
    }
    return available;
}

void MediationAdViewer::LoadInterstitialAd() {
    MediationAds::LoadInterstitial();
    engine::Log::Info("Mediation: loading an interstitial");
}

bool MediationAdViewer::IsInterstitialAdReady() {
    if (MediationAds::IsInterstitialReady())
        return true;
    LoadInterstitialAd();
    return MediationAds::IsInterstitialReady();
}

void MediationAdViewer::ShowInterstitialAd(std::function<void()> onAdClosed) {
    if (MediationAds::IsInterstitialReady()) {
        // Stored before the show call, as the closed event takes it from here. When no
        // interstitial is ready, the callback is neither kept nor called.
        interstitialAdClosedCallback = std::move(onAdClosed);
        MediationAds::ShowInterstitial();
        engine::Log::Info("Mediation: showing the interstitial");
        return;
    }
    LoadInterstitialAd();
    engine::Log::Info("Mediation: the interstitial is not ready");
}

void MediationAdViewer::LoadBannerAd() {
    MediationAds::LoadBanner(MediationAds::BannerSize::Banner, MediationAds::BannerPosition::Top);
    engine::Log::Info("Mediation: loading the banner");
}

// Showing, hiding and destroying the banner go straight to the network and leave the failure
// counter and a waiting retry as they are.
void MediationAdViewer::ShowBannerAd() {
    MediationAds::DisplayBanner();
    engine::Log::Info("Mediation: showing the banner");
}

void MediationAdViewer::HideBannerAd() {
    MediationAds::HideBanner();
    engine::Log::Info("Mediation: hiding the banner");
}

void MediationAdViewer::DestroyBannerAd() {
    MediationAds::DestroyBanner();
    engine::Log::Info("Mediation: destroying the banner");
}

} // namespace wobo
