#pragma once

#include "sdk/ads/AdTypes.h"
#include "sdk/ads/SimulatedAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

// A full-screen ad of the simulated network. A load fills or fails by the services settings:
// "ads.fill" (true or false), or, when "ads.fillFromHost" is set, by the answer of
// GET <host>/ads/fill ({"fill": true|false}). Offline, every load fails with a network error.
// Shown, it covers the screen with an overlay (see AdOverlay) until its close button is pressed.
class InterstitialAd : public SimulatedAd, public std::enable_shared_from_this<InterstitialAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);

    // Not yet shown, not expired, not destroyed, and no other ad on screen.
    bool CanShowAd() const;
    // Opens the overlay; a showing that cannot be made raises OnAdFullScreenContentFailed instead.
    void Show();
    // Forgets its handlers and takes its overlay down without a close event.
    void Destroy();

    // The ad whose overlay is up, or null.
    static InterstitialAd* Showing();

    // Called by the overlay.
    void NotifyClosed() override;

    InterstitialAd(std::string unit, double loadedAt, std::string responseId);

private:
    std::optional<AdError> WhyNotShowable() const;

    double loadedAt_ = 0.0;
};

} // namespace sdk
