/*
 * Runs a rewarded ad through request, load, show, reward and reload. Loads go through StartLoad,
 * which marks the state Loading, and LoadRoutine, which drops the old ad and requests a new one;
 * OnAdLoaded then stores the ad and attaches its handlers, or asks for a delayed retry. A close or
 * a failed show leads back into loading without the caller's help. Both load functions refuse
 * while adLoadState is Loading, so code that ends a load has to set another state before it asks
 * for the next.
 */
#include "game/services/ads/RewardedAdViewer.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "game/core/util/ComponentExtensions.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/AdsPreferencesSO.h"
#include "sdk/ServicesConfig.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/RewardedAd.h"

#include <charconv>

namespace wobo {

std::string PlacementName(AdPlacements placement) {
    for (const auto& [value, name] : engine::EnumNames<AdPlacements>::names())
        if (value == placement)
            return name;
    return std::to_string(static_cast<int>(placement));
}

std::string FormatNumber(double value) {
    char buffer[64];
    // std::to_chars ignores the locale, writes the shortest text that reads back as the same
    // double and adds no terminating zero, hence the string built from a range. A float passed in
    // shows its own rounding: 20.0f gives "20", but 0.1f gives "0.10000000149011612".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void RewardedAdViewer::Awake() {
    SingletonComponent::Awake();
    // Under the ad handler it is kept with it; alone it keeps itself.
    if (!transform()->parent())
        engine::DontDestroyOnLoad(gameObject());
}

void RewardedAdViewer::OnDestroy() {
    ForgetAd();
    SingletonComponent::OnDestroy();
}

void RewardedAdViewer::StartLoadingAd() {
    ComponentExtensions::WaitUntilAndInvoke(
        this, [] { return AdsHandler::Instance() && AdsHandler::Instance()->IsInitialized; },
        [self = engine::Ref<RewardedAdViewer>(this)] {
            if (self)
                self->LoadRewardedAd();
        });
}

void RewardedAdViewer::LoadRewardedAd() {
    // Only a load under way blocks a new one here. An ad that is already loaded does not:
    // LoadRoutine drops it and requests another.
    if (adLoadState == AdLoadState::Loading || !AdsHandler::IsNetworkReachable())
        return;
    StartLoad(0.0f);
}

void RewardedAdViewer::LoadRewardedAd(float delay) {
    // When a retry is refused here after a failure, the state stays Failed, and the next
    // ShowRewardedAd asks for a load.
    if (adLoadState == AdLoadState::Loading || delay < 0.0f || !AdsHandler::IsNetworkReachable())
        return;
    StartLoad(delay);
}

void RewardedAdViewer::StartLoad(float delay) {
    engine::Log::Info("Loading the rewarded ad.");
    // Set before the routine runs, so it covers the delay as well: during a 40 s wait other load
    // requests are refused.
    adLoadState = AdLoadState::Loading;
    StartRoutine(LoadRoutine(delay));
}

std::string RewardedAdViewer::UnitToRequest() const {
    AdsHandler* handler = AdsHandler::Instance();
    std::shared_ptr<AdsPreferencesSO> preferences = handler ? handler->adData.Get() : nullptr;
    // Test ads win over the entry's own id. The choice is made when the request goes out, after
    // any delay, so a change during the wait still counts.
    if (preferences && preferences->useTestAds)
        return sdk::MobileAds::TestUnit(sdk::AdFormat::Rewarded);
    if (!adData.AdID().empty())
        return adData.AdID();
    // An entry without an id of its own asks for the unit the services settings name.
    return sdk::ServicesConfig::Get().String("ads.units.rewarded");
}

engine::Routine RewardedAdViewer::LoadRoutine(float delay) {
    if (delay > 0.0f)
        co_await engine::WaitSeconds{delay};
    // The old ad is kept through the delay and destroyed just before the new request, so the
    // viewer holds one ad at a time.
    ForgetAd();
    requestedUnit_ = UnitToRequest();
    sdk::RewardedAd::Load(requestedUnit_, sdk::AdRequest{},
                          [self = engine::Ref<RewardedAdViewer>(this)](std::shared_ptr<sdk::RewardedAd> ad,
                                                                       std::optional<sdk::LoadAdError> error) {
                              // A viewer that is gone cannot take the ad over, so the ad is
                              // destroyed instead.
                              if (self)
                                  self->OnAdLoaded(std::move(ad), error);
                              else if (ad)
                                  ad->Destroy();
                          });
}

void RewardedAdViewer::OnAdLoaded(std::shared_ptr<sdk::RewardedAd> ad, const std::optional<sdk::LoadAdError>& error) {
    const std::string placement = PlacementName(adData.placementName);
    if (!ad || error) {
        // The state has to leave Loading before the retry, which would otherwise be refused, and
        // the counter has to rise first because the delay is worked out from it.
        adLoadState = AdLoadState::Failed;
        ++adFailedRetryCounter;
        engine::Log::Error("Rewarded ad(" + placement +
                           ") failed to load an ad with error : " + (error ? error->ToString() : std::string("no ad")));
        LoadRewardedAd(GetDelayForReloadingAfterFail());
        return;
    }
    adLoadState = AdLoadState::Loaded;
    adFailedRetryCounter = 0;
    engine::Log::Info("Rewarded ad(" + placement + ") loaded with response : " + ad->GetResponseInfo());
    rewardedAd_ = std::move(ad);
    // Handlers belong to the ad object, so they are attached anew for each loaded ad.
    RegisterEventHandlers(*rewardedAd_);
    RegisterReloadHandlers(*rewardedAd_);
}

// These handlers log and pass show and close on to the ad handler's events; the viewer's own state
// is left to RegisterReloadHandlers.
void RewardedAdViewer::RegisterEventHandlers(sdk::RewardedAd& ad) {
    ad.OnAdPaid.Add(this, [](sdk::AdValue value) {
        engine::Log::Info("Rewarded ad paid " + std::to_string(value.Value()) + " " + value.currencyCode + ".");
    });
    ad.OnAdImpressionRecorded.Add(this, [] { engine::Log::Info("Rewarded ad recorded an impression."); });
    ad.OnAdClicked.Add(this, [] { engine::Log::Info("Rewarded ad was clicked."); });
    ad.OnAdFullScreenContentOpened.Add(this, [] {
        AdsHandler::AdShowEvent().Raise();
        engine::Log::Info("Rewarded ad full screen content opened.");
    });
    ad.OnAdFullScreenContentClosed.Add(this, [] {
        AdsHandler::AdCloseEvent().Raise();
        engine::Log::Info("Rewarded ad full screen content closed.");
    });
    ad.OnAdFullScreenContentFailed.Add(this, [](sdk::AdError error) {
        engine::Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
    });
}

void RewardedAdViewer::RegisterReloadHandlers(sdk::RewardedAd& ad) {
    ad.OnAdFullScreenContentClosed.Add(this, [this] {
        adLoadState = AdLoadState::None;
        engine::Log::Info("Rewarded Ad full screen content closed.");
        LoadRewardedAd();
    });
    // A failed show counts like a failed load. As the load before it set the counter to 0, it goes
    // to 1 and the reload waits 20 s by default.
    ad.OnAdFullScreenContentFailed.Add(this, [this](sdk::AdError error) {
        adLoadState = AdLoadState::Failed;
        ++adFailedRetryCounter;
        engine::Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
        LoadRewardedAd(GetDelayForReloadingAfterFail());
    });
}

bool RewardedAdViewer::ShowRewardedAd() {
    engine::Log::Info("Inside ShowRewardedAd");
    switch (adLoadState) {
    case AdLoadState::None:
    case AdLoadState::Failed:
        engine::Log::Warning("Rewarded ad is not loaded yet. Loading Now!!");
        LoadRewardedAd();
        return false;
    case AdLoadState::Loading:
        engine::Log::Warning("Rewarded ad is not ready yet.");
        return false;
    // Loaded, Showing and Rewarded come through here, and the ad object itself decides whether it
    // can be shown.
    default:
        break;
    }
    if (rewardedAd_ && rewardedAd_->CanShowAd()) {
        engine::Log::Info("Showing rewarded ad.");
        adLoadState = AdLoadState::Showing;
        rewardedAd_->Show([self = engine::Ref<RewardedAdViewer>(this)](sdk::Reward reward) {
            if (self)
                self->OnUserEarnedReward(reward);
        });
        return true;
    }
    engine::Log::Warning("Rewarded ad is not ready yet.");
    return false;
}

void RewardedAdViewer::OnUserEarnedReward(const sdk::Reward& reward) {
    engine::Log::Info("User has earned the reward. Reward type : " + reward.Type +
                      " Reward amount : " + FormatNumber(reward.Amount));
    OnRewardEarnedCallback();
}

void RewardedAdViewer::OnRewardEarnedCallback() {
    // Set before the subscribers run, so State() already gives Rewarded when they ask.
    adLoadState = AdLoadState::Rewarded;
    if (OnRewardEarned.Count() > 0)
        OnRewardEarned.Raise();
    // Each subscription serves one reward.
    OnRewardEarned.Clear();
}

float RewardedAdViewer::GetDelayForReloadingAfterFail() const {
    // By default the third failure in a row gives 10 * 3 * 2 = 60 s. At the sixth, 120 s is worked
    // out and logged first, then replaced by kNoRetry, which LoadRewardedAd(float) refuses as
    // negative.
    float delay = adFailedRetryDelay * static_cast<float>(adFailedRetryCounter) * 2.0f;
    engine::Log::Info("Reward Ad Failed Retry Delay is increased to " + FormatNumber(delay) +
                      " secs as ad has failed consequently " + std::to_string(adFailedRetryCounter) + " times");
    if (adFailedRetryCounter > 5) {
        delay = kNoRetry;
        engine::Log::Info("Reward Ad has failed " + std::to_string(adFailedRetryCounter) +
                          " times. Ad Failed Retry Delay is set to -999f so that it will never be called again");
    }
    return delay;
}

// Does nothing without an ad, so it can run before the first load and after an earlier call.
void RewardedAdViewer::ForgetAd() {
    if (rewardedAd_)
        rewardedAd_->Destroy();
    rewardedAd_.reset();
}

} // namespace wobo
