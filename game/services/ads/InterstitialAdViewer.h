#pragma once

#include "game/core/util/SingletonComponent.h"
#include "game/services/ads/AdPlacements.h"

#include "engine/routine/Routine.h"

#include <string>

namespace wobo {

// One interstitial unit: loads, shows on request, backs off after failures. There is no
// advertising SDK on this platform, so every load fails and nothing is ever shown.
class InterstitialAdViewer : public SingletonComponent<InterstitialAdViewer> {
public:
    static constexpr float kNoRetry = -999.0f;

    float adFailedRetryDelay = 10.0f;
    int adFailedRetryCounter = 0;
    std::string adUnitId; // the unit's identifier (the ad handler's preferences give it)

    AdLoadState State() const { return adLoadState; }
    bool IsAdLoaded() const { return false; }

    void Awake() override;

    void StartLoadingAd();
    void LoadInterstitialAd();
    void LoadInterstitialAd(float delay);
    bool ShowInterstitialAd();
    void AdCloseEvent() { adLoadState = AdLoadState::None; }
    void SetStateToShowing() { adLoadState = AdLoadState::Showing; }
    float GetDelayForReloadingAfterFail() const;

private:
    engine::Routine LoadRoutine(float delay);
    AdLoadState adLoadState = AdLoadState::None;
};

} // namespace wobo
