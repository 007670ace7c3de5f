#pragma once

#include "sdk/ads/AdTypes.h"
#include "sdk/ads/SimulatedAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

// What watching a rewarded ad to its end earns.
struct Reward {
    std::string Type;
    double Amount = 0.0;
};

// A rewarded ad of the simulated network. A load fills or fails as an interstitial's does
// ("ads.rewarded.fill", else "ads.fill"; or the host's answer). Shown, it covers the screen with the
// overlay "RewardedAdOverlay", whose close button works at once; the reward is earned when the
// countdown ("ads.rewarded.countdownSeconds", the length of the video) runs out, and only then.
class RewardedAd : public SimulatedAd, public std::enable_shared_from_this<RewardedAd> {
public:
    static constexpr const char* kRootName = "RewardedAdOverlay";
    static constexpr const char* kClosePath = "RewardedAdOverlay/Card/CloseButton";

    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);

    // Not yet shown, not destroyed, and no other ad on screen.
    bool CanShowAd() const;
    // Opens the overlay; onUserEarnedReward is called once if the ad is watched to its end. A showing
    // that cannot be made raises OnAdFullScreenContentFailed instead.
    void Show(std::function<void(Reward)> onUserEarnedReward);
    // Forgets its handlers and takes its overlay down without a close event.
    void Destroy();

    void NotifyClosed() override;
    void NotifyWatched() override;

    RewardedAd(std::string unit, std::string responseId);

private:
    std::optional<AdError> WhyNotShowable() const;

    bool rewarded_ = false;
    std::function<void(Reward)> onReward_;
};

} // namespace sdk
