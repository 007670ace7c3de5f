#pragma once

#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/FullScreenAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

// A full-screen ad of the simulated network. A load fills or fails by the services settings:
// "ads.fill" (true or false), or, when "ads.fillFromHost" is set, by the answer of
// GET <host>/ads/fill ({"fill": true|false}). Offline, every load fails with a network error.
// Shown, it covers the screen with an overlay (see AdOverlay) until its close button is pressed.
// All callbacks and events arrive on the main thread, never inside the call that caused them.
class InterstitialAd : public FullScreenAd, public std::enable_shared_from_this<InterstitialAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);

    // Not yet shown, not expired, not destroyed, and no other ad on screen.
    bool CanShowAd() const;
    // Opens the overlay; a showing that cannot be made raises OnAdFullScreenContentFailed instead.
    void Show();
    // Forgets its handlers and takes its overlay down without a close event.
    void Destroy();

    const std::string& adUnitId() const { return unit_; }
    std::string GetResponseInfo() const;
    bool isShowing() const { return showing_; }

    engine::Event<AdValue> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<AdError> OnAdFullScreenContentFailed;

    // The ad whose overlay is up, or null.
    static InterstitialAd* Showing();

    // Called by the overlay.
    void NotifyClicked() override;
    void NotifyClosed() override;

    InterstitialAd(std::string unit, double loadedAt, std::string responseId);

private:
    std::optional<AdError> WhyNotShowable() const;

    std::string unit_;
    double loadedAt_ = 0.0;
    std::string responseId_;
    bool shown_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
    engine::Ref<AdOverlay> overlay_;
};

} // namespace sdk
