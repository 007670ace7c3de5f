#pragma once

#include "engine/object/Event.h"
#include "engine/routine/RoutineRunner.h"
#include "game/services/ads/RewardedAdViewer.h"

#include <functional>
#include <vector>

namespace wobo {

// The second ad path's one viewer: rewarded videos, interstitials and a banner of the mediation
// network, which picks the ads itself (no ad unit here). Its state follows the rewarded video only;
// interstitial and banner readiness are asked of the network each time. It listens to the network's
// events once, from its first enable until it is destroyed, and a failed interstitial or banner load
// is retried after the interstitial viewer's back-off (20 s more after each failure in a row, none
// after the sixth), not at once.
class MediationAdViewer : public RewardedAdViewer {
public:
    // What to run when the current mediation interstitial closes.
    std::function<void()> interstitialAdClosedCallback;
    int interstitialFailedRetryCounter = 0;
    int bannerFailedRetryCounter = 0;

    void OnEnable() override;
    void OnDestroy() override;

    void StartLoadingAd() override;
    void LoadAds();
    void LoadRewardedAd() override;
    bool IsRewardAdReady();
    bool ShowRewardedAd() override;
    void LoadInterstitialAd();
    bool IsInterstitialAdReady();
    void ShowInterstitialAd(std::function<void()> onAdClosed);
    void LoadBannerAd();
    void ShowBannerAd();
    void HideBannerAd();
    void DestroyBannerAd();

    // The retry delay after `failures` loads in a row have failed, or kNoRetry.
    float RetryDelay(int failures) const;
    // Whether the network's events are listened to (tests).
    bool subscribed() const { return !tokens_.empty(); }

private:
    void Subscribe();
    void Unsubscribe();
    engine::Routine NextFrameLoadAds();
    engine::Routine NextFrameLoadRewarded();
    void RetryAfterFailure(int& counter, engine::RoutineHandle& pending, void (MediationAdViewer::*load)(),
                           const char* what);

    std::vector<std::function<void()>> tokens_; // each removes one subscription
    engine::RoutineHandle interstitialRetry_;
    engine::RoutineHandle bannerRetry_;
};

} // namespace wobo
