#pragma once

#include "engine/object/Event.h"
#include "engine/routine/Routine.h"
#include "game/core/util/SingletonComponent.h"
#include "game/services/ads/AdInfo.h"
#include "game/services/ads/AdPlacements.h"

#include <memory>
#include <optional>
#include <string>

namespace sdk {
class RewardedAd;
struct LoadAdError;
struct AdError;
struct Reward;
} // namespace sdk

namespace wobo {

// One rewarded unit: loads one ad at a time, shows it on request and reports a reward through
// OnRewardEarned, whose subscribers are served once and then dropped. It loads the next ad at once
// after a close and backs off linearly after failures, as the interstitial viewer does. Several
// viewers live side by side (one per placement); the static instance is the last one made.
class RewardedAdViewer : public SingletonComponent<RewardedAdViewer> {
public:
    static constexpr float kNoRetry = -999.0f;

    AdInfo adData;
    float adFailedRetryDelay = 10.0f;
    int adFailedRetryCounter = 0;
    // Subscribed to by whoever was handed this viewer with a shown ad; emptied by each reward.
    engine::Event<> OnRewardEarned;

    AdLoadState State() const { return adLoadState; }
    bool IsAdLoaded() const { return rewardedAd_ && adLoadState == AdLoadState::Loaded; }
    // The unit of the last load request; empty before the first.
    const std::string& requestedUnit() const { return requestedUnit_; }

    void Awake() override;
    void OnDestroy() override;

    void SetData(const AdInfo& data) { adData = data; }
    // Loads once the ad handler reports the ad network started.
    virtual void StartLoadingAd();
    // Loads at once, when the device has a network.
    virtual void LoadRewardedAd();
    // Loads after delay seconds, when the device has a network; a negative delay (no retry) does nothing.
    void LoadRewardedAd(float delay);
    virtual bool ShowRewardedAd();
    // Marks the reward and serves the subscribers once.
    void OnRewardEarnedCallback();
    // 20 s more after each failure in a row; after the sixth, kNoRetry. Logs the delay it gives.
    float GetDelayForReloadingAfterFail() const;

protected:
    AdLoadState adLoadState = AdLoadState::None;

private:
    engine::Routine LoadRoutine(float delay);
    void StartLoad(float delay);
    void OnAdLoaded(std::shared_ptr<sdk::RewardedAd> ad, const std::optional<sdk::LoadAdError>& error);
    void RegisterEventHandlers(sdk::RewardedAd& ad);
    void RegisterReloadHandlers(sdk::RewardedAd& ad);
    void OnUserEarnedReward(const sdk::Reward& reward);
    std::string UnitToRequest() const;
    void ForgetAd();

    std::shared_ptr<sdk::RewardedAd> rewardedAd_;
    std::string requestedUnit_;
};

// The placement's member name for the log ("Default", "Mediation"), or its number.
std::string PlacementName(AdPlacements placement);
// A number as the log writes it, whatever the locale: "20", "2.5".
std::string FormatNumber(double value);

} // namespace wobo
