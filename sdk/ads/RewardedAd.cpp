/*
 * Loads and shows rewarded ads and hands over their reward. Load leaves the outcome to
 * SimulatedNetwork::DecideFill and builds an ad on success; Show keeps the reward handler and puts
 * up the overlay, which reports back through NotifyWatched and NotifyClosed. Either of those can
 * deliver the reward, with rewarded_ and onReward_ shared between them. The ad must be owned by a
 * shared_ptr, since Show calls shared_from_this.
 */
#include "sdk/ads/RewardedAd.h"

#include "engine/base/Statics.h"
#include "sdk/MainThread.h"
#include "sdk/ServicesConfig.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/SimulatedNetwork.h"

namespace sdk {

namespace {

int& ResponseCounter() {
    static int counter = 0;
    engine::Statics::Register(&counter, [] { counter = 0; });
    return counter;
}

// Reads the settings at the moment of delivery, not at load. A negative amount is logged and
// becomes 1.
Reward RewardEarned() {
    Reward reward;
    reward.Type = ServicesConfig::Get().String("ads.rewarded.rewardType", "star");
    reward.Amount = SimulatedNetwork::NumberSetting("ads.rewarded.rewardAmount", 1.0, 0.0);
    return reward;
}

} // namespace

RewardedAd::RewardedAd(std::string unit, std::string responseId)
    : SimulatedAd(std::move(unit), std::move(responseId)) {}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback onLoaded) {
    SimulatedNetwork::DecideFill(
        MobileAds::IsInitialized(), "rewarded", adUnitId,
        [onLoaded, adUnitId](std::optional<LoadAdError> error) {
            if (!onLoaded)
                return;
            if (error)
                return onLoaded(nullptr, std::move(error));
            onLoaded(std::make_shared<RewardedAd>(adUnitId, "sim-rewarded-" + std::to_string(++ResponseCounter())),
                     std::nullopt);
        },
        "ads.rewarded.fill");
}

std::optional<AdError> RewardedAd::WhyNotShowable() const {
    if (destroyed_)
        return AdError{AdErrorCode::kInternal, "The ad has been destroyed."};
    // Tested before the screen, so a second Show on an ad that is still up reports kAlreadyShown,
    // not kAnotherAdShowing.
    if (shown_)
        return AdError{AdErrorCode::kAlreadyShown, "The ad has already been shown."};
    if (FullScreenAd::OnScreen())
        return AdError{AdErrorCode::kAnotherAdShowing, "Another ad is showing."};
    return std::nullopt;
}

bool RewardedAd::CanShowAd() const {
    return !WhyNotShowable();
}

void RewardedAd::Show(std::function<void(Reward)> onUserEarnedReward) {
    if (std::optional<AdError> why = WhyNotShowable()) {
        PostShowFailed(weak_from_this(), *why);
        return;
    }
    // Stored after the check, so a refused second Show leaves the first handler in place.
    onReward_ = std::move(onUserEarnedReward);
    PutUp(shared_from_this(), SimulatedNetwork::CountdownSeconds("ads.rewarded.countdownSeconds", 5.0), kRootName, true,
          "ads.rewarded");
}

void RewardedAd::Destroy() {
    onReward_ = nullptr;
    TakeDown();
}

void RewardedAd::NotifyWatched() {
    if (destroyed_ || !showing_ || rewarded_)
        return;
    rewarded_ = true;
    // As the phone's network does: the reward comes on the main thread, after the frame that earned it.
    MainThread::Post([self = weak_from_this()] {
        auto ad = self.lock();
        if (!ad || ad->destroyed_)
            return;
        // Moved out, as NotifyClosed does too, so whichever runs first makes the delivery. The
        // local handler also survives a Destroy called from inside it.
        if (std::function<void(Reward)> handler = std::move(ad->onReward_))
            handler(RewardEarned());
    });
}

void RewardedAd::NotifyClosed() {
    // EndShowing returns false on a repeated call, which keeps the reward and the close event from
    // coming twice.
    if (!EndShowing() || destroyed_)
        return;
    // A reward earned but not yet handed over always comes before the close.
    if (rewarded_)
        if (std::function<void(Reward)> handler = std::move(onReward_))
            handler(RewardEarned());
    OnAdFullScreenContentClosed.Raise();
}

} // namespace sdk
