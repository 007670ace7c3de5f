#pragma once

#include "engine/routine/Routine.h"
#include "game/core/util/SingletonComponent.h"
#include "game/services/ads/AdInfo.h"
#include "game/services/ads/AdPlacements.h"

#include <memory>
#include <optional>
#include <string>

namespace sdk {
class InterstitialAd;
struct LoadAdError;
struct AdError;
} // namespace sdk

namespace wobo {

// One interstitial unit: loads one ad at a time, shows it on request, loads the next one 5 s
// after a close, and backs off linearly after failures (20 s more each time, none after the sixth).
// Only one viewer lives at a time: a later one removes itself before it ever loads.
class InterstitialAdViewer : public SingletonComponent<InterstitialAdViewer> {
public:
    static constexpr float kNoRetry = -999.0f;

    float adFailedRetryDelay = 10.0f;
    int adFailedRetryCounter = 0;
    AdInfo adData;

    AdLoadState State() const { return adLoadState; }
    bool IsAdLoaded() const { return interstitialAd_ && adLoadState == AdLoadState::Loaded; }
    // True for a viewer that found another already serving and removed itself.
    bool removedItself() const { return removed_; }
    // The unit of the last load request; empty before the first.
    const std::string& requestedUnit() const { return requestedUnit_; }

    void Awake() override;
    void OnDestroy() override;

    void SetData(const AdInfo& data) { adData = data; }
    // Loads once the ad handler reports the ad network started.
    void StartLoadingAd();
    // Loads after the standard 2 s, when the device has a network.
    void LoadInterstitialAd();
    // Loads after delay seconds; a negative delay (no retry) does nothing.
    void LoadInterstitialAd(float delay);
    bool ShowInterstitialAd();
    void AdCloseEvent() { adLoadState = AdLoadState::None; }
    void SetStateToShowing() { adLoadState = AdLoadState::Showing; }
    float GetDelayForReloadingAfterFail() const;

private:
    engine::Routine LoadRoutine(float delay);
    void OnAdLoaded(std::shared_ptr<sdk::InterstitialAd> ad, const std::optional<sdk::LoadAdError>& error);
    void RegisterEventHandlers(sdk::InterstitialAd& ad);
    void RegisterReloadHandlers(sdk::InterstitialAd& ad);
    void OnFailedToOpen(const sdk::AdError& error);
    std::string UnitToRequest() const;
    void ForgetAd();

    std::shared_ptr<sdk::InterstitialAd> interstitialAd_;
    AdLoadState adLoadState = AdLoadState::None;
    bool removed_ = false;
    std::string requestedUnit_;
};

} // namespace wobo
